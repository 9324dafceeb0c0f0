/*
 * Keeps two HUD elements in step with the open mine's prestige: a bubble that announces it and an
 * indicator with the count. The model combines whether a prestige is possible with a saved mark of
 * the one last announced. The controllers pass its values to the views and turn clicks into an
 * OpenPrestigePanelEvent, which the model listens to itself.
 */
#include "mine/screens/prestige_hud.h"

#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "mine/economy/prestige.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"
#include "ui/hud/hud_view.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

PrestigeHudModel::PrestigeHudModel(Savegame& savegame, MineSavegame& mine, IPrestigeModelsWrapper& models)
    : mineId_(mine.MineNumber) {
  const IPrestigeModel* prestige = models.GetPrestigeModel(mineId_);
  // Without a prestige model nothing is subscribed and the count stays 0, which hides the
  // indicator.
  if (!prestige) return;
  count_ = prestige->PrestigeCount();
  prestige->PrestigePossible().Subscribe(Disposer(), [this](bool isPossible) { isPossible_.Set(isPossible); });

  PrestigeBubbleNotifier& notifier = savegame.Notifiers->PrestigeBubbleNotifier;
  // The stored level is one above the count at which the panel was seen. At count 2 it becomes 3,
  // and 2 < 3 means seen; at count 3, 3 < 3 is false, and the bubble may show again.
  isSeen_.Set(count_ < notifier.GetPrestigeLevelShown(mineId_));
  Subscribe<OpenPrestigePanelEvent>([this, &notifier](const OpenPrestigePanelEvent& request) {
    // The event can name another mine, and a look at the panel before a prestige is possible must
    // not use up the announcement.
    if (request.MineId != mineId_ || !isPossible_.Value()) return;
    notifier.SetPrestigeLevelShown(mineId_, count_ + 1);
    isSeen_.Set(true);
  });
}

Observable<bool> PrestigeHudModel::ShouldShowBubble() const {
  return CombineUsingAnd(isPossible_, isSeen_.Negate());
}

void PrestigeHudModel::OpenPanel() const {
  Publish(OpenPrestigePanelEvent{mineId_});
}

PrestigeBubbleController::PrestigeBubbleController(HudBubble& bubble, PrestigeHudModel& model) {
  model.ShouldShowBubble().Subscribe(Disposer(), [&bubble](bool show) { bubble.SetVisible(show); });
  bubble.Button().OnClick().Subscribe(Disposer(), [&model] { model.OpenPanel(); });
}

void PrestigeIndicatorHudView::SetPrestigeCount(int count) {
  SetActive(count > 0);
  Child<Label>("Count").SetText(ScriptLocalization::Get("PrestigeLevel", count));
}

PrestigeIndicatorHudController::PrestigeIndicatorHudController(PrestigeIndicatorHudView& view,
                                                               PrestigeHudModel& model) {
  view.SetPrestigeCount(model.PrestigeCount());
  model.PrestigePossible().Subscribe(Disposer(), [&view](bool isPossible) { view.SetPrestigePossible(isPossible); });
  view.Button.OnClick().Subscribe(Disposer(), [&model] { model.OpenPanel(); });
}

}  // namespace lw
