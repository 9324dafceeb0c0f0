/*
 * Supplies the data and the smaller pieces behind the social hub's tabs. PlayerStanding works out
 * the player's figures from the game's live models; ProfileFigures shows them on the profile, and
 * the leaderboard ranks them as an entry. LeaderboardBoards keeps the last boards received, so
 * rankings and profiles can be read between requests. SocialConnectBox draws the sign-in offer,
 * runs the sign-in and tells the player of a bonus or a failure.
 */
#include "features/social/ui/social_hub_parts.h"

#include <algorithm>

#include "backend/connections/connectivity.h"
#include "domain/mine_identifier.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/social/connect_bonus.h"
#include "features/social/friends_list.h"
#include "features/social/social_events.h"
#include "features/social/social_network_login.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "map/model/map_model.h"
#include "mine/economy/idle_cash.h"
#include "player_services/statistics/statistics_interfaces.h"
#include "savegame/model/mine_records.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {

// The two island models are pointers and may be null; the island then counts as locked and there
// are no medals.
PlayerStanding::PlayerStanding(const IAllMinesIdleCashProvider& idleCash, const IMineIdentifierData& mines,
                               const IMainlandSystemStateModel& mainland,
                               const IMainlandUnlockTutorialModel& mainlandUnlock,
                               const IImpossibleIslandUnlockModel* island,
                               const IImpossibleIslandMedalsModel* islandMedals, IEventBadgesMapModel& badges,
                               IStatisticsPersistence& statistics)
    : idleCash_(idleCash),
      mines_(mines),
      mainland_(mainland),
      mainlandUnlock_(mainlandUnlock),
      island_(island),
      islandMedals_(islandMedals),
      badges_(badges),
      statistics_(statistics) {}

bool PlayerStanding::MainlandUnlocked() const {
  return mainlandUnlock_.MainlandUnlocked().Value();
}

int PlayerStanding::MainlandStars() const {
  return mainland_.AmountOfCompletedMainlandLevels().Value();
}

bool PlayerStanding::IslandUnlocked() const {
  return island_ && island_->IsImpossibleIslandUnlocked().Value();
}

// No value and 0 mean different things: a locked island has no value, while an unlocked one
// without a medal gives 0.
std::optional<int> PlayerStanding::Medals() const {
  if (!IslandUnlocked() || !islandMedals_) return std::nullopt;
  return islandMedals_->TotalMedalsEarnedAmount().Value();
}

int PlayerStanding::BadgeCount(EventBadgeType type) const {
  const std::vector<IEventBadgeModel*> badges = badges_.EventBadgeModels().Value();
  return static_cast<int>(std::ranges::count_if(
      badges, [type](const IEventBadgeModel* badge) { return badge && badge->EventBadgeType() == type; }));
}

// Badges without a completion time are passed over, so times of none, 5400 and 3600 seconds give
// 3600. No value means that no badge has a time, which is also what keeps the figure's lock in
// AttachLocks.
std::optional<std::int64_t> PlayerStanding::FastestEventMineSeconds() const {
  std::optional<std::int64_t> fastest;
  for (const IEventBadgeModel* badge : badges_.EventBadgeModels().Value()) {
    const std::optional<TimeSpan> time = badge ? badge->TimeToComplete() : std::nullopt;
    if (!time) continue;
    const std::int64_t seconds = time->WholeSeconds();
    if (!fastest || seconds < *fastest) fastest = seconds;
  }
  return fastest;
}

// A continent gets a key only through a known mine with an idle cash model, even one that earns 0.
// Two mines on Ice with 10 and 5 per second give 15 for Ice and no key for Fire. ShowIdleCash
// relies on the missing key to tell a continent without a mine.
std::map<ContinentType, double> PlayerStanding::IdleCashPerContinent() const {
  std::map<ContinentType, double> perSecond;
  for (const auto& [mineId, cash] : idleCash_.AllMinesIdleCash()) {
    if (!mines_.Find(mineId) || !cash) continue;
    perSecond[mines_.GetContinentType(mineId)] += cash->IdleCashPerSec().Value();
  }
  return perSecond;
}

