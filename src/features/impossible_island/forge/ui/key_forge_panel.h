#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/forge/key_forge_progress.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "map/model/map_events.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class Container;
class IEventBus;
class GenericFeedbackFactory;
class IFeedbackStrategy;
class ILoginService;
class IPurchaseInteractionTrackingService;
class KeyTypeUnlockRule;
struct KeyForgeConfig;

// The reward popup of a key collected.
struct KeyForgeFeedback {
  KeyResourceType KeyType = KeyResourceType::Bronze;
};

// A boost unit melted into the forge: its picture and its income factor.
struct MeltedBoost {
  std::string Sprite;
  double Factor = 1;
};

// The popup of boosts melted: the time they took off, the boosts that fly into the forge, and what follows it.
struct KeyForgeMeltingFeedback {
  std::int64_t Seconds = 0;
  std::vector<MeltedBoost> Melted;
  Node* Target = nullptr;
  Action OnPopupClosed;
};

// content/views/key_forge/key_package.xml.
class KeyPackageView final : public View {
 public:
  Image& Border = Child<Image>("Border");
  Image& KeyImage = Child<Image>("KeyImage");
  Label& Name = Child<Label>("Name");
  Node& Time = Child("Time");
  Label& Duration = Child<Label>("Time/Duration");
  Label& ComingSoon = Child<Label>("ComingSoon");
  VtlButton& ForgeButton = Child<VtlButton>("ForgeButton");
  Node& ForgeCaption = Child("ForgeButton/ForgeCaption");
  Node& LockedReason = Child("ForgeButton/LockedReason");
  Node& TutorialArrow = Child("TutorialArrow");

  // The forge button's picture; without it the button is only a place to tap.
  void SetForgeButtonImageVisible(bool visible);
};

// content/views/key_forge/boost_slot.xml.
class BoostSlotView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Image& Icon = Child<Image>("Button/Icon");
  Label& ActiveTime = Child<Label>("Button/ActiveTime");
  Label& Reduction = Child<Label>("Button/Reduction");
  Image& Selected = Child<Image>("Selected");
};

// content/views/key_forge/panel.xml.
class KeyForgePanelView final : public PanelView {
 public:
  KeyForgePanelView();

  Label& ConnectionState = Child<Label>("ConnectionState");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  Node& Lava = Child("Forge/LavaPool/Lava");
  Node& Forge = Child("Forge");
  Image& MeltingKey = Child<Image>("Forge/MeltingKey");
  Node& ParticleTarget = Child("Forge/ParticleTarget");

  Node& KeySelector = Child("KeySelector");
  KeyPackageView& Package(KeyResourceType type) const;

  Node& Progress = Child("Progress");
  Node& Clock = Child("Progress/Clock");
  ProgressBar& Bar = Child<ProgressBar>("Progress/Bars/Bar");
  Image& BarFill = Child<Image>("Progress/Bars/Bar/Share/Fill");
  ProgressBar& ProjectedBar = Child<ProgressBar>("Progress/Bars/ProjectedBar");
  Image& ProjectedBarFill = Child<Image>("Progress/Bars/ProjectedBar/Share/Fill");
  Label& TimeLeft = Child<Label>("Progress/TimeLeft");
  VtlButton& CancelButton = Child<VtlButton>("Progress/CancelButton");

  // The melting drawer: its place at the bottom, as high as it is collapsed, and the drawer itself, which rises from
  // there over the forge when it expands.
  Node& Melting = Child("Melting");
  Node& Drawer = Child("Melting/Drawer");
  Label& Selected = Child<Label>("Melting/Drawer/Bar/Selected");
  VtlButton& SortButton = Child<VtlButton>("Melting/Drawer/Bar/SortButton");
  Image& SortIcon = Child<Image>("Melting/Drawer/Bar/SortButton/Icon");
  VtlButton& MeltingInfoButton = Child<VtlButton>("Melting/Drawer/Bar/InfoButton");
  VtlButton& ExpandCollapseButton = Child<VtlButton>("Melting/Drawer/Bar/ExpandCollapseButton");
  Image& ExpandIcon = Child<Image>("Melting/Drawer/Bar/ExpandCollapseButton/Icon");
  ScrollView& List = Child<ScrollView>("Melting/Drawer/List/Scroll");
  Node& Slots = Child("Melting/Drawer/List/Scroll/Rows/Slots");
  VtlButton& ShopButton = Child<VtlButton>("Melting/Drawer/List/Scroll/Rows/Slots/ShopLink/ShopButton");
  VtlButton& MeltButton = Child<VtlButton>("Melting/Drawer/MeltButton");

  Node& Collector = Child("Collector");
  Label& CollectorHeader = Child<Label>("Collector/Header");
  Label& CollectorBody = Child<Label>("Collector/Body");
  VtlButton& KeyAsCollectButton = Child<VtlButton>("Collector/KeyAsCollectButton");
  Image& ReadyKey = Child<Image>("Collector/KeyAsCollectButton/ReadyKey");
  VtlButton& CollectButton = Child<VtlButton>("Collector/Buttons/CollectButton");
  Node& CollectorArrow = Child("Collector/Buttons/CollectButton/TutorialArrow");

