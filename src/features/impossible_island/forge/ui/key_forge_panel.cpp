/*
 * Switches the forge panel between choosing a key and following the one being forged, as the
 * forge's running process comes and goes. A KeyForgeProgress holds the state of the process on
 * show, with nested lifetimes: SlotsOwner for the boost slots, MeltingOwner for the drawer around
 * them, Owner for the rest. The remaining seconds redraw bar and collector and open or tear down
 * the drawer. A melt runs from the drawer through the confirm popup to the speed-up command, whose
 * event queues the melted popup; bar and collector stand still until that closes. RetireProgress
 * must end the old subscriptions before another state is shown, as they write to the same view.
 */
#include "features/impossible_island/forge/ui/key_forge_panel.h"

#include <algorithm>
#include <cmath>

#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/command_binding.h"
#include "features/impossible_island/forge/key_forge_progress.h"
#include "features/impossible_island/forge/ui/key_forge_config.h"
#include "features/impossible_island/forge/ui/key_forge_entries.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "items/consumables/consumables.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_events.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

// Two key popups closer together than this show as one.
constexpr double MinSecondsBetweenPopups = 5;

Color WithAlpha(Color color, float alpha) {
  color.A = alpha;
  return color;
}

// The question's first line. A value outside the three keys falls through the switch and gives an
// empty text.
std::string ConfirmMeltText(KeyResourceType type) {
  switch (type) {
    case KeyResourceType::Bronze: return ScriptLocalization::ConfirmMeltBronze();
    case KeyResourceType::Silver: return ScriptLocalization::ConfirmMeltSilver();
    case KeyResourceType::Gold: return ScriptLocalization::ConfirmMeltGold();
  }
  return {};
}

// Bronze has no text, as it is never locked; ShowPackage shows no banner for an empty one.
std::string UnlockText(KeyResourceType type) {
  if (type == KeyResourceType::Gold) return ScriptLocalization::KeyForgeUnlockGoldKeys();
  if (type == KeyResourceType::Silver) return ScriptLocalization::KeyForgeUnlockSilverKeys();
  return {};
}

// What the forge's info buttons open.
AlertEvent KeyForgeInfo() {
  return {ScriptLocalization::Get("KeyForge"), ScriptLocalization::Get("KeyForgeInfoBody")};
}

// The stronger boosts first: by income factor, then by time; equals keep their order.
bool Stronger(const MeltableItemModel* a, const MeltableItemModel* b) {
  const BoostConsumable& x = a->Meltable();
  const BoostConsumable& y = b->Meltable();
  // Time decides between equal factors alone: factor 3 for 10 s comes before factor 2 for 60 s,
  // which comes before factor 2 for 30 s. Two boosts equal in both return false either way round,
  // as a sort's comparison must.
  if (x.CompleteIncomeIncreaseFactor() != y.CompleteIncomeIncreaseFactor()) {
    return x.CompleteIncomeIncreaseFactor() > y.CompleteIncomeIncreaseFactor();
  }
  return x.ActiveTimeSeconds() > y.ActiveTimeSeconds();
}

}  // namespace

// Melting is handed Owner, and Commands is handed both. C++ initialises members in the order of
// their declaration, so the class must declare them as Owner, Melting, Commands.
KeyForgeProgress::KeyForgeProgress(IForgingProcessModel& process, IKeyForgeServerState& forge, ILoginService& login,
                                   IConsumableItemModelPool& items, ForgeMelting& melting,
                                   IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& game)
    : Owner(*owner_),
      Process(process),
      Melting(process, items, melting, interactions, bus, Owner),
      Commands(forge, process, login, bus, Melting, Owner, game) {}

// Goes from the inside out: first the tweens, which still write to the view, then slots, drawer
// and process. Owner may have been disposed before, by the entry that ShowProcess puts into
// shown_.
KeyForgeProgress::~KeyForgeProgress() {
  DrawerTween.Dispose();
  ListTween.Dispose();
  SlotsOwner.Dispose();
  MeltingOwner.Dispose();
  Owner.Dispose();
}

void KeyForgeProgress::ClearSlots() {
  // The subscriptions go first, because they hold references to the slots destroyed on the next
  // line. With no slots left the method does nothing, so it can be called again at any time.
  SlotsOwner.Clear();
  for (BoostSlotView* slot : Slots) slot->GetNode().Destroy();
  Slots.clear();
}

// Gives a new progress on each call and keeps none itself. The process is held by reference and
// has to outlive the progress.
std::shared_ptr<KeyForgeProgress> KeyForgeProgressMaker::Make(IForgingProcessModel& process) const {
  return std::make_shared<KeyForgeProgress>(process, forge_, login_, items_, melting_, interactions_, bus_, game_);
}

