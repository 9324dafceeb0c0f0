/*
 * Decides which super manager offers can be bought and for how long. SuperManagerOffers makes a
 * model for each catalogue offer of the two types and adds it to the pool.
 * SuperManagerOfferChooser publishes the current offer id and the phase's countdown, and stores
 * its pick and the cycle's start in the savegame; a SuperManagerOfferModel compares that id with
 * its own. Pre-sale models follow the backend's dates, while SuperManagerRegularSaleClock keeps
 * the seconds to the regular sale. A confirmed unlock makes the chooser and the models look at
 * ownership again.
 */
#include "features/mainland/super_managers/shop/super_manager_offers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offer_config.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// The whole seconds of a span, rounded up, never below 0.
std::int64_t SecondsUntil(TimeSpan span) {
  if (span.Ticks <= 0) return 0;
  // Adding one tick less than a second before the division turns 1.2 seconds into 2 and leaves
  // exactly 1 second at 1. A fraction still left thus never becomes 0, which StartFromSavegame
  // takes for a countdown that is over.
  return (span.Ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond;
}

}  // namespace

// The sign of the offer id does not matter: -12 and 12 find the same lines. The first matching
// line decides, so an offer with super managers 4 and 9, in that order, counts as selling 4.
int SuperManagerOfOffer(const IIapData& catalogue, const IItemShopData& items, int offerId) {
  for (const IapPackageLine& line : catalogue.GetAllPackages(std::abs(offerId))) {
    // Contains is asked first, so that a line whose item is not in the shop data is passed over
    // before its type is looked up.
    if (items.Contains(line.ItemId) && items.GetConsumableType(line.ItemId) == ConsumableType::SuperManager)
      return items.SuperManagerId(line.ItemId);
  }
  throw ContentError("tables/IapToItems.csv", 0, Format("offer {0} sells no super manager", std::abs(offerId)));
}

bool OwnsSuperManager(const SuperManagerPoolSavegame& pool, int superManagerId) {
  return std::ranges::any_of(pool.Managers,
                             [superManagerId](const auto& owned) { return owned->Id == superManagerId; });
}

SuperManagerOfferGoods::SuperManagerOfferGoods(IIapData& catalogue, IItemShopData& items,
                                               const SuperManagerPoolSavegame& owned, IEventBus& bus, ILogger& logger)
    : catalogue_(catalogue), items_(items), owned_(owned), bus_(bus), logger_(logger) {}

std::vector<int> SuperManagerOfferGoods::OffersOfType(IapType type) const {
  return catalogue_.GetIapsOfType(type);
}

int SuperManagerOfferGoods::SuperManagerOf(int offerId) const {
  return SuperManagerOfOffer(catalogue_, items_, offerId);
}

// Unlike SuperManagerOf, this tolerates an id that the catalogue no longer has, as a savegame may
// hold one. A listed offer without a super manager still throws.
int SuperManagerOfferGoods::SuperManagerOfListed(int offerId) const {
  if (!catalogue_.ContainsIapProduct(offerId)) {
    logger_.Error("IapId: {0} doesn't exist", offerId);
    return 0;
  }
  return SuperManagerOf(offerId);
}

bool SuperManagerOfferGoods::Owns(int superManagerId) const {
  return OwnsSuperManager(owned_, superManagerId);
}

// Fires for confirmed unlocks alone; listeners get no id and have to ask Owns again.
Observable<Unit> SuperManagerOfferGoods::OwnedChanged() const {
  return bus_.OnEvent<SuperManagerUnlockConfirmedEvent>().AsUnit();
}

void SuperManagerOfferGoods::NoteSale(bool boughtBefore, int iapId) const {
  if (boughtBefore) logger_.Critical("Super Manager Offer already owned. IapId: {0}", iapId);
}

