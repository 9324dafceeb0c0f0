/*
 * Puts the mainland on the map in two parts: a building that opens the super managers panel once
 * the mainland is unlocked, and a lock that sells the unlock for regular cash until then. Each
 * part watches the unlocked state for itself, so neither has to tell the other about a purchase. A
 * tap on the lock leads through a confirmation popup to the buy command, and a lack of cash ends
 * in a banner at either step.
 */
#include "features/mainland/super_managers/ui/mainland_on_map.h"

#include "engine/core/errors.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "map/view/map_building.h"
#include "map/view/map_feedback.h"
#include "map/view/map_view.h"
#include "mine/economy/cash_model.h"
#include "ui/feedback/confirm_popup.h"
#include "ui/popups/tutorial_arrows.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

namespace {

Node& ChildOf(const Node& area, std::string_view path) {
  return MapTemplateNode(area, path, "the mainland");
}

}  // namespace

ReadOnlyProperty<bool> SuperManagerBuilding::IsVisible() const {
  return mainland_.IsMainlandUnlocked();
}

void SuperManagerBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  view.SetIsTutorialActive(false);
  // An empty setting keeps the view's own header colour. One that does not parse throws here,
  // before the subscriptions below are made.
  if (!map_.MainlandBuildingBannerColorUnlocked.empty()) {
    const std::optional<Color> banner = Color::Parse(map_.MainlandBuildingBannerColorUnlocked);
    if (!banner) throw ContentError("config/map_feedback.json", 0, "MainlandBuildingBannerColorUnlocked is no colour");
    view.SetHeaderColor(*banner);
  }
  mainland_.IsMainlandUnlocked().Subscribe(owner, [&view](bool unlocked) { view.SetIsPadlockIconVisible(!unlocked); });
  mainland_.ShouldDisplaySuperManagerArrow().Subscribe(owner, [&view](bool shown) { view.SetIsTutorialActive(shown); });
}

void SuperManagerBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  // The state is read at each tap, not once on attaching, so the building starts to respond after
  // the unlock without a new subscription.
  taps.Where([this](Unit) { return mainland_.IsMainlandUnlocked().Value(); }).Subscribe(owner, [this] {
    bus_.Publish(OpenSuperManagersPanelCommand{CloseToDestination::Map});
  });
}

void MainlandUnlockController::Attach(Node& area, IDisposer& owner) {
  // The callbacks below hold this view by reference, so it must stay valid until the owner ends
  // their subscriptions.
  auto& lock = PooledMapView<ContinentUnlockView>(ChildOf(area, "Lock"));
  lock.ContinentName.SetText(ScriptLocalization::Get("Mainland"));
  lock.Padlock.SetUnlockCost(model_.UnlockCost(), CashType::Regular);
  model_.IsMainlandUnlocked().Subscribe(owner, [&lock](bool unlocked) {
    lock.SetActive(!unlocked);
    lock.SetUiVisible(!unlocked);
  });
  bus_.OnEvent<MapDrawerStateChangedEvent>().Subscribe(owner, [this, &lock](const MapDrawerStateChangedEvent& drawer) {
    // Both conditions are needed: when the drawer closes after the purchase, the lock's UI must
    // not come back. IsOpen is false then, but unlocked is true, so the result is false.
    lock.SetUiVisible(!drawer.IsOpen && !model_.IsMainlandUnlocked().Value());
  });

  // A local copy, captured by value in the click handler, which runs long after this method has
  // returned.
  const ReactiveCommand<> buy = model_.BuyMainlandCommand();
  buy.CanExecute().Subscribe(owner, [&lock](bool possible) { lock.Padlock.SetUnlockPossible(possible); });
  lock.Padlock.UnlockButton.OnClickInteractable().Subscribe(owner, [this, buy, &owner](bool possible) {
    // The button's own flag is not enough: the command is asked again at the moment of the click,
    // and if either says no, the player gets the banner instead of the popup.
    if (possible && buy.CanExecute().Value()) return AskToBuy(owner);
    SayNotEnoughCash();
  });
  arrows_.PointWhile(owner, model_.MainlandUnlockTutorialActive(), ChildOf(area, "Lock/Zoom/ArrowAnchor"),
                     ArrowPriority::Feature);
}

// A big spend: the player learns what the mainland is before the cash goes.
void MainlandUnlockController::AskToBuy(IDisposer& owner) {
  const PromiseFacade<ConfirmationPopupResult> answer;
  confirmations_.Create(answer,
                        ConfirmPopupVto{.ConfirmBuyText = ScriptLocalization::Get(
                                            "MainlandUnlockConfirm",
                                            NumberFormatter::MoneyMinifyFormat(model_.UnlockCost(), CashType::Regular)),
                                        .ButtonConfirmText = ScriptLocalization::Unlock(),
                                        .HeadlineText = ScriptLocalization::Get("Mainland"),
                                        .ItemPreview = Sprite::Named("icons/mainland")});
  // The handler uses this controller, so it is tied to the owner, which must not outlast the
  // controller.
  answer.Then(owner, [this](ConfirmationPopupResult result) {
    // Declining changes nothing and shows no banner.
    if (result != ConfirmationPopupResult::Confirmed) return;
    // The cash may have gone while the question stood.
    if (!model_.BuyMainlandCommand().Execute()) SayNotEnoughCash();
  });
}

void MainlandUnlockController::SayNotEnoughCash() {
  bus_.Publish(OpenTextBannerEvent{NotEnoughCashText(CashType::Regular)});
}

}  // namespace lw