// The order matters: Package() finds a key's package by its number, so bronze, silver and gold
// must stay in the order of the enum.
KeyForgePanelView::KeyForgePanelView()
    : packages_{&Attach<KeyPackageView>("KeySelector/BronzePackage"),
                &Attach<KeyPackageView>("KeySelector/SilverPackage"),
                &Attach<KeyPackageView>("KeySelector/GoldPackage")} {}

// Hides the picture and leaves the button working. A button without an Image on its node is left
// as it is.
void KeyPackageView::SetForgeButtonImageVisible(bool visible) {
  if (auto* image = ForgeButton.GetNode().Get<Image>()) image->SetEnabled(visible);
}

KeyPackageView& KeyForgePanelView::Package(KeyResourceType type) const {
  // The keys count from 1 and the packages from 0, so key 1 is at index 0. A value of 0 becomes a
  // huge index when cast to size_t, which at() refuses.
  return *packages_.at(static_cast<size_t>(static_cast<int>(type) - 1));
}

// The share can leave the range: with 120 s remaining of a total of 100 s it is -0.2, and the bar
// shows 0.
void KeyForgePanelView::SetProgress(float share) {
  Bar.SetProgress(std::clamp(share, 0.0F, 1.0F));
}

void KeyForgePanelView::SetProjectedProgress(float share) {
  ProjectedBar.SetProgress(std::clamp(share, 0.0F, 1.0F));
}

// In the drawer's own units, whatever the panel's scale while it opens.
float KeyForgePanelView::ExpandedDrawerHeight() const {
  // World heights carry the panel's scale, so their ratio cancels it out. With a Melting area 300
  // units high that measures 150 in the world, and 400 from its lower edge to the forge's upper
  // one, the result is 300 * 400 / 150 = 800.
  const Rect place = Melting.WorldRect();
  // Without a height in the world there is no scale to divide by; the collapsed height is the
  // answer then.
  if (place.Height() <= 0) return Melting.Size().Y;
  return Melting.Size().Y * (Forge.WorldRect().Max.Y - place.Min.Y) / place.Height();
}

std::vector<std::type_index> KeyForgeConfirmView::ParentViewTypes() const {
  return {typeid(KeyForgePanelView)};
}

KeyForgeConfirmController::KeyForgeConfirmController(ViewMaker<KeyForgeConfirmView> createView)
    : LegacyLazyPanelController(std::move(createView)) {}

void KeyForgeConfirmController::InitializeView() {
  Panel().ConfirmButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] {
    // The action is taken out before it runs, so a second click while the popup closes does not
    // run it again, and an action that asks another question does not lose it.
    if (Action confirmed = std::exchange(confirmed_, {})) confirmed();
    Panel().ClosePanelWithAnimation();
  });
}

void KeyForgeConfirmController::Ask(Sprite key, const std::string& description, const std::string& detail,
                                    Action confirmed) {
  // Replaces the action of an earlier question that was never confirmed, so that the button
  // answers the question now on show.
  confirmed_ = std::move(confirmed);
  Panel().KeyImage.SetSprite(key);
  Panel().Description.SetText(description);
  Panel().TimeReduced.SetText(detail);
  // Cancelling passes no detail, and the line for the time disappears; melting passes the seconds
  // it takes off.
  Panel().TimeReduced.GetNode().SetActive(!detail.empty());
  OpenPanel();
}

KeyForgePanelController::KeyForgePanelController(ViewMaker<KeyForgePanelView> createView, IKeyForgeServerState& forge,
                                                 IKeyForgeErrorService& errors, ILoginService& login,
                                                 const KeyForgeConfig& config, KeyTypeUnlockRule& unlocks,
                                                 KeyForgePackages& packages, KeyForgeMeltingList& meltingList,
                                                 KeyForgePopups& popups, KeyForgeProgressMaker& progresses,
                                                 KeyForgeConfirmController& confirm)
    : Implements(std::move(createView)),
      forge_(forge),
      errors_(errors),
      login_(login),
      config_(config),
      unlocks_(unlocks),
      packages_(packages),
      meltingList_(meltingList),
      popups_(popups),
      progresses_(progresses),
      confirm_(confirm) {}

KeyForgePanelController::~KeyForgePanelController() = default;

void KeyForgePanelController::Open(CloseToDestination destination) {
  // Kept until the panel closes, when OnPanelClosed decides by it whether to bring the map back.
  destination_ = destination;
  OpenPanel();
  Publish(RequestHideMapEvent{});
}