SuperManagerOfferChooser::SuperManagerOfferChooser(IEventBus& bus, IDisposer& disposer, IDispatcher& dispatcher,
                                                   IapSavegame& record, const SuperManagerOfferGoods& goods,
                                                   ISuperManagerData& superManagers, const IapOfferConfig& config,
                                                   IOfferDataService& offers,
                                                   IOfferModelNotificationPersistence& notificationPersistence)
    : record_(record),
      goods_(goods),
      superManagers_(superManagers),
      offers_(offers),
      notificationPersistence_(notificationPersistence),
      showSeconds_(config.SuperManagerOffers.ShowOfferForSeconds),
      hideSeconds_(config.SuperManagerOffers.HideOfferForSeconds),
      countdown_(disposer, [this] { UpdateOffer(); }) {
  // SecondsIntoCycle divides by the cycle's length, so this check has to come before the first
  // InitializeCountdownTimer. It tests the sum, not the two phases one by one.
  if (CycleSeconds() <= 0) throw ContentError("config/offers.json", 0, "the super manager offers need a cycle");
  InitializeCountdownTimer();
  // The phase is worked out anew from the clock after a pause, because the time spent away may
  // have passed one or more phase changes.
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { InitializeCountdownTimer(); });
  bus.OnEvent<SuperManagerUnlockConfirmedEvent>().Subscribe(
      disposer, [this](const SuperManagerUnlockConfirmedEvent& confirmed) { OnUnlockConfirmed(confirmed); });
}

int SuperManagerOfferChooser::SuperManagerId(int offerId) const {
  return goods_.SuperManagerOfListed(offerId);
}

// A start stored while the clock was more than a cycle ahead counts from the moment the clock is seen back.
DateTime SuperManagerOfferChooser::CycleStart() const {
  // The stored start is corrected in the savegame record itself, although the method is const; it
  // has to happen before the start is read below.
  TimeUtility::PullBackFromFuture(record_.LastSuperManagerOfferStarted.Time,
                                  TimeSpan::FromSeconds(static_cast<double>(CycleSeconds())), Clock::LocalNow());
  const DateTime start = record_.LastSuperManagerOfferStarted.Time;
  // Zero ticks mean that no cycle was ever stored; the count then begins at today's local
  // midnight.
  return start.Ticks == 0 ? TimeUtility::LocalDateNow() : start;
}

std::int64_t SuperManagerOfferChooser::SecondsSinceStart() const {
  return TimeUtility::GetLocalTimeSecondsSince(CycleStart());
}

// Whole seconds, so that the phase does not drift however long ago the cycle began. A clock set back before the
// start counts from the start.
std::int64_t SuperManagerOfferChooser::SecondsIntoCycle() const {
  // With 3600 seconds shown and 1800 hidden, a start 12000 seconds ago gives 12000 % 5400 = 1200,
  // so the third cycle is 1200 seconds old. Without the lower bound, a start in the future would
  // give a negative remainder.
  const std::int64_t since = std::max<std::int64_t>(0, SecondsSinceStart());
  return since % CycleSeconds();
}

bool SuperManagerOfferChooser::OwnsSuperManagerOf(int offerId) const {
  const int superManager = SuperManagerId(offerId);
  return superManager != 0 && goods_.Owns(superManager);
}

// Reads the bought offers, the owned super managers and the offer data afresh for each pick, so a
// change in them counts from the next pick on. The result may be empty.
std::vector<int> SuperManagerOfferChooser::Candidates() const {
  std::vector<int> candidates;
  for (const int id : goods_.OffersOfType(IapType::SuperManagerOffer)) {
    if (ContainsOfferId(record_.BoughtOfferIds, id)) continue;
    if (OwnsSuperManagerOf(id)) continue;
    if (!superManagers_.CanBeBoughtWithGems(SuperManagerId(id))) continue;
    if (!offers_.GetOfferData(id).Enabled) continue;
    candidates.push_back(id);
  }
  // The last pick is left out only when something else remains: with 11 picked last, {11, 12}
  // becomes {12}, but {11} stays and is shown again.
  if (candidates.size() > 1) std::erase(candidates, record_.LastSuperManagerOfferIapId);
  return candidates;
}

