/*
 * Picks by run-time checks how a view is shown and which node a level's views hang under.
 */
#include "framework/views/view_bindings.h"

#include "engine/scene/stage.h"
#include "framework/panels/panel_view.h"

namespace lw {

void SetViewVisible(View& view, bool visible) {
  if (auto* panel = dynamic_cast<BasePanelView*>(&view)) return panel->SetVisible(visible);
  view.SetActive(visible);
}

Node& SceneOf(Container& level) {
  const SceneRoot* scene = level.TryResolve<SceneRoot>();
  return scene ? scene->Root : Stage::Get().Persistent();
}

}  // namespace lw
