#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/skills/ui/tree/skill_tree_panel.h"
#include "features/skills/ui/tree/skill_tree_reset_panel.h"
#include "framework/views/view_bindings.h"

namespace lw {

// The skill tree panel, opened from the skill building on the map or from the HUD, and its reset panel.
void WireSkillTree(Wiring& wiring) {
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindViewContext<SkillTreeView, SkillTreePanelInstaller>(game, "skills/tree");
    BindViewContext<SkillTreeResetPanelView, SkillTreeResetPanelInstaller>(game, "skills/reset_panel");
  });
  wiring.Create(Phase::FeaturePanels,
                [](Container& game) { OpenViewContextOn<SkillTreePanelInstaller, OpenSkillTreeCommand>(game); });
}

}  // namespace lw