// The entry carries no PlayFabId; IsPlayer is what tells it from the friends' entries, both for
// its picture and for taps.
LeaderboardEntry PlayerStanding::Entry(std::string name) const {
  LeaderboardEntry player{.Name = std::move(name), .IsPlayer = true};
  player.MainlandStars = MainlandStars();
  for (IEventBadgeModel* badge : badges_.EventBadgeModels().Value())
    player.CombinedBadgeValue += static_cast<int>(badge->EventBadgeType());
  player.LastPurchasedEventSeasonPass = statistics_.LastPurchasedEventSeasonPass().Value();
  for (const auto& [continent, perSecond] : IdleCashPerContinent()) {
    // The continent's enum number is its place in the array, and a number outside the array is
    // left out instead of being written past the end.
    const int index = static_cast<int>(continent);
    if (index >= 0 && index < static_cast<int>(player.IdleCash.size()))
      player.IdleCash[static_cast<std::size_t>(index)] += perSecond;
  }
  return player;
}

ProfileFigures::ProfileFigures(const PlayerStanding& standing, const IHighestContinentTypeProvider& map,
                               const IMineIdentifierData& mines, RecordList<MineSavegame>& mineRecords,
                               const ContinentConfig& continents, IEventBus& bus)
    : standing_(standing), map_(map), mines_(mines), mineRecords_(mineRecords), continents_(continents), bus_(bus) {}

// A lock says what opens its figure; once the figure is there, the tap does nothing.
void ProfileFigures::AttachLocks(ProfileFiguresView& figures, IDisposer& owner) {
  // The handlers copy this helper, since they run long after AttachLocks has returned. Each asks
  // the standing again at the tap, so a figure unlocked in the meantime no longer gets a banner.
  const auto banner = [this](const std::string& text) { bus_.Publish(OpenTextBannerEvent{.Text = text}); };
  figures.StarsInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!standing_.MainlandUnlocked()) banner(ScriptLocalization::UnlockMainlandFirst());
  });
  figures.MedalsInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!standing_.IslandUnlocked())
      banner(ScriptLocalization::UnlockXFirst(ScriptLocalization::Get("ImpossibleIsland Continent")));
  });
  figures.FastestEventMineInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!standing_.FastestEventMineSeconds()) banner(ScriptLocalization::Get("Player Profile Finish Event Mine first"));
  });
}

void ProfileFigures::Show(SocialHubView& view) const {
  ShowHighestMine(view);
  ShowLockedFigures(view.Figures);
  ShowBadges(view.Figures);
  ShowIdleCash(view.Figures);
}

// The highest mine's resource, and the highest shaft built there.
void ProfileFigures::ShowHighestMine(SocialHubView& view) const {
  const int mine = map_.HighestUnlockedMineNumber();
  // Without a known mine there is no resource to name, and the shaft falls back to 1, the same
  // lowest value that the search below starts from.
  if (!mines_.Find(mine)) {
    view.HighestMine.SetText("-");
    return view.Figures.SetHighestShaft(1);
  }
  const MineResource resource = mines_.GetMineResource(mine);
  view.HighestMine.SetText(InLineStringSpriteService::GetResourceIcon(resource) + " " +
                           mines_.GetLocalizedResourceName(resource));
  int shaft = 1;
  // The highest shaft is found in the stored record of that one mine. Corridors with tiers 1, 3
  // and 2 give 3; a mine without a record, or with no corridors, stays at 1.
  const auto record = std::ranges::find_if(mineRecords_, [mine](const std::shared_ptr<MineSavegame>& stored) {
    return stored && stored->MineNumber == mine;
  });
  if (record != mineRecords_.end()) {
    for (const auto& corridor : (*record)->Tier.Corridors) {
      if (corridor) shaft = std::max(shaft, corridor->Tier);
    }
  }
  view.Figures.SetHighestShaft(shaft);
}

void ProfileFigures::ShowLockedFigures(ProfileFiguresView& figures) const {
  // Here 0 stars with the mainland unlocked show as 0, as the lock follows the unlocking itself. A
  // friend's profile has only the number to go by, and shows the lock at 0.
  figures.SetStars(standing_.MainlandUnlocked() ? std::optional(standing_.MainlandStars()) : std::nullopt);
  figures.SetMedals(standing_.Medals());
  figures.SetFastestEventMine(standing_.FastestEventMineSeconds());
}

void ProfileFigures::ShowBadges(ProfileFiguresView& figures) const {
  for (const EventBadgeType type : {EventBadgeType::Participation, EventBadgeType::Bronze, EventBadgeType::Silver,
                                    EventBadgeType::Gold, EventBadgeType::Elite}) {
    // Kinds without a badge are set as well, to 0, so a count from an earlier showing does not
    // stay.
    figures.SetBadgeCount(type, standing_.BadgeCount(type));
  }
}