void KeyForgePanelController::OnPanelClosed() {
  // Open hides the map for any destination, but it returns here for CloseToDestination::Map alone.
  if (destination_ == CloseToDestination::Map) Publish(RequestUnhideMapEvent{});
  LegacyLazyPanelController::OnPanelClosed();
}

// These subscriptions last as long as the view, whichever process is shown. What belongs to one
// process goes under the owners of its progress instead.
void KeyForgePanelController::InitializeView() {
  KeyForgePanelView& view = Panel();
  view.InfoButton.OnClickAsObservable().Subscribe(ViewDisposer(), [this] { ShowInfo(); });
  login_.IsConnectedAndLoggedIn().Subscribe(ViewDisposer(), [&view](bool online) {
    view.ConnectionState.SetText(online ? std::string() : ScriptLocalization::NoInternetConnection());
  });
  OnEvent<ResourceHudRequestCloseCommand>().Subscribe(ViewDisposer(), [this](const ResourceHudRequestCloseCommand& c) {
    if (c.Is(ResourceBarType::KeyForge)) ClosePanel();
  });
  // An empty optional means that nothing is being forged. A change of process goes straight to
  // ShowProcess, which retires the one before.
  forge_.RunningProcess().Subscribe(ViewDisposer(), [this](const std::optional<IForgingProcessModel*>& process) {
    if (process) {
      ShowProcess(**process);
    } else {
      ShowIdle();
    }
  });
  forge_.CanBeAccessedByThisClient().IfFalse().Subscribe(ViewDisposer(), [this] {
    // A hidden panel stays silent: neither the closing nor the error is wanted when the player is
    // not looking at the forge.
    if (!IsVisible()) return;
    ClosePanel();
    errors_.ForgingContentNotSupportedByThisClient();
  });
}

void KeyForgePanelController::ShowInfo() {
  Publish(KeyForgeInfo());
}

// Ends whatever the panel shows at the moment, be it the packages or a process. With no progress
// it just clears shown_.
void KeyForgePanelController::RetireProgress() {
  // This also disposes the Owner of the progress, through the entry added in ShowProcess, so the
  // ticks of the old process stop before its slots are destroyed.
  shown_.Clear();
  if (!progress_) return;
  progress_->ClearSlots();
  progress_->MeltingOwner.Clear();
  // progress_ is null at once, but the object lives on to the end of the frame: lambdas hold it by
  // reference, and one of them may be running further up the call stack.
  ReleaseAtFrameEnd(std::exchange(progress_, nullptr));
}

// The key selector takes the place of everything that belongs to a process. The packages subscribe
// under shown_, so the next RetireProgress releases them.
void KeyForgePanelController::ShowIdle() {
  RetireProgress();
  KeyForgePanelView& view = Panel();
  view.Progress.SetActive(false);
  view.Melting.SetActive(false);
  view.Collector.SetActive(false);
  view.MeltingKey.GetNode().SetActive(false);
  view.KeySelector.SetActive(true);
  packages_.Show(view, shown_);
  // The lava sinks to its lowest position within a second instead of jumping there.
  MoveLava(0, 1);
}

void KeyForgePackages::Show(const KeyForgePanelView& view, IDisposer& owner) {
  for (const KeyResourceType type : EnumValues<KeyResourceType>()) ShowPackage(view.Package(type), type, owner);
}

void KeyForgePackages::ShowPackage(KeyPackageView& package, KeyResourceType type, IDisposer& owner) {
  // Read once, so a key unlocked while the packages are on show changes its look the next time
  // they are shown.
  const bool unlocked = unlocks_.IsUnlocked(type);
  const float alpha = unlocked ? 1.0F : 0.5F;
  package.Name.SetText(ScriptLocalization::Get(config_.GetNameLocaKey(type)));
  package.KeyImage.SetSprite(config_.GetSprite(type));
  package.KeyImage.SetColor(WithAlpha(VTLColor::White, alpha));
  package.Border.SetColor(WithAlpha(config_.GetBorderColor(type), alpha));
  package.Time.SetActive(unlocked);
  package.ComingSoon.GetNode().SetActive(!unlocked);
  package.ComingSoon.SetText(UnlockText(type));
  package.ForgeCaption.SetActive(unlocked);
  package.LockedReason.SetActive(!unlocked);
  // A locked key's button is a bare "Locked" that says why on every release, and must not look like one that forges.
  package.SetForgeButtonImageVisible(unlocked);
  unlocks_.ForgeArrow(type).Subscribe(owner, [&package](bool shown) { package.TutorialArrow.SetActive(shown); });
  if (!unlocked) {
    package.ForgeButton.SetInteractable(true);
    package.ForgeButton.OnPointerUpAsObservable().Subscribe(owner, [this, type] {
      if (std::string text = UnlockText(type); !text.empty()) bus_.Publish(OpenTextBannerEvent{std::move(text)});
    });
    // A locked key stops here, before its button could be bound to the command that forges.
    return;
  }
  // The same value is shown and later sent with the start, so the player gets the duration that
  // was on the package.
  const std::int64_t seconds = durations_.GetKeyDuration(type);
  package.Duration.SetText(
      NumberFormatter::ConvertTimeToString(static_cast<double>(seconds), TimeSuffix::d, TimeSuffix::d, 1));
  const ReactiveCommand<> start(owner, login_.IsConnectedAndLoggedIn(), login_.IsConnectedAndLoggedIn().Value());
  if (!start.CanExecute().Value()) bus_.Publish(ConnectivityIssuesBannerEvent{});
  BindTo(owner, start, package.ForgeButton);
  start.Subscribe(owner, [this, type, seconds] {
    // A failure turns into a banner and a normal result, so the promise published below is one
    // whose failure has been dealt with. It is given game_ rather than owner, because owner is
    // cleared as soon as the running process replaces the packages.
    const Promise<> started = forge_.StartForgingProcess(type, seconds).Catch(game_, [&bus = bus_](const Failure&) {
      bus.Publish(ConnectivityIssuesBannerEvent{});
      return Unit{};
    });
    bus_.Publish(GenericPromiseConnectionStartedEvent{started});
  });
}