// Picks an offer, records it and publishes it; returns 0 when there is no candidate. It does not
// touch the countdown or showCycle_, which stay the caller's business.
int SuperManagerOfferChooser::CreateNewOffer() {
  notificationPersistence_.RemoveAll(goods_.OffersOfType(IapType::SuperManagerOffer));
  const std::vector<int> candidates = Candidates();
  // A draw of its own, from the day and the offer before, so that the game's other chances do not depend on it.
  RandomSource draw(static_cast<std::uint64_t>(TimeUtility::LocalDateNow().Ticks) * 31 +
                    static_cast<std::uint64_t>(record_.LastSuperManagerOfferIapId));
  int id = 0;
  if (!candidates.empty()) id = candidates[draw.Range(0, static_cast<int>(candidates.size()))];
  // Without a candidate the former id is kept, so the next draw still knows which offer to avoid
  // repeating.
  if (id != 0) record_.LastSuperManagerOfferIapId = id;
  // The start moves to midnight even when nothing was picked, and with it the result of
  // SecondsIntoCycle.
  record_.LastSuperManagerOfferStarted.Time = TimeUtility::LocalDateNow();
  currentOffer_.Set(id);
  return id;
}

// Rebuilds the phase, the current offer and the countdown from the savegame and the clock. With
// 3600 seconds shown, 1800 hidden and an unbought, unowned last offer 12: 1000 seconds after the
// start, 12 is shown for 2600 more; after 4000, nothing is shown for 1400; after 6000, the cycle
// is over and a new offer is drawn.
void SuperManagerOfferChooser::InitializeCountdownTimer() {
  countdown_.Stop();
  // Taken before a pick can move the stored start, since both branches below need the state of the
  // old cycle.
  const bool cycleOver = SecondsSinceStart() >= CycleSeconds();
  const int last = record_.LastSuperManagerOfferIapId;
  int current = 0;
  if (SecondsIntoCycle() > showSeconds_) {
    showCycle_ = false;
  } else if (ContainsOfferId(record_.BoughtOfferIds, -last) && last != 0) {
    // The offer of this cycle was bought: nothing more shows before the next one.
    showCycle_ = cycleOver;
    if (cycleOver) current = CreateNewOffer();
  } else {
    showCycle_ = true;
    current = cycleOver || last == 0 || OwnsSuperManagerOf(last) ? CreateNewOffer() : last;
  }
  currentOffer_.Set(current);
  // A show phase runs to its own end, a hide phase to the end of the whole cycle. SecondsIntoCycle
  // is read again because CreateNewOffer may have changed the start.
  countdown_.Start((showCycle_ ? showSeconds_ : CycleSeconds()) - SecondsIntoCycle());
}

// Called when the countdown runs out. It switches to the other phase and gives it its full length,
// with no look at the clock; InitializeCountdownTimer does that on construction and after a pause.
void SuperManagerOfferChooser::UpdateOffer() {
  if (showCycle_) {
    showCycle_ = false;
    currentOffer_.Set(0);
    countdown_.Start(hideSeconds_);
  } else {
    showCycle_ = true;
    CreateNewOffer();
    countdown_.Start(showSeconds_);
  }
}

void SuperManagerOfferChooser::OnUnlockConfirmed(const SuperManagerUnlockConfirmedEvent& confirmed) {
  const ISuperManagerModel* model = confirmed.SuperManagerModel;
  // A missing model, a hide phase or a super manager other than the one on show changes nothing.
  // The test for 0 comes before the lookup, so no super manager is sought for offer 0.
  if (!model || currentOffer_.Value() == 0 || SuperManagerId(currentOffer_.Value()) != model->Id()) return;
  // A hire with gems frees the place for another offer at once; any other hire leaves it empty
  // until the next show phase. The countdown runs on in both cases, so a replacement gets just the
  // rest of the time.
  if (model->UnlockedWithGems()) {
    CreateNewOffer();
  } else {
    currentOffer_.Set(0);
  }
}