  // The bars' shares, 0 to 1.
  void SetProgress(float share);
  void SetProjectedProgress(float share);
  // The drawer's height when it is expanded: up to the bar above the forge.
  float ExpandedDrawerHeight() const;

 private:
  std::array<KeyPackageView*, 3> packages_{};
};

// content/views/key_forge/confirm.xml: melting the selection, or giving up the key.
class KeyForgeConfirmView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;
  Image& KeyImage = Child<Image>("KeyImage");
  Label& Description = Child<Label>("Description");
  Label& TimeReduced = Child<Label>("TimeReduced");
  VtlButton& ConfirmButton = Child<VtlButton>("Buttons/Confirm");
};

// Asks before the forge does what cannot be undone. The question's button runs the answer once, and closes.
class KeyForgeConfirmController final : public LegacyLazyPanelController<KeyForgeConfirmView> {
 public:
  LW_INJECT(KeyForgeConfirmController(ViewMaker<KeyForgeConfirmView> createView));

  void Ask(Sprite key, const std::string& description, const std::string& detail, Action confirmed);

 private:
  void InitializeView() override;

  Action confirmed_;
};

// What the panel keeps of one key being forged, for as long as it shows it: the models of its melting and of its
// commands, and the state of the melting list.
struct KeyForgeProgress {
  KeyForgeProgress(IForgingProcessModel& process, IKeyForgeServerState& forge, ILoginService& login,
                   IConsumableItemModelPool& items, ForgeMelting& melting,
                   IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& game);
  // What the models below subscribe with ends before they do.
  ~KeyForgeProgress();

  // A slot's subscriptions end with it: a rebuilt list would otherwise reach the slots it replaced once they are freed.
  void ClearSlots();

 private:
  std::unique_ptr<CompositeDisposable> owner_ = std::make_unique<CompositeDisposable>();

 public:
  CompositeDisposable& Owner;
  IForgingProcessModel& Process;
  MeltingModel Melting;
  KeyForgeProgressModel Commands;
  // What the melt last confirmed takes, for its popup: the melt takes the selected boosts from the list as it starts.
  KeyForgeMeltingFeedback Melted;
  // While the melted boosts fly, the bar and the collector wait.
  bool MeltingAnimation = false;
  // The melting list's order, and whether its drawer is expanded, with what moves them.
  bool Descending = true;
  bool Expanded = false;
  SerialDisposable DrawerTween;
  SerialDisposable ListTween;
  CompositeDisposable MeltingOwner;
  CompositeDisposable SlotsOwner;
  std::vector<BoostSlotView*> Slots;
  SerialDisposable ReadyKeyTween;
};

// Makes what the panel keeps of a key being forged.
class KeyForgeProgressMaker {
 public:
  LW_INJECT(KeyForgeProgressMaker(IKeyForgeServerState& forge, ILoginService& login, IConsumableItemModelPool& items,
                                  ForgeMelting& melting, IPurchaseInteractionTrackingService& interactions,
                                  IEventBus& bus, IDisposer& game))
      : forge_(forge),
        login_(login),
        items_(items),
        melting_(melting),
        interactions_(interactions),
        bus_(bus),
        game_(game) {}

  std::shared_ptr<KeyForgeProgress> Make(IForgingProcessModel& process) const;

 private:
  IKeyForgeServerState& forge_;
  ILoginService& login_;
  IConsumableItemModelPool& items_;
  ForgeMelting& melting_;
  IPurchaseInteractionTrackingService& interactions_;
  IEventBus& bus_;
  IDisposer& game_;
};

// The three keys that the idle forge offers: each with its time, or with why it is locked, which a tap on it says; a
// tap on an unlocked one starts forging it while the player is logged in.
class KeyForgePackages {
 public:
  LW_INJECT(KeyForgePackages(IKeyForgeServerState& forge, IKeyDurationData& durations, KeyTypeUnlockRule& unlocks,
                             ILoginService& login, const KeyForgeConfig& config, IEventBus& bus, IDisposer& game))
      : forge_(forge),
        durations_(durations),
        unlocks_(unlocks),
        login_(login),
        config_(config),
        bus_(bus),
        game_(game) {}

  // Until `owner` ends.
  void Show(const KeyForgePanelView& view, IDisposer& owner);

 private:
  void ShowPackage(KeyPackageView& package, KeyResourceType type, IDisposer& owner);

  IKeyForgeServerState& forge_;
  IKeyDurationData& durations_;
  KeyTypeUnlockRule& unlocks_;
  ILoginService& login_;
  const KeyForgeConfig& config_;
  IEventBus& bus_;
  IDisposer& game_;
};