void KeyForgePanelController::ShowProcess(IForgingProcessModel& process) {
  // Has to come first: the old subscriptions would go on writing to the view that is set up below.
  RetireProgress();
  progress_ = progresses_.Make(process);
  KeyForgeProgress& progress = *progress_;
  // Ties the process's subscriptions to shown_. The entry shares ownership, so the progress is
  // sure to exist when shown_ is cleared.
  shown_.Add(Disposable([owned = progress_] { owned->Owner.Dispose(); }));

  KeyForgePanelView& view = Panel();
  const KeyResourceType type = process.KeyType().Value();
  view.KeySelector.SetActive(false);
  view.MeltingKey.GetNode().SetActive(true);
  view.MeltingKey.SetSprite(config_.GetSprite(type));
  view.BarFill.SetColor(config_.GetActiveProgressColor(type));
  view.ProjectedBarFill.SetColor(config_.GetProjectedProgressColor(type));
  // The view is used again for one process after the other, so the bars must not start from the
  // last one's values.
  view.SetProgress(0);
  view.SetProjectedProgress(0);

  const KeyForgeProgressModel& commands = progress.Commands;
  BindTo(progress.Owner, commands.CancelRunningProcessCommand(), view.CancelButton);
  commands.CancelRunningProcessCommand().Subscribe(progress.Owner, [] {});
  view.CancelButton.OnClickAsObservable().Subscribe(progress.Owner, [this, &progress] { AskToCancel(progress); });
  view.CancelButton.OnPointerUpNonInteractableAsObservable().Subscribe(
      progress.Owner, [this] { Publish(ConnectivityIssuesBannerEvent{}); });

  process.RemainingSeconds().Subscribe(progress.Owner, [this, &progress](std::int64_t remaining) {
    ShowProgress(progress, remaining);
    ShowCollector(progress, remaining);
    // The check for an active drawer keeps the ticks from building it anew, which would collapse
    // it, reset the sorting and scroll the list back. Below one second there is nothing left to
    // melt, and the drawer goes.
    if (remaining >= 1 && !Panel().Melting.IsActiveSelf()) {
      meltingList_.Show(Panel(), progress_);
    } else if (remaining < 1) {
      progress.MeltingOwner.Clear();
      progress.ClearSlots();
      Panel().Melting.SetActive(false);
    }
  });
  // Selecting a boost changes the projected bar and the time left between two ticks, so the
  // progress is drawn again with the latest remaining seconds.
  progress.Melting.TotalReductionTime().Subscribe(
      progress.Owner, [this, &progress] { ShowProgress(progress, progress.Process.RemainingSeconds().Value()); });

  process.OnSpeedUp().Subscribe(progress.Owner, [this, &progress] { ShowMeltedPopup(progress); });
  process.OnFinish().Subscribe(progress.Owner, [this, type] { popups_.ShowKey(type); });
  SetUpCollector(progress, type);
}