// A continent without a mine shows 0, greyed; one that the game does not offer shows nothing.
void ProfileFigures::ShowIdleCash(ProfileFiguresView& figures) const {
  const std::map<ContinentType, double> perSecond = standing_.IdleCashPerContinent();
  for (const ContinentType continent : {ContinentType::Regular, ContinentType::Ice, ContinentType::Fire,
                                        ContinentType::Dawn, ContinentType::Dusk, ContinentType::Ancient}) {
    if (!continents_.IsContinentEnabled(continent)) {
      figures.SetIdleCash(continent, std::nullopt, true);
      continue;
    }
    const auto found = perSecond.find(continent);
    // Grey depends on the missing key, not on the amount: a continent whose mines earn 0 shows 0
    // without grey.
    figures.SetIdleCash(continent, found != perSecond.end() ? found->second : 0.0, found == perSecond.end());
  }
}

LeaderboardBoards::LeaderboardBoards(ILeaderboardBackend& backend, const IConnectionProvider& connection,
                                     FakeFriendLeaderboard& fakeFriends, IDisposer& disposer)
    : backend_(backend), connection_(connection), fakeFriends_(fakeFriends) {
  // A request under way captures this object, so it is tied to the disposer as well as to Cancel.
  disposer.Add(Disposable::Of(request_));
}

bool LeaderboardBoards::Online() const {
  return connection_.IsConnected().Value();
}

void LeaderboardBoards::Request(Callback<void()> settled) {
  // Only one request runs at a time; a new one drops the former, whose callback is then not
  // called.
  request_.Clear();
  // Both outcomes need the same callback, so they share one copy of it instead of each holding its
  // own.
  auto done = std::make_shared<Callback<void()>>(std::move(settled));
  backend_.GetLeaderboards(request_, AllLeaderboardTypes())
      .Timeout(request_, 10)
      .Then(
          request_,
          [this, done](const Leaderboards& boards) {
            // The answer is stored before settling, because the callback reads HasBoards and
            // Entries. A failure stores nothing, and the boards of the last good answer stay.
            boards_ = boards;
            hasBoards_ = true;
            Settle(done);
          },
          [this, done](const Failure&) { Settle(done); });
}

// The call's callbacks go with it, so the one that runs keeps what it calls.
void LeaderboardBoards::Settle(std::shared_ptr<Callback<void()>> settled) {
  // Clearing comes before the call: done afterwards, it would also end a request that the callback
  // itself had started.
  request_.Clear();
  (*settled)();
}

void LeaderboardBoards::Cancel() {
  // The callback given to Request is not called after this, so whoever cancels must reset what it
  // shows as waiting. The boards already received stay.
  request_.Clear();
}

bool LeaderboardBoards::AnyFriends() const {
  return hasBoards_ || !fakeFriends_.Friends().empty();
}

std::vector<LeaderboardEntry> LeaderboardBoards::Entries(LeaderboardType kind) const {
  std::vector<LeaderboardEntry> entries;
  // A kind that the answer lacks has no friends of its own; the fake friends are added to every
  // kind.
  if (const auto board = boards_.find(kind); board != boards_.end()) {
    for (const FriendDto& friendRecord : board->second) entries.push_back(LeaderboardEntryOf(friendRecord));
  }
  for (const FriendDto& friendRecord : fakeFriends_.Friends()) entries.push_back(LeaderboardEntryOf(friendRecord));
  return entries;
}

// Returns a pointer into the boards or the fake friends' list, or null. The next answer replaces
// the boards, so callers must use it at once. A friend who is on several boards is taken from the
// first one in the map's order.
const FriendDto* LeaderboardBoards::FindFriend(const std::string& playFabId) const {
  const auto same = [&playFabId](const FriendDto& friendRecord) { return friendRecord.PlayFabId == playFabId; };
  for (const auto& [kind, board] : boards_) {
    if (const auto found = std::ranges::find_if(board, same); found != board.end()) return &*found;
  }
  const std::vector<FriendDto>& fakes = fakeFriends_.Friends();
  const auto fake = std::ranges::find_if(fakes, same);
  return fake != fakes.end() ? &*fake : nullptr;
}

Observable<Unit> LeaderboardBoards::FakeFriendsChanged() const {
  return fakeFriends_.Changed();
}

