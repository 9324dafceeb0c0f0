#pragma once

#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "managers/views/manager_portrait_view.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventBus;
class IFeedbackSharing;
class IPremiumCurrencyProvider;
class ISuperManagerData;
class ISuperManagerModel;
class ISuperManagerProvider;
class ISuperManagerUnlockModel;
struct OpenSuperManagerRerollConfirmPanel;
struct SuperManagerRarityConfig;

// Shows who has joined: first, after a gem hire, a quick shuffle through the candidates, then the new super manager
// with its effect, the buttons to keep it or to roll again for super cash, and one to tell friends of it.
class SuperManagerUnlockPopupView final : public BasePanelView {
 public:
  void ShowShuffle(bool shown);
  void ShowPopup(bool shown);
  // The keep button reads "Hire" while a reroll is offered, "Awesome!" otherwise.
  void SetRerollVisible(bool visible);
  void SetRerollPrice(double superCash);
  void SetSuperCash(double superCash);

  Image& ShuffleImage = Child<Image>("ShuffleImage");
  SuperManagerRarityPillView& ShuffleRarity =
      Attach<SuperManagerRarityPillView>("ShuffleRarityBackground", "ShuffleRarity");
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  Label& Header = Child<Label>("Header");
  Label& Description = Child<Label>("Description");
  SuperManagerRarityPillView& Rarity = Attach<SuperManagerRarityPillView>("RarityBackground");
  Label& Level = Child<Label>("Level");
  VtlButton& KeepButton = Child<VtlButton>("KeepButton");
  VtlButton& RerollButton = Child<VtlButton>("RerollButton");
  VtlButton& ShareButton = Child<VtlButton>("ShareButton");

 private:
  Node& shuffle_ = Child("Shuffle");
  Node& popup_ = Child("Popup");
  Node& superCash_ = Child("SuperCashGroup");
  Label& superCashAmount_ = Child<Label>("SuperCashAmount");
  Label& rerollPrice_ = Child<Label>("RerollPrice");
  Label& keepCaption_ = Child<Label>("KeepCaption");
};

// content/config/super_manager_popup.json: the super managers that join in the mine, by a purchase or a delivery,
// whose popup waits for a moment without other panels.
struct SuperManagerPopupConfig {
  std::vector<int> SuperManagersToShowInMine;
  LW_FIELDS(SuperManagersToShowInMine)

  bool WaitsForPanelQueue(int superManagerId) const;
};

// When the popup of a super manager that joins the pool comes: at once, or, for those of the configuration, when the
// panel queue grants a moment a second later. A newer one replaces the one shown or waiting; the one replaced, when it
// is still owned, is kept as if its button had been pressed, so that it comes to work all the same.
class SuperManagerHireTurns {
 public:
  static constexpr float WaitForPanelQueueSeconds = 1;

  LW_INJECT(SuperManagerHireTurns(ISuperManagerProvider& owned, IPanelQueueService& panelQueue,
                                  SuperManagerPopupConfig& config, IEventBus& bus, IDisposer& disposer));

  // The super manager whose popup is to show now; one that has left the pool while it waited does not come.
  Observable<ISuperManagerModel*> Due() const { return due_; }
  // The one shown is kept.
  void Kept(ISuperManagerModel& model);

 private:
  void Hired(ISuperManagerModel& model);
  void ConfirmPending();

  ISuperManagerProvider& owned_;
  IPanelQueueService& panelQueue_;
  const SuperManagerPopupConfig& config_;
  IEventBus& bus_;
  SerialDisposable waiting_;
  // The one shown or about to be, until it is kept.
  std::optional<int> pending_;
  Subject<ISuperManagerModel*> due_;
};

// Shows the popup of each super manager at its turn: a shuffle of those still to be had, then the one hired, to keep or
// to roll again.
class SuperManagerUnlockPopupController final : public LegacyLazyPanelController<SuperManagerUnlockPopupView> {
 public:
  static constexpr double ShuffleSeconds = 2;
  static constexpr int ShuffleSteps = 10;

  LW_INJECT(SuperManagerUnlockPopupController(
      ViewMaker<SuperManagerUnlockPopupView> createView, ISuperManagerUnlockModel& hiring, SuperManagerHireTurns& turns,
      ISuperManagerData& data, IPremiumCurrencyProvider& superCash, const SuperManagerRarityConfig& rarities,
      const SuperManagerPortraits& portraits, IFeedbackSharing* sharing, IEventBus& bus));

  // The ids that a shuffle shows, ten of them, never the same twice in a row.
  static std::vector<int> ShuffleOrder(const std::vector<int>& candidates);

 private:
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent&) override { return false; }
  void OnBackButtonPressed() override {}
  void InitializeView() override;

  void Show(ISuperManagerModel& model);
  void ShowCard(ISuperManagerModel& model);
  void Shuffle(const std::vector<int>& candidates);
  void Reveal();
  void Keep(ISuperManagerModel& model);
  void Reroll(ISuperManagerModel& model);

  ISuperManagerUnlockModel& hiring_;
  SuperManagerHireTurns& turns_;
  ISuperManagerData& data_;
  IPremiumCurrencyProvider& superCash_;
  const SuperManagerRarityConfig& rarities_;
  const SuperManagerPortraits& portraits_;
  IFeedbackSharing* sharing_;
  IEventBus& bus_;
  ICustomLifecycle& shown_;
};

// The confirmation that a reroll costs super cash.
class SuperManagerRerollConfirmView final : public PanelView {
 public:
  Image& Frame = Child<Image>("Frame");
  Image& SuperManagerImage = Child<Image>("SuperManagerImage");
  Label& Instruction = Child<Label>("Instruction");
  SuperManagerRarityPillView& Rarity = Attach<SuperManagerRarityPillView>("RarityBackground");
  Button& ConfirmButton = Child<Button>("ConfirmButton");
};

class SuperManagerRerollConfirmController final : public LegacyLazyPanelController<SuperManagerRerollConfirmView> {
 public:
  LW_INJECT(SuperManagerRerollConfirmController(ViewMaker<SuperManagerRerollConfirmView> createView,
                                                const SuperManagerRarityConfig& rarities));

 private:
  void InitializeView() override;
  void Open(const OpenSuperManagerRerollConfirmPanel& request);

  const SuperManagerRarityConfig& rarities_;
  ISuperManagerModel* model_ = nullptr;
};

}  // namespace lw