// The key once it is done: its texts and the buttons that collect it.
void KeyForgePanelController::SetUpCollector(KeyForgeProgress& progress, KeyResourceType type) {
  KeyForgePanelView& view = Panel();
  const KeyForgeProgressModel& commands = progress.Commands;
  // All of this is prepared while the key is still being forged; ShowCollector later just switches
  // the collector on.
  view.CollectorHeader.SetText(
      ScriptLocalization::KeyCompleteHeader(ScriptLocalization::Get(config_.GetNameLocaKey(type))));
  view.CollectorBody.SetText(ScriptLocalization::KeyForgeKeyCompleteBody1() + "\n" +
                             ScriptLocalization::KeyForgeKeyCompleteBody2());
  view.ReadyKey.SetSprite(config_.GetSprite(type));
  // The button and the picture of the key run the same command, so either collects the key.
  BindTo(progress.Owner, commands.FinishRunningProcessCommand(), view.CollectButton);
  BindTo(progress.Owner, commands.FinishRunningProcessCommand(), view.KeyAsCollectButton);
  view.CollectButton.OnPointerUpNonInteractableAsObservable().Subscribe(
      progress.Owner, [this] { Publish(ConnectivityIssuesBannerEvent{}); });
  unlocks_.CollectArrow().Subscribe(progress.Owner, [&view](bool shown) { view.CollectorArrow.SetActive(shown); });
}

// The bar and the collector wait until the melted boosts have flown into the forge, and then the lava rises.
void KeyForgePanelController::ShowMeltedPopup(KeyForgeProgress& progress) {
  // Set before the popup is queued: from here on ShowProgress returns at once and ShowCollector
  // counts the key as not ready, even when the melt has finished it.
  progress.MeltingAnimation = true;
  std::weak_ptr<KeyForgeProgress> alive = progress_;
  popups_.ShowMelted(progress.Melted, Panel().ParticleTarget, [this, alive] {
    const std::shared_ptr<KeyForgeProgress> shown = alive.lock();
    // Being alive is not enough, since a retired progress lasts until the end of its frame.
    // Comparing it with progress_ makes sure that it is the one on show.
    if (!shown || shown != progress_) return;
    const std::int64_t remaining = shown->Process.RemainingSeconds().Value();
    // At least 1, so that a total of 0 cannot divide by zero.
    const auto total = static_cast<double>(std::max<std::int64_t>(shown->Process.TotalDurationInSeconds().Value(), 1));
    // Must precede ShowProgress: it marks the lava as rising, and without that ShowProgress would
    // put it in place at once. With 25 of 100 s remaining it rises to 0.75 of its range.
    MoveLava(static_cast<float>(1 - static_cast<double>(remaining) / total), config_.LavaRaiseDuration);
    shown->MeltingAnimation = false;
    ShowProgress(*shown, remaining);
    ShowCollector(*shown, remaining);
  });
}

// Takes the feedback by value, so target and callback are added to a copy and the progress keeps
// its own unchanged. The target is passed on as a pointer and must exist for as long as the popup
// uses it.
void KeyForgePopups::ShowMelted(KeyForgeMeltingFeedback melted, Node& target, Action closed) {
  melted.Target = &target;
  melted.OnPopupClosed = std::move(closed);
  feedback_.Enqueue(meltPopups_.Create(std::move(melted)));
}

void KeyForgePanelController::ShowProgress(KeyForgeProgress& progress, std::int64_t remaining) {
  if (progress.MeltingAnimation) return;
  KeyForgePanelView& view = Panel();
  const auto total = static_cast<double>(std::max<std::int64_t>(progress.Process.TotalDurationInSeconds().Value(), 1));
  const auto selected = progress.Melting.TotalReductionTime().Value();
  // With a total of 100 s, 60 s remaining and 20 s selected, the bar stands at 0.4, the projected
  // bar at 0.6, and the text says 40 s.
  const auto share = static_cast<float>(1 - static_cast<double>(remaining) / total);
  // Boosts can take off more than is left: 40 s selected with 30 s remaining gives 0, which reads
  // "AlreadyMax" below rather than a negative time.
  const std::int64_t shown = std::max<std::int64_t>(remaining - selected, 0);
  view.Progress.SetActive(remaining >= 1);
  view.SetProgress(share);
  view.SetProjectedProgress(static_cast<float>(1 - static_cast<double>(shown) / total));
  // The lava follows the bar, except while a tween moves it, which a direct move would cut short.
  if (!lavaRising_) MoveLava(share, 0);
  if (remaining < 1) {
    view.TimeLeft.SetText(ScriptLocalization::Done());
  } else if (shown == 0 && selected > 0) {
    view.TimeLeft.SetText(ScriptLocalization::Get("AlreadyMax"));
  } else {
    view.TimeLeft.SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(shown)));
  }
  // Green marks a time that already counts the selected boosts, white the real one.
  view.TimeLeft.SetColor(selected > 0 ? VTLColor::Green : VTLColor::White);
}