void SuperManagerOfferChooser::CheatUnlockOffer(int offerId) {
  record_.LastSuperManagerOfferIapId = offerId;
  record_.LastSuperManagerOfferStarted.Time = Clock::LocalNow();
  InitializeCountdownTimer();
  // Set once more because InitializeCountdownTimer may have chosen another offer or none, for
  // instance when this one was bought or its super manager is owned.
  currentOffer_.Set(offerId);
}

void SuperManagerOfferChooser::SetCheatShowOfferForSeconds(std::int64_t seconds) {
  // Refused when the cycle would have no length, which SecondsIntoCycle could not divide by.
  if (seconds + hideSeconds_ <= 0) return;
  showSeconds_ = seconds;
  InitializeCountdownTimer();
}

void SuperManagerOfferChooser::SetCheatHideOfferForSeconds(std::int64_t seconds) {
  if (showSeconds_ + seconds <= 0) return;
  hideSeconds_ = seconds;
  InitializeCountdownTimer();
}

// Members are initialized in the order of their declaration: IsOfferAvailable reads
// superManagerId_ and isAlreadyBought_, so both have to stand before isActive_, and isActive_
// before the two properties derived from it. Enabled affects the purchasable state but not the
// remaining seconds.
SuperManagerOfferModel::SuperManagerOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                               const SuperManagerOfferGoods& goods, IapSavegame& record,
                                               ITutorialModel& tutorial, IDisposer& disposer,
                                               ISuperManagerOfferChooser& chooser, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      goods_(goods),
      tutorial_(tutorial),
      chooser_(chooser),
      superManagerId_(goods.SuperManagerOf(offerId)),
      isAlreadyBought_(std::ranges::find(record.BoughtOfferIds, Id()) != record.BoughtOfferIds.end()),
      isActive_(IsOfferAvailable()),
      remainingSeconds_(CombineLatest(isActive_, chooser.CurrentRemainingSeconds(),
                                      [](bool active, std::int64_t seconds) { return active ? seconds : 0; })
                            .ToReadOnlyProperty(disposer, 0)),
      isPurchasable_(CombineLatest(isActive_, Enabled(), [](bool active, bool enabled) {
                       return active && enabled;
                     }).ToReadOnlyProperty(disposer, false)) {
  Merge(chooser.CurrentOffer().AsUnit(), tutorial.IsSuperManagerOfferUnlocked().AsUnit(), goods.OwnedChanged())
      .Subscribe(disposer, [this] { isActive_.Set(IsOfferAvailable()); });
}

bool SuperManagerOfferModel::IsOwned() const {
  return isAlreadyBought_.Value() || goods_.Owns(superManagerId_);
}

bool SuperManagerOfferModel::IsOfferAvailable() const {
  return chooser_.CurrentOffer().Value() == IapId() && tutorial_.IsSuperManagerOfferUnlocked().Value() && !IsOwned();
}

void SuperManagerOfferModel::Buy(const std::string& transactionId) {
  // The flag is read before it is set below; otherwise an ordinary first purchase would be logged
  // as a repeated one.
  goods_.NoteSale(isAlreadyBought_.Value(), IapId());
  Grant(transactionId);
  AddToBoughtOffers();
  isAlreadyBought_.Set(true);
  // The constructor's subscription does not listen to isAlreadyBought_, so the offer is closed
  // here by hand; that also takes remainingSeconds_ to 0 and isPurchasable_ to false.
  isActive_.Set(false);
}

