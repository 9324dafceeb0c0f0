/*
 * Keeps the warehouse's look in step with the ground's level, the boosts and the deliveries. It
 * listens to streams and passes their values to the view; the cash itself is booked by the model's
 * Deliver, not here. Delivered amounts gather in notYetShown_ until a text is due, which then
 * shows them as one sum and starts again from zero.
 */
#include "mine/production/ground/warehouse_controller.h"

#include "items/items_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/warehouse_model.h"
#include "mine/production/ground/warehouse_view.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

// What arrives closer together is shown as one sum, which stays readable.
constexpr double SecondsBetweenDeliveryTexts = 0.7;

}  // namespace

GroundWarehouseController::GroundWarehouseController(GroundWarehouseModel& model, GroundWarehouseView& view,
                                                     IGroundLevelProvider& ground,
                                                     IManagerHiringTutorialModel& hiringTutorial)
    : model_(model), view_(view) {
  // The building follows the ground's level, as the warehouse model has none.
  ground.LevelRxReadonly().Subscribe(Disposer(), [&view](int level) { view.SetLevel(level); });
  BindBoosts();
  BindDeliveries();
  view.BoostButton.OnClick().Subscribe(Disposer(), [] { Publish<OpenItemShopButtonClickedEvent>(); });

  CombineUsingOr(arrowRequested_, hiringTutorial.WarehouseManagerHiringTutorialActive())
      .Subscribe(Disposer(), [&view](bool visible) { view.SetManagerTutorialArrowVisible(visible); });
}

void GroundWarehouseController::BindBoosts() {
  const ICurrentProductionBoostProvider& boosts = model_.BoostManager();
  for (BoostSlotIconView* icon : view_.BoostIconViews()) {
    // An icon lights up for additive boosts of its own factor, as long as their timer has seconds
    // left. The lambda copies the pointer, since it outlives the loop.
    boosts.GetActiveTimerWithGroup({icon->BoostFactor(), BuffType::Additive})
        .Subscribe(Disposer(), [icon](std::int64_t seconds) { icon->SetActive(seconds > 0); });
  }
  boosts.LeastConsumableBoostTimeLeft().Subscribe(Disposer(),
                                                  [this](std::int64_t seconds) { view_.SetBoostTimeText(seconds); });

  // The lightning is for items and doublers; a video's boost shows only in the total.
  boosts.NormalizedActiveSumFactors().Subscribe(Disposer(), [this](double sum) {
    view_.SetBoostIncreaseFactor(sum);
    view_.SetBoostEffectVisible(sum > 1);
  });
  // The total and the ad's mark share one label, so a change of either writes it again.
  SubscribeCombined(Disposer(), boosts.CurrentIncreaseFactor(), model_.AdBoostIsActive(),
                    [this](double total, bool adBoostActive) { view_.SetBoostAmount(total, adBoostActive); });
  // The sign means that no item's countdown is running. A permanent boost alone shows it; once a
  // consumable one is added it goes, though the permanent one still works.
  SubscribeCombined(
      Disposer(), boosts.ConsumableBoostTotal(), boosts.PermanentFactor(),
      [this](double consumable, double permanent) { view_.SetInfinityIconVisible(permanent > 0 && consumable <= 0); });
}

void GroundWarehouseController::BindDeliveries() {
  // This runs before the throttle, so an amount counts even if its own signal is held back. If 20
  // and 5 are held back and a delivery of 10 then gets through, the text says 35.
  const auto collect = [this](const auto& delivery) { notYetShown_ += delivery.Amount; };
  MergeAsUnit(OnEvent<GroundWorkerUnloadedResourceEvent>().Do(collect),
              OnEvent<SuperManagerTeleportResourcesToWarehouseEvent>().Do(collect))
      .ThrottleSinceLast(SecondsBetweenDeliveryTexts)
      .Subscribe(Disposer(), [this] { ShowDelivery(std::exchange(notYetShown_, 0)); });
}

void GroundWarehouseController::ShowDelivery(double amount) {
  const ICurrentProductionBoostProvider& boosts = model_.BoostManager();
  // Without a boost the plain text is enough, and no factor is applied.
  if (!boosts.IsActive().Value()) return view_.PlayGroundWorkerUnloadedAnimation(amount);
  // A worker's event carries his load as it was before boosts, so it is multiplied here as Deliver
  // does for the cash: 100 at a factor of 3 shows 300. The factor is the one in force when the
  // text appears.
  view_.PlayGroundWorkerUnloadedBoostEffectAnimation(amount * boosts.CurrentIncreaseFactor().Value(),
                                                     model_.AdBoostIsActive().Value());
}

}  // namespace lw