void KeyForgePanelController::ShowCollector(KeyForgeProgress& progress, std::int64_t remaining) {
  KeyForgePanelView& view = Panel();
  const bool ready = remaining < 1 && !progress.MeltingAnimation;
  // Runs with the ticks, so it leaves when nothing has changed; otherwise the tween and the sound
  // would start over and over.
  if (ready == view.Collector.IsActiveSelf()) return;
  view.Collector.SetActive(ready);
  progress.ReadyKeyTween.Clear();
  if (!ready) return;
  // A tween stopped halfway leaves the key where it was, so it is put back before it starts to
  // float between 0 and 12.
  view.ReadyKey.GetNode().SetY(0);
  TweenMoveY(progress.ReadyKeyTween, view.ReadyKey.GetNode(), 12, 1)
      .SetEase(Ease::InOutBack)
      .SetLoops(Tween::Forever, LoopType::Yoyo);
  SoundService::PlaySfxOrganicInventoryPickup();
}

void KeyForgeMeltingList::Show(KeyForgePanelView& view, const std::shared_ptr<KeyForgeProgress>& shown) {
  KeyForgeProgress& progress = *shown;
  // Drops the subscriptions of an earlier showing, or one click would be answered twice.
  progress.MeltingOwner.Clear();
  progress.Descending = true;
  view.Melting.SetActive(true);
  view.List.SetOffset({});
  IDisposer& owner = progress.MeltingOwner;
  MeltingModel& melting = progress.Melting;
  SetUpDrawer(view, progress);
  view.SortIcon.SetSprite(config_.GetSortSprite(progress.Descending));
  view.MeltingInfoButton.OnClickAsObservable().Subscribe(owner, [this] { bus_.Publish(KeyForgeInfo()); });

  // Both lambdas hold progress by reference. That holds because their subscriptions lie in
  // MeltingOwner, which belongs to that same progress.
  const auto rebuild = [this, &view, &progress] { ShowSlots(view, progress); };
  const auto describe = [&view, &progress] { DescribeSelection(view, progress); };
  rebuild();
  describe();
  melting.ItemsChanged().Subscribe(owner, [rebuild, describe] {
    rebuild();
    describe();
  });
  melting.TotalReductionTime().Subscribe(owner, [describe] { describe(); });
  // The two lambdas are copied into the subscription, since they are locals that end with this
  // method.
  view.SortButton.OnClickAsObservable().Subscribe(owner, [this, &view, &progress, rebuild, describe] {
    progress.Descending = !progress.Descending;
    rebuild();
    view.SortIcon.SetSprite(config_.GetSortSprite(progress.Descending));
    ScrollToTop(view, progress);
    describe();
  });
  view.ShopButton.OnClickAsObservable().Subscribe(owner, [&melting] { melting.OpenShop(); });
  SetUpMeltButton(view, shown);
}

// The boosts to melt, strongest first or last as the sort button says.
void KeyForgeMeltingList::ShowSlots(KeyForgePanelView& view, KeyForgeProgress& progress) {
  progress.ClearSlots();
  std::vector<const MeltableItemModel*> order;
  for (const auto& entry : progress.Melting.Items()) order.push_back(entry.get());
  // The pointers keep the model's order among equals. For A and C with factor 2 for 60 s and B
  // with factor 2 for 30 s, it gives A, C, B; lowest first is the exact reverse, B, C, A.
  std::ranges::stable_sort(order, &Stronger);
  if (!progress.Descending) std::ranges::reverse(order);
  for (const MeltableItemModel* entry : order) ShowSlot(view, progress, *entry);
}

// The order of the list and how many of its boosts are selected.
void KeyForgeMeltingList::DescribeSelection(KeyForgePanelView& view, const KeyForgeProgress& progress) {
  view.Selected.SetText(
      (progress.Descending ? ScriptLocalization::SortedHighest() : ScriptLocalization::SortedLowest()) + "\n" +
      ScriptLocalization::Get("Selected") + " " + std::to_string(progress.Melting.SelectedCount()) + "/" +
      std::to_string(progress.Melting.Items().size()));
}

