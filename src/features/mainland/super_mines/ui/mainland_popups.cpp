#include "features/mainland/super_mines/ui/mainland_popups.h"

#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/mainland_panel.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"

namespace lw {

std::vector<std::type_index> SuperMineUnlockedFeedbackView::ParentViewTypes() const {
  return {typeid(MainlandPanelView)};
}

SuperMineBoughtPopupController::SuperMineBoughtPopupController(ViewMaker<SuperMineUnlockedFeedbackView> createView,
                                                               IMainlandData& data, const MainlandPanelLook& look)
    : LegacyLazyPanelController(std::move(createView)), data_(data), look_(look) {
  Subscribe<MainlandMineBoughtEvent>([this](const MainlandMineBoughtEvent& bought) {
    boughtMine_ = bought.MineId;
    SuperMineUnlockedFeedbackView& view = Panel();
    if (Label* headline = view.Headline())
      headline->SetText(ScriptLocalization::Get("BlockUnlocked", bought.LocalizedMineName));
    const MainlandDifficultyLook* faces = look_.Of(data_.GetDifficultyType(bought.MineId));
    view.Icon.SetSprite(faces ? Sprite::Named(faces->MineOpen) : Sprite());
    SoundService::PlaySfx("sting_unlock_new_mine_region");
    OpenPanel();
  });
}

void SuperMineBoughtPopupController::InitializeView() {
  SuperMineUnlockedFeedbackView& view = Panel();
  view.ContinueButton.OnClick().Subscribe(ViewDisposer(), [&view] { view.ClosePanelWithAnimation(); });
}

void SuperMineBoughtPopupController::OnPanelClosed() {
  // The bought mine's objectives follow, as for a tap on its level.
  if (const int mine = std::exchange(boughtMine_, 0)) Publish(OpenSuperMineObjectivesPanelEvent{mine});
}

}  // namespace lw
