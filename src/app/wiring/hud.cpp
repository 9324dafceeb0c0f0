#include "app/wiring.h"
#include "engine/container/container.h"
#include "engine/ui/element_registry.h"
#include "framework/views/view_bindings.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_bar.h"

namespace lw {

void WireHud(Wiring& wiring) {
  ElementRegistry::Get().AddAttribute("resource-bar", [](Node& node, Attributes& attributes) {
    node.Add<PanelResourceBar>(*ParseEnum<ResourceBarType>(attributes.Text("resource-bar")));
  });
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<ParticleTargetService>();
    project.BindSingle<TransformTargetService>();
    project.BindSingle<RewardFlights>();
  });
  wiring.Bind(Phase::SelectedMine,
              [](Container& game) { game.BindInstance(CreateView<HudView>(game, "hud/mine", GameRoots::Mine)); });
}

}  // namespace lw