SocialConnectBox::SocialConnectBox(SocialNetworkLoginService& socialNetwork, SocialConnectBonus& connectBonus,
                                   const IConnectionProvider& connection, FriendsListModel& friends,
                                   const IConsumableItemModelPool& items, IGenericFeedbackFactory& feedback,
                                   IEventBus& bus, IDisposer& disposer)
    : socialNetwork_(socialNetwork),
      connectBonus_(connectBonus),
      connection_(connection),
      friends_(friends),
      items_(items),
      feedback_(feedback),
      bus_(bus) {
  // A link that settles at a start pays with the hub closed; the player hears of it all the same.
  bus_.OnEvent<SocialConnectBonusPaidEvent>().Subscribe(
      disposer, [this](const SocialConnectBonusPaidEvent& paid) { ShowBonusReceived(paid.Amount); });
}

void SocialConnectBox::Attach(SocialHubView& view, IDisposer& owner) {
  // Each start and end of a sign-in draws the box again, which is what turns its button off and
  // on.
  socialNetwork_.LoginProcessOngoing().Subscribe(owner, [this, &view] { Show(view); });
  view.SocialConnectButton.OnClick().Subscribe(owner, [this, &view, &owner] { Connect(view, owner); });
}

void SocialConnectBox::Show(SocialHubView& view) {
  const bool reconnect = socialNetwork_.NeedsReconnect();
  // A renewed sign-in offers no bonus, whatever amount is still set. With an amount of 50, a first
  // sign-in gets the bonus text and the ribbon, while a reconnect gets the text about the expired
  // connection and no ribbon.
  const int bonus = reconnect ? 0 : connectBonus_.Amount();
  view.SocialConnect.SetActive(!socialNetwork_.IsConnected());
  view.SocialConnectText.SetText(ScriptLocalization::Get(reconnect   ? "FacebookConnectionExpiredReconnectBody"
                                                         : bonus > 0 ? "FacebookConnectBody"
                                                                     : "FacebookConnectBodyNoSuperCash"));
  view.SocialConnectButtonText.SetText(
      ScriptLocalization::Get(reconnect ? "ReconnectButton" : "FacebookConnectButton"));
  ShowFreeBonus(view, bonus);
  // The button rests while a sign-in is under way, so a second tap does not start another.
  view.SocialConnectButton.SetInteractable(!socialNetwork_.LoginProcessOngoing().Value());
}

void SocialConnectBox::ShowFreeBonus(SocialHubView& view, int amount) {
  view.SocialConnectRibbon.SetActive(amount > 0);
  if (amount > 0) {
    view.SocialConnectFreeBonus.SetText(ScriptLocalization::Get("Free") + "\n" +
                                        NumberFormatter::MinifySuperCash(amount, true));
  }
}

void SocialConnectBox::ShowBonusReceived(int amount) {
  // A sign-in can succeed without paying, and an amount of 0 brings no message.
  if (amount <= 0) return;
  for (IConsumableItem* item : items_.ConsumableItems()) {
    if (item->Consumable().Type() != ConsumableType::SuperCash) continue;
    feedback_.ShowFeedbackForConsumable(item->Consumable(), ScriptLocalization::Get("YouReceived"), amount, false);
    // One message is enough, so the search ends at the first super cash item; without such an item
    // nothing is shown.
    return;
  }
}

// A failed sign-in is told in words: the network could not be reached, it did not take the sign-in, or the link's
// answer was lost, which the next start settles without the player's doing. The link pays the bonus when it is still
// to be had: a renewed sign-in was paid, or signed in before the bonus existed.
const char* SocialConnectBox::FailureTerm() const {
  // Asked before the connection, so that a lost answer gets its own message even when the device
  // is offline by then.
  if (socialNetwork_.LinkAwaitsAnswer()) return "SocialConnectFinishesAtNextStart";
  return connection_.IsConnected().Value() ? "Facebook general error text" : "Facebook no connection error text";
}

void SocialConnectBox::Connect(SocialHubView& view, IDisposer& owner) {
  // Both outcomes hold the view, so they are bound to the view's owner and do not run once it has
  // ended.
  socialNetwork_.Connect().Then(
      owner,
      [this, &view](int paid) {
        ShowBonusReceived(paid);
        Show(view);
        // The friends are asked for again because the new sign-in can change who is on the list.
        friends_.Refresh();
      },
      [this, &view] {
        Show(view);
        bus_.Publish(AlertEvent{.Headline = ScriptLocalization::Get("Facebook error headline"),
                                .Message = ScriptLocalization::Get(FailureTerm())});
      });
}

}  // namespace lw