// The boosts that melting would take, strongest first or last, each chosen with a tap; the link to the shop; and Melt,
// which asks first.
class KeyForgeMeltingList {
 public:
  LW_INJECT(KeyForgeMeltingList(IConsumableSpriteService& sprites, KeyForgeConfirmController& confirm,
                                const KeyForgeConfig& config, IEventBus& bus, Container& level))
      : sprites_(sprites), confirm_(confirm), config_(config), bus_(bus), level_(level) {}

  // Until the progress's MeltingOwner ends.
  void Show(KeyForgePanelView& view, const std::shared_ptr<KeyForgeProgress>& shown);

 private:
  void ShowSlots(KeyForgePanelView& view, KeyForgeProgress& progress);
  static void DescribeSelection(KeyForgePanelView& view, const KeyForgeProgress& progress);
  void ShowSlot(KeyForgePanelView& view, KeyForgeProgress& progress, const MeltableItemModel& entry);
  void SetUpDrawer(KeyForgePanelView& view, KeyForgeProgress& progress);
  void SetExpanded(KeyForgePanelView& view, KeyForgeProgress& progress, bool expanded, bool animated) const;
  void ScrollToTop(KeyForgePanelView& view, KeyForgeProgress& progress) const;
  void SetUpMeltButton(KeyForgePanelView& view, const std::shared_ptr<KeyForgeProgress>& shown);
  void AskToMelt(const std::shared_ptr<KeyForgeProgress>& shown);
  KeyForgeMeltingFeedback WhatMeltingTakes(const MeltingModel& melting, std::int64_t remaining) const;

  IConsumableSpriteService& sprites_;
  KeyForgeConfirmController& confirm_;
  const KeyForgeConfig& config_;
  IEventBus& bus_;
  Container& level_;
};

// The forge's reward popups: a key collected, once for keys that come close together, and the boosts melted.
class KeyForgePopups {
 public:
  LW_INJECT(KeyForgePopups(GenericFeedbackFactory& feedback, Factory<IFeedbackStrategy(KeyForgeFeedback)> keyPopups,
                           Factory<IFeedbackStrategy(KeyForgeMeltingFeedback)> meltPopups))
      : feedback_(feedback), keyPopups_(std::move(keyPopups)), meltPopups_(std::move(meltPopups)) {}

  void ShowKey(KeyResourceType type);
  // The melted boosts fly into `target`; `closed` follows the popup.
  void ShowMelted(KeyForgeMeltingFeedback melted, Node& target, Action closed);

 private:
  GenericFeedbackFactory& feedback_;
  Factory<IFeedbackStrategy(KeyForgeFeedback)> keyPopups_;
  Factory<IFeedbackStrategy(KeyForgeMeltingFeedback)> meltPopups_;
  double lastPopupShown_ = -1e9;
};

// The forge's one screen. While the forge is idle it offers the three keys; while a key is forged it shows the bar and
// the lava rising with the time done, the boosts that melting would take, and once the key is done, collecting it.
// It follows every state of the server while open, and closes with an alert when this version cannot show it.
class KeyForgePanelController final : public Implements<LegacyLazyPanelController<KeyForgePanelView>> {
 public:
  LW_INJECT(KeyForgePanelController(ViewMaker<KeyForgePanelView> createView, IKeyForgeServerState& forge,
                                    IKeyForgeErrorService& errors, ILoginService& login, const KeyForgeConfig& config,
                                    KeyTypeUnlockRule& unlocks, KeyForgePackages& packages,
                                    KeyForgeMeltingList& meltingList, KeyForgePopups& popups,
                                    KeyForgeProgressMaker& progresses, KeyForgeConfirmController& confirm));
  ~KeyForgePanelController() override;

  // Opens the forge; closing it returns to the map when it was opened from there.
  void Open(CloseToDestination destination);

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  void RetireProgress();
  void ShowIdle();
  void ShowProcess(IForgingProcessModel& process);
  void SetUpCollector(KeyForgeProgress& progress, KeyResourceType type);
  void ShowMeltedPopup(KeyForgeProgress& progress);
  void ShowProgress(KeyForgeProgress& progress, std::int64_t remaining);
  void ShowCollector(KeyForgeProgress& progress, std::int64_t remaining);
  void AskToCancel(KeyForgeProgress& progress);
  void MoveLava(float share, double seconds);
  void ShowInfo();

  IKeyForgeServerState& forge_;
  IKeyForgeErrorService& errors_;
  ILoginService& login_;
  const KeyForgeConfig& config_;
  KeyTypeUnlockRule& unlocks_;
  KeyForgePackages& packages_;
  KeyForgeMeltingList& meltingList_;
  KeyForgePopups& popups_;
  KeyForgeProgressMaker& progresses_;
  KeyForgeConfirmController& confirm_;
  CloseToDestination destination_ = CloseToDestination::Mine;
  // What the panel shows of the forge now: the keys to choose, or the key being forged.
  CompositeDisposable shown_;
  std::shared_ptr<KeyForgeProgress> progress_;
  SerialDisposable lavaTween_;
  bool lavaRising_ = false;
};

}  // namespace lw