SuperManagerRegularSaleClock::SuperManagerRegularSaleClock(IIapService& store, IDispatcher& dispatcher,
                                                           ISuperManagerSalePoolPersistence& sales, IDisposer& disposer,
                                                           int superManagerId)
    : store_(store),
      dispatcher_(dispatcher),
      sales_(sales),
      writeBack_(CustomLifecycle::Create(disposer)),
      superManagerId_(superManagerId),
      timer_(disposer, [this] { ended_.OnNext(Unit{}); }) {}

Observable<Unit> SuperManagerRegularSaleClock::Changed() const {
  // Skip(1) drops the first value of Initialized, so that its later changes count and not the
  // state found on subscribing.
  return Merge(Observable<Unit>(ended_), store_.Initialized().Skip(1).AsUnit(), dispatcher_.OnApplicationPauseLeave());
}

void SuperManagerRegularSaleClock::Update(std::optional<DateTime> regularSaleStart, DateTime localNow) {
  // With the store down or no start announced, a countdown already running from the sale record
  // goes on untouched.
  if (!store_.Initialized().Value() || !regularSaleStart) return;
  const TimeSpan untilStart = *regularSaleStart - localNow;
  // The regular sale has begun: 0 is recorded, and with the timer stopped and the write-back ended
  // no tick can replace it.
  if (untilStart.Ticks <= 0) {
    timer_.Stop();
    sales_.AddSale(superManagerId_, 0);
    writeBack_.Reset();
    return;
  }
  // The backend's time replaces the saved count, and StartFromSavegame then reads it back, so both
  // ways of starting share one path.
  sales_.AddSale(superManagerId_, SecondsUntil(untilStart));
  StartFromSavegame();
}

void SuperManagerRegularSaleClock::StartFromSavegame() {
  // The former write-back ends first; otherwise it would go on writing beside the new one.
  writeBack_.Reset();
  ISuperManagerSalePersistence* sale = sales_.GetSale(superManagerId_);
  if (!sale || sale->SecondsRemainingToRegularSaleStart().Value() <= 0) {
    timer_.Stop();
    return;
  }
  timer_.Start(sale->SecondsRemainingToRegularSaleStart().Value());
  // Subscribed after Start, so that a count left from an earlier run does not reach the record.
  // The lambda holds a plain pointer, so the sale record has to outlive this subscription, which
  // the next Reset ends.
  timer_.TimeLeftSeconds().Subscribe(
      writeBack_, [sale](std::int64_t seconds) { sale->SecondsRemainingToRegularSaleStart().Set(seconds); });
}

SuperManagerPreSaleOfferModel::SuperManagerPreSaleOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                             const SuperManagerOfferGoods& goods, IapSavegame& record,
                                                             ITutorialModel& tutorial, IDisposer& disposer,
                                                             ITimeLimitedOffersBackend& backend,
                                                             Factory<SuperManagerRegularSaleClock(int)> clocks,
                                                             int offerId)
    : AbstractTimeLimitedOfferModel(listings, purchases, record, disposer, backend, offerId),
      goods_(goods),
      tutorial_(tutorial),
      superManagerId_(goods.SuperManagerOf(offerId)),
      regularSale_(clocks.Create(superManagerId_)) {
  // Called here and not left to the base constructor, from which virtual calls would not reach
  // OfferAvailable and UpdateState of this class; by now the members they read are set.
  Start();
  Merge(tutorial.IsSuperManagerOfferUnlocked().AsUnit(), goods.OwnedChanged()).Subscribe(disposer, [this] {
    UpdateState();
  });
  regularSale_.Changed().Subscribe(disposer, [this] { UpdateState(); });
  // Starts from the saved seconds before UpdateState, because Update returns early while the store
  // is down and would leave no countdown running.
  regularSale_.StartFromSavegame();
  UpdateState();
}

bool SuperManagerPreSaleOfferModel::IsOwned() const {
  return IsAlreadyBought().Value() || goods_.Owns(superManagerId_);
}