// The drawer opens collapsed. Its arrow, or a drag on the row of boosts it shows, expands it; a melt confirmed lets it
// fall back to show the forge; with no boost to melt there is nothing to expand.
void KeyForgeMeltingList::SetUpDrawer(KeyForgePanelView& view, KeyForgeProgress& progress) {
  IDisposer& owner = progress.MeltingOwner;
  const MeltingModel& melting = progress.Melting;
  // Without animation, so that a height left over from the last process is not seen shrinking.
  SetExpanded(view, progress, false, false);
  view.ExpandCollapseButton.OnClickAsObservable().Subscribe(
      owner, [this, &view, &progress] { SetExpanded(view, progress, !progress.Expanded, true); });
  progress.Process.OnSpeedUp().Subscribe(owner, [this, &view, &progress] {
    if (progress.Expanded) SetExpanded(view, progress, false, true);
  });
  view.List.OnDragBegun().Subscribe(owner, [this, &view, &progress, &melting] {
    if (!progress.Expanded && !melting.Items().empty()) SetExpanded(view, progress, true, true);
  });
  // Runs once now and again when the boosts change. When the last one is gone the arrow is hidden,
  // so an expanded drawer has to collapse by itself.
  const auto followEntries = [this, &view, &progress, &melting] {
    const bool any = !melting.Items().empty();
    view.ExpandCollapseButton.GetNode().SetActive(any);
    if (!any && progress.Expanded) SetExpanded(view, progress, false, false);
  };
  followEntries();
  melting.ItemsChanged().Subscribe(owner, followEntries);
}

void KeyForgeMeltingList::SetExpanded(KeyForgePanelView& view, KeyForgeProgress& progress, bool expanded,
                                      bool animated) const {
  // Changes before the animation ends, so a click halfway turns the drawer round.
  progress.Expanded = expanded;
  view.ExpandIcon.SetSprite(expanded ? config_.ArrowDown() : config_.ArrowUp());
  const float height = expanded ? view.ExpandedDrawerHeight() : view.Melting.Size().Y;
  Node& drawer = view.Drawer;
  if (!animated) {
    // A tween still running would go on to overwrite the height set here.
    progress.DrawerTween.Clear();
    drawer.SetHeight(height);
    return;
  }
  // Starts from the present height, not from either end, so a drawer turned round halfway does not
  // jump.
  TweenValue(progress.DrawerTween, drawer.Size().Y, height, config_.ExpandCollapseDuration,
             [&drawer](double at) { drawer.SetHeight(static_cast<float>(at)); });
}

void KeyForgeMeltingList::ScrollToTop(KeyForgePanelView& view, KeyForgeProgress& progress) const {
  ScrollView& list = view.List;
  // Leftover momentum from a swipe would pull against the tween.
  list.StopMovement();
  TweenValue(progress.ListTween, list.Offset().Y, 0.0, config_.SortScrollDuration, [&list](double at) {
    list.SetOffset({0, static_cast<float>(at)});
  }).SetEase(Ease::InOutBack);
}

// Melt works while the player is online and something is chosen, and otherwise says which is missing.
void KeyForgeMeltingList::SetUpMeltButton(KeyForgePanelView& view, const std::shared_ptr<KeyForgeProgress>& shown) {
  IDisposer& owner = shown->MeltingOwner;
  MeltingModel& melting = shown->Melting;
  const auto& speedUp = shown->Commands.SpeedUpRunningProcessCommand();
  // Goes by both conditions and is worked out again when either changes, so losing the connection
  // disables the button even with boosts selected.
  CombineLatest(speedUp.CanExecute(), melting.TotalReductionTime(), [](bool online, std::int64_t total) {
    return online && total > 0;
  }).Subscribe(owner, [&view](bool can) { view.MeltButton.SetInteractable(can); });
  // The subscription lives in the progress it refers to; a shared pointer here would make the
  // progress keep itself alive.
  view.MeltButton.OnClickAsObservable().Subscribe(owner, [this, alive = std::weak_ptr(shown)] {
    if (const auto progress = alive.lock()) AskToMelt(progress);
  });
  view.MeltButton.OnPointerUpNonInteractableAsObservable().Subscribe(owner, [this, &melting, &speedUp] {
    // The missing selection is named first, so a player who is offline with nothing chosen gets
    // that message alone.
    if (melting.TotalReductionTime().Value() == 0) {
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::KeyForgeSelectBoostsFirst()});
    } else if (!speedUp.CanExecute().Value()) {
      bus_.Publish(ConnectivityIssuesBannerEvent{});
    }
  });
}

void KeyForgeMeltingList::ShowSlot(KeyForgePanelView& view, KeyForgeProgress& progress,
                                   const MeltableItemModel& entry) {
  auto& slot = CreateView<BoostSlotView>(level_, "key_forge/boost_slot", view.Slots);
  // Registered so that ClearSlots can destroy it. The slot's subscriptions go under SlotsOwner for
  // the same reason: they end together.
  progress.Slots.push_back(&slot);
  const BoostConsumable& boost = entry.Meltable();
  slot.Icon.SetSprite(sprites_.GetConsumableSprite(boost.Id()));
  slot.ActiveTime.SetText(
      NumberFormatter::ConvertTimeToShortString(static_cast<double>(boost.ActiveTimeSeconds()), true));
  slot.Reduction.SetText("-" + NumberFormatter::ConvertTimeToLongString(static_cast<double>(boost.TimeReduction())));
  entry.IsSelected().Subscribe(progress.SlotsOwner,
                               [&slot](bool selected) { slot.Selected.GetNode().SetActive(selected); });
  slot.Button.OnClickAsObservable().Subscribe(progress.SlotsOwner, [this, &progress, &entry] {
    // Toggle returns false when it refuses the boost, and the player is told that enough are
    // selected.
    if (!progress.Melting.Toggle(entry)) bus_.Publish(OpenTextBannerEvent{ScriptLocalization::KeyForgeEnoughBoosts()});
  });
}

