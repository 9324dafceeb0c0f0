/*
 * Holds the behaviour of the savegame records: the state a new savegame starts with, and the
 * operations that keep related fields in step. Worker counts follow their lists, lists of granted
 * ids are cut to the newest after an addition, and event times carry a state that tells how far
 * the event has come. The longest part merges two lists of granted transactions without losing the
 * order of either.
 */
#include "savegame/model/records.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "savegame/model/entry_ids.h"

namespace lw {
namespace {

constexpr int DoubleIdleOfferId = 1;
constexpr int DoubleCashOfferId = 2;

}  // namespace

// Each record made here is non-null from the start, which EventMinesOf relies on when it
// dereferences without a check. The lw:: prefix is needed where a member has the same name as its
// type, because inside the class the member hides the type.
Savegame::Savegame()
    : SuperManagers(std::make_shared<SuperManagerPoolSavegame>()),
      SuperManagerSales(std::make_shared<SuperManagerSalePoolSavegame>()),
      EventSeasonSystemState(std::make_shared<EventSeasonSystemStateSavegame>()),
      EventMines(std::make_shared<EventMinesSavegame>()),
      Statistics(std::make_shared<StatisticsSavegame>()),
      Resources(std::make_shared<ResourcesSavegame>()),
      Achievements(std::make_shared<AchievementSavegame>()),
      DailyReward(std::make_shared<DailyRewardSavegame>()),
      Iaps(std::make_shared<IapSavegame>()),
      UpdateInfo(std::make_shared<UpdateInfoSavegame>()),
      SkillTree(std::make_shared<SkillTreeSavegame>()),
      CollectibleRewardsSavegame(std::make_shared<lw::CollectibleRewardsSavegame>()),
      Inventory(std::make_shared<InventorySavegame>()),
      GeneralTutorialSavegame(std::make_shared<lw::GeneralTutorialSavegame>()),
      Notifiers(std::make_shared<lw::Notifiers>()),
      PlayWithFriends(std::make_shared<PlayWithFriendsSavegame>()),
      PlatformPromotionSavegame(std::make_shared<lw::PlatformPromotionSavegame>()),
      SuperMineSystemStateSavegame(std::make_shared<lw::SuperMineSystemStateSavegame>()),
      SuperFeatureSavegame(std::make_shared<lw::SuperFeatureSavegame>()),
      PlayerData(std::make_shared<PlayerDataSavegame>()),
      Session(std::make_shared<SessionSavegame>()),
      Cosmetics(std::make_shared<CosmeticSavegame>()),
      KeyForge(std::make_shared<KeyForgeSavegame>()),
      ImpossibleIsland(std::make_shared<ImpossibleIslandSavegame>()),
      Advertisements(std::make_shared<AdvertisementSavegame>()),
      FirstTimeUserExperienceSavegame(std::make_shared<lw::FirstTimeUserExperienceSavegame>()),
      RemoteCustomAttributeSavegame(std::make_shared<lw::RemoteCustomAttributeSavegame>()),
      OneTimeGiftSavegame(std::make_shared<lw::OneTimeGiftSavegame>()),
      PushSavegame(std::make_shared<PushNotificationSystemSavegame>()),
      NoAdsSavegame(std::make_shared<lw::NoAdsSavegame>()),
      ItemTickets(std::make_shared<ItemTicketSavegame>()),
      PendingServerCalls(std::make_shared<PendingServerCallsSavegame>()) {}

void CorridorSavegame::AddWorker(std::shared_ptr<CorridorWorkerSavegame> worker) {
  CorridorWorkers.push_back(std::move(worker));
  // Taken from the list after the push, not incremented, so a count that had drifted is put right
  // by the next worker.
  NumberOfWorkers = static_cast<int>(CorridorWorkers.size());
}

void GroundSavegame::AddWorker(std::shared_ptr<GroundWorkerSavegame> worker) {
  GroundWorkers.push_back(std::move(worker));
  NumberOfWorkers = static_cast<int>(GroundWorkers.size());
}

int TierSavegame::GetMaxTier(int whenEmpty) const {
  // The test for empty has to come first, since std::ranges::max has no defined result for an
  // empty range.
  return Corridors.empty() ? whenEmpty : std::ranges::max(Corridors, {}, &CorridorSavegame::Tier)->Tier;
}

bool MineSavegame::HasReachedShaftLevel(int tier) const {
  // A higher tier counts for the lower ones too: with corridors at tiers 1 and 4, asking for 3
  // gives true. Without corridors the answer is false.
  return std::ranges::any_of(Tier.Corridors, [tier](const auto& corridor) { return corridor->Tier >= tier; });
}

ResourcesSavegame::ResourcesSavegame() {
  // The arguments fill a record's fields in order, so the id must stay the first field. Gems and
  // keys get only their id and keep the default amount of 0; each mine currency also gets
  // StartingCash.
  for (const int gemId : {0, 1, 2}) AddRecord(Gems, gemId);
  for (const KeyResourceType key : EnumValues<KeyResourceType>()) AddRecord(Keys, key);
  for (const CashType cash : EnumValues<CashType>()) AddRecord(MineCashSavegames, cash, StartingCash);
}

// Both lists run from the oldest grant to the newest. An id that the list lacks goes just before the next id of `ids`
// that the list holds, or at the end after the last of them, so that the merged list keeps the order of both and its
// bound leaves out the oldest of all: an older list joined to a newer one never pushes out the newer one's ids.
void IapSavegame::AddGrantedTransactions(const std::vector<std::string>& ids, LaterGrants later) {
  // The ids that the list lacks, by the id of the list that they go before.
  std::unordered_map<std::string, std::vector<std::string>> before;
  // Gives every held id an empty group, so that finding a key below means that the list holds the
  // id.
  for (const std::string& id : GrantedTransactionIds) before.try_emplace(id);
  std::unordered_set<std::string> added;
  std::vector<std::string> waiting;
  bool shareNone = true;
  for (const std::string& id : ids) {
    if (const auto held = before.find(id); held != before.end()) {
      // The waiting ids go before the shared id just met. With A, B, C, D held and B, X, C, Y
      // given, X joins the group of C and Y is still waiting at the end, which gives A, B, X, C,
      // D, Y.
      held->second.insert(held->second.end(), waiting.begin(), waiting.end());
      waiting.clear();
      shareNone = false;
    } else if (added.insert(id).second) {
      waiting.push_back(id);
    }
  }
  // Lists that share no id are told apart by what the caller knows of them.
  if (shareNone && later == LaterGrants::Held && !GrantedTransactionIds.empty()) {
    // All new ids are still waiting here and the first held id has an empty group, so the swap
    // puts them in front and leaves nothing for the end. With C, D held and A, B given, Held gives
    // A, B, C, D and Added gives C, D, A, B.
    std::swap(before.at(GrantedTransactionIds.front()), waiting);
  }
  if (!added.empty()) {
    std::vector<std::string> merged;
    merged.reserve(GrantedTransactionIds.size() + added.size());
    for (const std::string& id : GrantedTransactionIds) {
      std::vector<std::string>& older = before.at(id);
      std::ranges::move(older, std::back_inserter(merged));
      // The strings have been moved from but are still in the group; without this, a held id that
      // occurs twice would add them again as leftovers.
      older.clear();
      merged.push_back(id);
    }
    std::ranges::move(waiting, std::back_inserter(merged));
    GrantedTransactionIds = std::move(merged);
  }
  // Runs even if nothing was added, so a list that was already too long is cut as well. With 998
  // ids held and 5 added, the first 3 go.
  KeepNewest(GrantedTransactionIds, MostGrantedTransactionIds);
}

void IapSavegame::AddGrantedTransaction(const std::string& id) {
  // Unlike the merge above, this does not look for the id first; one already listed would take a
  // second place within the bound.
  GrantedTransactionIds.push_back(id);
  KeepNewest(GrantedTransactionIds, MostGrantedTransactionIds);
}

void OneTimeGiftSavegame::AddRedeemedCouponCode(const std::string& code) {
  RedeemedCouponCodes.push_back(code);
  KeepNewest(RedeemedCouponCodes, MostRedeemedCouponCodes);
}

size_t KeepNewestGrantedTickets(ItemTicketSavegame& tickets) {
  return KeepNewest(tickets.GrantedTicketIds, ItemTicketSavegame::MostGrantedTicketIds);
}

OrderedMap<int, int> RemoteOfferSavegame::GetConsumables() const {
  OrderedMap<int, int> amounts;
  for (const auto& package : ConsumablePackages) amounts.Set(package->ConsumableId, package->Amount);
  return amounts;
}

// Either sign of an offer's id stands for it.
bool IapSavegame::DoubleCashOfferBought() const {
  return std::ranges::any_of(BoughtOfferIds, [](int id) { return std::abs(id) == DoubleCashOfferId; });
}
bool IapSavegame::DoubleIdleOfferBought() const {
  return std::ranges::any_of(BoughtOfferIds, [](int id) { return std::abs(id) == DoubleIdleOfferId; });
}

RecordList<EventSavegame>& EventRecordsOf(Savegame& savegame) {
  return savegame.Events;
}

EventMinesSavegame& EventMinesOf(Savegame& savegame) {
  return *savegame.EventMines;
}

void GiveBackEventIds(RecordList<EventSavegame>& events, const std::vector<int>& ranking, ILogger& logger) {
  const std::unordered_set<int> ranked(ranking.begin(), ranking.end());
  std::vector<size_t> damaged;
  for (size_t index = 0; index < events.size(); ++index) {
    const int id = events[index]->EventID;
    // An id of 0 is always damaged; another id is damaged only if there is a ranking and it lacks
    // the id. With ranking 5, 7 and events 5, 0, 9, the indexes 1 and 2 are collected.
    if (id == 0 || (!ranked.empty() && !ranked.contains(id))) damaged.push_back(index);
  }
  std::vector<std::string> expected;
  // Goes through the vector because the set does not keep the order of the ranking.
  for (const int id : ranking) expected.push_back(std::to_string(id));
  NameUnnamedEntries(events, damaged, expected, "Events", logger);
}

void EventSavegame::SetSchedule(DateTime start, DateTime end) {
  StartTimestamp.Time = ParticipationTimestamp.Time = start;
  EndTimestamp.Time = CompletionTimestamp.Time = end;
}

void EventSavegame::SetParticipationTime(DateTime time) {
  ParticipationTimestamp.Time = time;
  // Only Neither moves on, so a participation time set after completion does not take the state
  // back.
  if (ProgressTimestampState == lw::ProgressTimestampState::Neither) {
    ProgressTimestampState = lw::ProgressTimestampState::Participation;
  }
}

void EventSavegame::SetCompletionTime(DateTime time) {
  CompletionTimestamp.Time = time;
  ProgressTimestampState = lw::ProgressTimestampState::Completion;
}

int PrestigeBubbleNotifier::GetPrestigeLevelShown(int mineNumber) const {
  // The list may be shorter than the number of mines, so its own size is the limit; a mine beyond
  // it reads as 0.
  const bool stored = mineNumber >= 1 && mineNumber <= std::ssize(MinePrestigeLevelsShown);
  return stored ? MinePrestigeLevelsShown[mineNumber - 1] : 0;
}

void PrestigeBubbleNotifier::SetPrestigeLevelShown(int mineNumber, int prestigeCount) {
  if (mineNumber < 1 || mineNumber > MineCount) return;
  // Makes the index below valid even for a list that was empty. It comes after the range check, so
  // a refused mine number leaves the list as it was.
  MinePrestigeLevelsShown.resize(MineCount);
  MinePrestigeLevelsShown[mineNumber - 1] = prestigeCount;
}

}  // namespace lw