bool SuperManagerPreSaleOfferModel::OfferAvailable() const {
  return IsInDateRange() && tutorial_.IsSuperManagerOfferUnlocked().Value() && !IsOwned();
}

// One reading of the clock serves the offer's window and the regular sale, so they cannot disagree
// about the moment. Without backend data the countdown goes on from the sale record.
void SuperManagerPreSaleOfferModel::UpdateState() {
  const DateTime now = Clock::LocalNow();
  UpdateOfferEndTimer(now);
  UpdateOfferStartTimer(now);
  if (Data()) {
    regularSale_.Update(Data()->RegularSaleStartTime, now);
  } else {
    regularSale_.StartFromSavegame();
  }
}

void SuperManagerPreSaleOfferModel::Buy(const std::string& transactionId) {
  // Noted before the base class handles the purchase, so that the flag still tells of earlier
  // purchases.
  goods_.NoteSale(IsAlreadyBought().Value(), IapId());
  AbstractTimeLimitedOfferModel::Buy(transactionId);
}

SuperManagerOffers::SuperManagerOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                       Factory<SuperManagerOfferModel(int)> offers,
                                       Factory<SuperManagerPreSaleOfferModel(int)> preSales) {
  // Models are all made before the first is added: if one throws for an offer without a super
  // manager, the pool has received none of them.
  std::vector<IIapOffer*> made;
  for (const int id : catalogue.GetIapsOfType(IapType::SuperManagerOffer)) made.push_back(&offers.Create(id));
  for (const int id : catalogue.GetIapsOfType(IapType::SuperManagerPreSaleOffer)) made.push_back(&preSales.Create(id));
  for (IIapOffer* offer : made) pool.Add(*offer);
}

std::optional<int> SoldSuperManagers::GrantedBy(const IConsumable* item) const {
  // A null item, like one of another kind, gives a null pointer from the cast and so no super
  // manager.
  const auto* superManager = dynamic_cast<const ISuperManagerConsumable*>(item);
  return superManager ? std::optional<int>(superManager->SuperManagerId()) : std::nullopt;
}

bool SoldSuperManagers::Owns(int superManagerId) const {
  const ReadOnlyCollection<ISuperManagerModel*> owned = pool_.Managers();
  return std::ranges::any_of(
      owned, [superManagerId](const ISuperManagerModel* model) { return model->Id() == superManagerId; });
}

Observable<Unit> SoldSuperManagers::OwnedChanged() const {
  const ReadOnlyCollection<ISuperManagerModel*> owned = pool_.Managers();
  return Merge(owned.ObserveAdd().AsUnit(), owned.ObserveRemove().AsUnit(), owned.ObserveReset());
}

// Follows a super manager through hiring and removal. StartWith causes a first lookup on
// subscribing, each change of the pool causes another, and Switch drops the former model's stream.
// For one not hired yet it gives 0, then the model's seconds once hired, then 0 again after
// removal.
Observable<std::int64_t> SoldSuperManagers::RentalSecondsLeft(int superManagerId) const {
  const ReadOnlyCollection<ISuperManagerModel*> owned = pool_.Managers();
  return OwnedChanged()
      .StartWith(Unit{})
      .Select([owned, superManagerId]() -> Observable<std::int64_t> {
        for (ISuperManagerModel* model : owned) {
          if (model->Id() == superManagerId) return model->SecondsUntilRentalExpires();
        }
        return Observable<std::int64_t>::Return(0);
      })
      .Switch();
}

Observable<int> SoldSuperManagers::RentalEnded() const {
  return bus_.OnEvent<SuperManagerRentalEndedEvent>().Select(
      [](const SuperManagerRentalEndedEvent& ended) { return ended.SuperManagerId; });
}

std::string SoldSuperManagers::NameTerm(int superManagerId) const {
  return data_.GetNameTermKey(superManagerId);
}

bool SoldSuperManagers::IsRentable(int superManagerId) const {
  return data_.IsRentable(superManagerId);
}

}  // namespace lw