// The selected boosts and the seconds that they take off, no more than are left.
KeyForgeMeltingFeedback KeyForgeMeltingList::WhatMeltingTakes(const MeltingModel& melting,
                                                              std::int64_t remaining) const {
  // With 500 s selected and 300 s remaining, the popup speaks of 300 s.
  KeyForgeMeltingFeedback melted{.Seconds = std::min(melting.TotalReductionTime().Value(), remaining)};
  for (const auto& entry : melting.Items()) {
    if (entry->IsSelected().Value())
      melted.Melted.push_back({.Sprite = sprites_.GetConsumableSprite(entry->Meltable().Id()),
                               .Factor = entry->Meltable().CompleteIncomeIncreaseFactor()});
  }
  return melted;
}

void KeyForgeMeltingList::AskToMelt(const std::shared_ptr<KeyForgeProgress>& shown) {
  KeyForgeProgress& progress = *shown;
  const std::int64_t total = progress.Melting.TotalReductionTime().Value();
  // The popup may still be open when the process has gone. The weak pointer neither keeps the
  // progress alive until then nor lets the answer reach a dead one.
  std::weak_ptr<KeyForgeProgress> alive = shown;
  confirm_.Ask(config_.GetSprite(progress.Process.KeyType().Value()),
               ConfirmMeltText(progress.Process.KeyType().Value()) + "\n" + ScriptLocalization::KeyForgeAreYouSure(),
               "-" + NumberFormatter::ConvertTimeToLongString(static_cast<double>(total)), [this, alive, total] {
                 const auto shown = alive.lock();
                 if (!shown) return;
                 // Must be filled before the command runs: the speed-up event leads to
                 // ShowMeltedPopup, which reads it. The remaining time is taken now, as it went on
                 // falling while the question was open.
                 shown->Melted = WhatMeltingTakes(shown->Melting, shown->Process.RemainingSeconds().Value());
                 // Passes the total that the question showed, not the capped seconds of the popup.
                 shown->Commands.SpeedUpRunningProcessCommand().Execute(total);
               });
}

void KeyForgePanelController::AskToCancel(KeyForgeProgress& progress) {
  std::weak_ptr<KeyForgeProgress> alive = progress_;
  confirm_.Ask(config_.GetSprite(progress.Process.KeyType().Value()), ScriptLocalization::Get("KeyForgeCancelForging"),
               {}, [alive] {
                 // If the process has ended while the question was open, confirming does nothing.
                 if (const auto shown = alive.lock()) shown->Commands.CancelRunningProcessCommand().Execute();
               });
}

void KeyForgePanelController::MoveLava(float share, double seconds) {
  const float low = config_.LavaMinPosition;
  // Goes from the lowest to the highest position by the share: between -100 and 100, a share of
  // 0.25 gives -50.
  const float height = low + (config_.LavaMaxPosition - low) * std::clamp(share, 0.0F, 1.0F);
  Node& lava = Panel().Lava;
  if (seconds <= 0) {
    // Stops a running tween first, which would otherwise move the lava away again.
    lavaTween_.Clear();
    lava.SetY(height);
    return;
  }
  TweenMoveY(lavaTween_, lava, height, seconds).SetEase(Ease::InCubic).OnKill([this] { lavaRising_ = false; });
  lavaRising_ = true;  // after the tween it replaced was killed
}

void KeyForgePopups::ShowKey(KeyResourceType type) {
  // Converted to double before the division, so fractions of a second count.
  const double now = static_cast<double>(Clock::UtcNow().Ticks) / TimeSpan::TicksPerSecond;
  const bool shown = now - lastPopupShown_ >= MinSecondsBetweenPopups;
  // Noted for a popup held back as well, so the gap counts from the last request: of keys at 0, 4,
  // 8 and 14 s after a quiet spell, those at 0 and 14 s show.
  lastPopupShown_ = now;
  if (shown) feedback_.Enqueue(keyPopups_.Create(KeyForgeFeedback{type}));
}

}  // namespace lw
