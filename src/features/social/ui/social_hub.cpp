#include "features/social/ui/social_hub.h"

#include <algorithm>
#include <map>

#include "backend/connections/connectivity.h"
#include "domain/mine_identifier.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "features/events/events_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/social/avatars/avatars_events.h"
#include "features/social/avatars/avatars_interfaces.h"
#include "features/social/connect_bonus.h"
#include "features/social/friends_list.h"
#include "features/social/player_data.h"
#include "features/social/referrals.h"
#include "features/social/social_network_login.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "mine/economy/idle_cash.h"
#include "player_services/statistics/statistics_interfaces.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/social_records.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

int CombinedBadgesOf(const IEventBadgesMapModel& badges) {
  int combined = 0;
  for (IEventBadgeModel* badge : badges.EventBadgeModels().Value())
    combined += static_cast<int>(badge->EventBadgeType());
  return combined;
}

// Rows made for a list, taken again for the next filling; those beyond the list hide.
template <class TView>
std::vector<TView*>& RowsFor(std::vector<TView*>& rows, std::size_t count, IViewFactory<TView>& factory, Node& parent) {
  while (rows.size() < count) rows.push_back(&factory.Instantiate(parent, true));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->GetNode().SetActive(i < count);
  return rows;
}

}  // namespace

SocialHubPanelController::SocialHubPanelController(ViewMaker<SocialHubView> createView, All<ISocialHubTab> tabs)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), tabs_(std::move(tabs)) {
  Subscribe<OpenSocialHubCommand>([this](const OpenSocialHubCommand& command) {
    Panel();
    OpenPanel();
    Show(command.Tab);
    shouldReturnToMap_ = command.ShouldReturnToMap;
  });
}

void SocialHubPanelController::InitializeView() {
  SocialHubView& view = Panel();
  for (ISocialHubTab* tab : tabs_) tab->Attach(view, ViewDisposer());
  view.Tabs.Selected().SkipLatestValueOnSubscribe().Subscribe(ViewDisposer(),
                                                              [this](int index) { Show(SocialHubView::TabAt(index)); });
  view.CloseTapped().Subscribe(ViewDisposer(), [this] { OnBackButtonPressed(); });
}

void SocialHubPanelController::Show(SocialHubTabType tab) {
  SocialHubView& view = Panel();
  view.ShowTab(tab);
  for (ISocialHubTab* each : tabs_) {
    if (each->Tab() == tab) each->OnShown(view);
  }
}

void SocialHubPanelController::OnBackButtonPressed() {
  LegacyLazyPanelController::OnBackButtonPressed();
  if (std::exchange(shouldReturnToMap_, false)) Publish(OpenMapCommand{.MapFocus = MapFocus::EventBadges});
}

ProfileTabController::ProfileTabController(
    PlayerDataService& player, const IHighestContinentTypeProvider& map, const IMineIdentifierData& mines,
    RecordList<MineSavegame>& mineRecords, const IMainlandSystemStateModel& mainland,
    const IMainlandUnlockTutorialModel& mainlandUnlock, const IImpossibleIslandUnlockModel* island,
    const IImpossibleIslandMedalsModel* islandMedals, IEventBadgesMapModel& badges,
    const IAllMinesIdleCashProvider& idleCash, const ContinentConfig& continents, IPlayerAvatarProvider& avatar,
    ICosmeticPersistence& cosmetics, IStatisticsPersistence& statistics, PlayerFaces& faces, IEventBus& bus)
    : player_(player),
      map_(map),
      mines_(mines),
      mineRecords_(mineRecords),
      mainland_(mainland),
      mainlandUnlock_(mainlandUnlock),
      island_(island),
      islandMedals_(islandMedals),
      badges_(badges),
      idleCash_(idleCash),
      continents_(continents),
      avatar_(avatar),
      cosmetics_(cosmetics),
      statistics_(statistics),
      faces_(faces),
      bus_(bus) {}

void ProfileTabController::Attach(SocialHubView& view, IDisposer& owner) {
  const auto showAvatar = [this, &view] {
    AvatarFace(view.Avatar).Show(avatar_.PlayerAvatar().Value(), player_.PlayerName().Value().value_or(""));
  };
  avatar_.PlayerAvatar().Subscribe(owner, showAvatar);
  player_.PlayerName().Subscribe(owner, [&view, showAvatar](const std::optional<std::string>& name) {
    showAvatar();
    if (TextField::Focused() != &view.NameField) view.NameField.SetText(name.value_or(""));
  });
  view.AvatarButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenAvatarSelectionPanelCommand{}); });
  view.StatisticsPanelButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenStatisticButtonClickedEvent{}); });
  cosmetics_.UnDismissedAvatarNotifications().Subscribe(owner, [&view](const std::vector<int>& newAvatars) {
    SocialHubView::ShowCount(view.AvatarNotification, static_cast<int>(newAvatars.size()));
    SocialHubView::ShowCount(view.TabNotification, static_cast<int>(newAvatars.size()));
  });
  AttachLocks(view.Figures, owner);
  const auto showColors = [this, &view] {
    faces_.ShowColors(view.NamePlate, statistics_.LastPurchasedEventSeasonPass().Value());
  };
  statistics_.LastPurchasedEventSeasonPass().Subscribe(owner, showColors);
  faces_.ColorsChanged().Subscribe(owner, showColors);
  // A tap starts a new name; one left empty gives back the name the player had.
  view.NameField.OnClick().Subscribe(owner, [&view] { view.NameField.SetText(""); });
  view.NameField.EditingEnded().Subscribe(owner, [this, &view] {
    const std::string typed = TrimmedDisplayName(view.NameField.Text().Value());
    if (typed.empty()) {
      view.NameField.SetText(player_.PlayerName().Value().value_or(""));
      return;
    }
    player_.UpdateName(typed);
  });
}

// A lock says what opens its figure; once the figure is there, the tap does nothing.
void ProfileTabController::AttachLocks(ProfileFiguresView& figures, IDisposer& owner) {
  const auto banner = [this](const std::string& text) { bus_.Publish(OpenTextBannerEvent{.Text = text}); };
  figures.StarsInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!mainlandUnlock_.MainlandUnlocked().Value()) banner(ScriptLocalization::UnlockMainlandFirst());
  });
  figures.MedalsInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!IslandUnlocked())
      banner(ScriptLocalization::UnlockXFirst(ScriptLocalization::Get("ImpossibleIsland Continent")));
  });
  figures.FastestEventMineInfo.OnClick().Subscribe(owner, [this, banner] {
    if (!FastestEventMineSeconds()) banner(ScriptLocalization::Get("Player Profile Finish Event Mine first"));
  });
}

void ProfileTabController::OnShown(SocialHubView& view) {
  ShowHighestMine(view);
  ShowLockedFigures(view.Figures);
  ShowBadges(view.Figures);
  ShowIdleCash(view.Figures);
}

// The highest mine's resource, and the highest shaft built there.
void ProfileTabController::ShowHighestMine(SocialHubView& view) const {
  const int mine = map_.HighestUnlockedMineNumber();
  if (!mines_.Find(mine)) {
    view.HighestMine.SetText("-");
    return view.Figures.SetHighestShaft(1);
  }
  const MineResource resource = mines_.GetMineResource(mine);
  view.HighestMine.SetText(InLineStringSpriteService::GetResourceIcon(resource) + " " +
                           mines_.GetLocalizedResourceName(resource));
  int shaft = 1;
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

void ProfileTabController::ShowLockedFigures(ProfileFiguresView& figures) const {
  figures.SetStars(mainlandUnlock_.MainlandUnlocked().Value()
                       ? std::optional(mainland_.AmountOfCompletedMainlandLevels().Value())
                       : std::nullopt);
  figures.SetMedals(IslandUnlocked() && islandMedals_ ? std::optional(islandMedals_->TotalMedalsEarnedAmount().Value())
                                                      : std::nullopt);
  figures.SetFastestEventMine(FastestEventMineSeconds());
}

void ProfileTabController::ShowBadges(ProfileFiguresView& figures) const {
  const std::vector<IEventBadgeModel*> badges = badges_.EventBadgeModels().Value();
  for (const EventBadgeType type : {EventBadgeType::Participation, EventBadgeType::Bronze, EventBadgeType::Silver,
                                    EventBadgeType::Gold, EventBadgeType::Elite}) {
    const auto count = std::ranges::count_if(
        badges, [type](const IEventBadgeModel* badge) { return badge && badge->EventBadgeType() == type; });
    figures.SetBadgeCount(type, static_cast<int>(count));
  }
}

// Each continent's idle cash, summed over its unlocked mines; a continent without a mine shows 0, greyed.
void ProfileTabController::ShowIdleCash(ProfileFiguresView& figures) const {
  std::map<ContinentType, double> perSecond;
  for (const auto& [mineId, cash] : idleCash_.AllMinesIdleCash()) {
    if (!mines_.Find(mineId) || !cash) continue;
    perSecond[mines_.GetContinentType(mineId)] += cash->IdleCashPerSec().Value();
  }
  for (const ContinentType continent : {ContinentType::Regular, ContinentType::Ice, ContinentType::Fire,
                                        ContinentType::Dawn, ContinentType::Dusk, ContinentType::Ancient}) {
    if (!continents_.IsContinentEnabled(continent)) {
      figures.SetIdleCash(continent, std::nullopt, true);
      continue;
    }
    const auto found = perSecond.find(continent);
    figures.SetIdleCash(continent, found != perSecond.end() ? found->second : 0.0, found == perSecond.end());
  }
}

bool ProfileTabController::IslandUnlocked() const {
  return island_ && island_->IsImpossibleIslandUnlocked().Value();
}

// The quickest completion of any event mine, in whole seconds; none before the first.
std::optional<std::int64_t> ProfileTabController::FastestEventMineSeconds() const {
  std::optional<std::int64_t> fastest;
  for (const IEventBadgeModel* badge : badges_.EventBadgeModels().Value()) {
    const std::optional<TimeSpan> time = badge ? badge->TimeToComplete() : std::nullopt;
    if (!time) continue;
    const std::int64_t seconds = time->WholeSeconds();
    if (!fastest || seconds < *fastest) fastest = seconds;
  }
  return fastest;
}

PlayWithFriendsTabController::PlayWithFriendsTabController(
    FriendsListModel& friends, FriendReferralCollectionModel& referrals, ITutorialModel& tutorials,
    const IMineIdentifierData& mines, IViewFactory<FriendView>& rows, PlayerFaces& faces,
    SocialNetworkLoginService& socialNetwork, SocialConnectBonus& connectBonus, const IConnectionProvider& connection,
    const IConsumableItemModelPool& items, IGenericFeedbackFactory& feedback, IEventBus& bus)
    : friends_(friends),
      referrals_(referrals),
      tutorials_(tutorials),
      mines_(mines),
      rowFactory_(rows),
      faces_(faces),
      socialNetwork_(socialNetwork),
      connectBonus_(connectBonus),
      connection_(connection),
      items_(items),
      feedback_(feedback),
      bus_(bus) {}

void PlayWithFriendsTabController::Attach(SocialHubView& view, IDisposer& owner) {
  owner.OnDisposal([this] {
    faces_.Forget();
    rows_.clear();
  });
  view.InviteFriendsButton.OnClick().Subscribe(owner, [this] {
    bus_.Publish(InviteFriendsButtonClickedEvent{.Origin = FriendInvitationOrigin::PlayWithFriends});
  });
  view.ReferralRewardsButton.OnClick().Subscribe(owner, [this] {
    tutorials_.CompleteFriendReferralRewardsTutorial();
    bus_.Publish(OpenFriendReferralRewardsCommand{});
  });
  tutorials_.PlayWithFriendsTutorialCompleted().Subscribe(
      owner, [&view](bool invited) { view.InviteTutorialArrow.SetActive(!invited); });
  referrals_.CollectableRewards().Subscribe(
      owner, [&view](int collectable) { SocialHubView::ShowCount(view.ReferralNotification, collectable); });
  friends_.Friends().Subscribe(owner, [this, &view] { Fill(view); });
  friends_.State().Subscribe(owner, [this, &view] { Fill(view); });
  socialNetwork_.LoginProcessOngoing().Subscribe(owner, [this, &view] { ShowSocialConnect(view); });
  view.SocialConnectButton.OnClick().Subscribe(owner, [this, &view, &owner] { ConnectSocialNetwork(view, owner); });
}

void PlayWithFriendsTabController::OnShown(SocialHubView& view) {
  ShowSocialConnect(view);
  friends_.Refresh();
}

void PlayWithFriendsTabController::ShowSocialConnect(SocialHubView& view) {
  const bool reconnect = socialNetwork_.NeedsReconnect();
  const int bonus = reconnect ? 0 : connectBonus_.Amount();
  view.SocialConnect.SetActive(!socialNetwork_.IsConnected());
  view.SocialConnectText.SetText(ScriptLocalization::Get(reconnect   ? "FacebookConnectionExpiredReconnectBody"
                                                         : bonus > 0 ? "FacebookConnectBody"
                                                                     : "FacebookConnectBodyNoSuperCash"));
  view.SocialConnectButtonText.SetText(
      ScriptLocalization::Get(reconnect ? "ReconnectButton" : "FacebookConnectButton"));
  ShowFreeBonus(view, bonus);
  view.SocialConnectButton.SetInteractable(!socialNetwork_.LoginProcessOngoing().Value());
}

void PlayWithFriendsTabController::ShowFreeBonus(SocialHubView& view, int amount) {
  view.SocialConnectRibbon.SetActive(amount > 0);
  if (amount > 0) {
    view.SocialConnectFreeBonus.SetText(ScriptLocalization::Get("Free") + "\n" +
                                        NumberFormatter::MinifySuperCash(amount, true));
  }
}

void PlayWithFriendsTabController::ShowBonusReceived(int amount) {
  if (amount <= 0) return;
  for (IConsumableItem* item : items_.ConsumableItems()) {
    if (item->Consumable().Type() != ConsumableType::SuperCash) continue;
    feedback_.ShowFeedbackForConsumable(item->Consumable(), ScriptLocalization::Get("YouReceived"), amount, false);
    return;
  }
}

// A failed sign-in is told in words: the network could not be reached, or it did not take the sign-in. The link pays
// the bonus when it is still to be had: a renewed sign-in was paid, or signed in before the bonus existed.
void PlayWithFriendsTabController::ConnectSocialNetwork(SocialHubView& view, IDisposer& owner) {
  socialNetwork_.Connect().Then(
      owner,
      [this, &view](int paid) {
        ShowBonusReceived(paid);
        ShowSocialConnect(view);
        friends_.Refresh();
      },
      [this, &view] {
        ShowSocialConnect(view);
        const bool online = connection_.IsConnected().Value();
        bus_.Publish(AlertEvent{.Headline = ScriptLocalization::Get("Facebook error headline"),
                                .Message = ScriptLocalization::Get(online ? "Facebook general error text"
                                                                          : "Facebook no connection error text")});
      });
}

void PlayWithFriendsTabController::Fill(SocialHubView& view) {
  const FriendsListState state = friends_.State().Value();
  const std::vector<FriendDto>& friends = friends_.Friends().Value();
  const bool connected = state == FriendsListState::Connected;
  view.Offline.SetActive(state == FriendsListState::Offline);
  view.Connecting.SetActive(state == FriendsListState::Connecting);
  view.NoFriends.SetActive(connected && friends.empty());
  std::vector<FriendView*>& rows = RowsFor(rows_, connected ? friends.size() : 0, rowFactory_, view.FriendsRows);
  for (std::size_t i = 0; connected && i < friends.size(); ++i) {
    const FriendDto& friendRecord = friends[i];
    FriendView& row = *rows[i];
    row.ProfileName.SetText(TrimmedDisplayName(friendRecord.Name));
    row.Progress.SetText(
        mines_.Find(friendRecord.HighestUnlockedMine) ? mines_.GetMineName(friendRecord.HighestUnlockedMine) : "");
    faces_.Show(row.Avatar, row.NamePlate,
                {.PlayFabId = friendRecord.PlayFabId,
                 .AvatarUrl = friendRecord.AvatarUrl,
                 .Name = TrimmedDisplayName(friendRecord.Name),
                 .LastPurchasedEventSeasonPass = friendRecord.LastPurchasedEventSeasonPass});
  }
}

LeaderboardTabController::LeaderboardTabController(
    ILeaderboardBackend& backend, PlayerDataService& player, const IAllMinesIdleCashProvider& idleCash,
    const IMineIdentifierData& mines, const IMainlandSystemStateModel& mainland, IEventBadgesMapModel& badges,
    const IConnectionProvider& connection, IViewFactory<LeaderboardItemView>& rows, IStatisticsPersistence& statistics,
    PlayerFaces& faces, FakeFriendLeaderboard& fakeFriends, const ContinentConfig& continents, IEventBus& bus,
    IDisposer& disposer)
    : backend_(backend),
      player_(player),
      idleCash_(idleCash),
      mines_(mines),
      mainland_(mainland),
      badges_(badges),
      connection_(connection),
      rowFactory_(rows),
      statistics_(statistics),
      faces_(faces),
      fakeFriends_(fakeFriends),
      continents_(continents),
      bus_(bus) {
  disposer.Add(Disposable::Of(request_));
}

void LeaderboardTabController::Attach(SocialHubView& view, IDisposer& owner) {
  playerRow_ = &view.PlayerRow.Add<LeaderboardItemView>();
  view.LeaderboardInfoButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenLeaderboardInfoPanelCommand{}); });
  owner.OnDisposal([this] {
    faces_.Forget();
    rows_.clear();
    rowIds_.clear();
    playerRow_ = nullptr;
    request_.Clear();
  });
  SetUpKinds(view, owner);
  view.Kinds.Selected().SkipLatestValueOnSubscribe().Subscribe(owner, [this, &view] { Fill(view); });
  fakeFriends_.Changed().Subscribe(owner, [this, &view] { Fill(view); });
}

// A continent that the game does not offer has no board to choose; the kinds not chosen are greyed.
void LeaderboardTabController::SetUpKinds(SocialHubView& view, IDisposer& owner) const {
  const std::vector<LeaderboardType>& kinds = AllLeaderboardTypes();
  for (std::size_t index = 0; index < kinds.size(); ++index) {
    Node& tab = view.Kinds.GetNode().ChildAt(static_cast<int>(index));
    if (const std::optional<ContinentType> continent = ContinentOf(kinds[index])) {
      tab.SetActive(continents_.IsContinentEnabled(*continent));
    }
    Node* iconNode = tab.Find("Icon");
    Image* found = iconNode ? iconNode->Get<Image>() : nullptr;
    if (!found) throw ContentError("views/social/kind_tab.xml", 0, "the tab of a kind has no image Icon");
    Image& icon = *found;
    view.Kinds.Selected().Subscribe(
        owner, [&icon, index](int selected) { icon.SetGreyscale(selected != static_cast<int>(index)); });
  }
}

void LeaderboardTabController::OnShown(SocialHubView& view) {
  Request(view);
  Fill(view);
}

void LeaderboardTabController::Request(SocialHubView& view) {
  request_.Clear();
  view.LeaderboardOffline.SetActive(false);
  view.LeaderboardConnecting.SetActive(false);
  if (!connection_.IsConnected().Value()) {
    view.LeaderboardOffline.SetActive(!hasBoards_);
    return;
  }
  view.LeaderboardConnecting.SetActive(!hasBoards_);
  const auto settle = [this, &view] {
    request_.Clear();
    view.LeaderboardConnecting.SetActive(false);
    view.LeaderboardOffline.SetActive(!hasBoards_);
    Fill(view);
  };
  backend_.GetLeaderboards(request_, AllLeaderboardTypes())
      .Timeout(request_, 10)
      .Then(
          request_,
          [this, settle](const Leaderboards& boards) {
            boards_ = boards;
            hasBoards_ = true;
            settle();
          },
          [settle](const Failure&) { settle(); });
}

LeaderboardEntry LeaderboardTabController::PlayerEntry() const {
  LeaderboardEntry player{.Name = player_.PlayerName().Value().value_or(""), .IsPlayer = true};
  player.MainlandStars = mainland_.AmountOfCompletedMainlandLevels().Value();
  player.CombinedBadgeValue = CombinedBadgesOf(badges_);
  player.LastPurchasedEventSeasonPass = statistics_.LastPurchasedEventSeasonPass().Value();
  for (const auto& [mineId, cash] : idleCash_.AllMinesIdleCash()) {
    if (!mines_.Find(mineId) || !cash) continue;
    const int continent = static_cast<int>(mines_.GetContinentType(mineId));
    if (continent >= 0 && continent < static_cast<int>(player.IdleCash.size())) {
      player.IdleCash[static_cast<std::size_t>(continent)] += cash->IdleCashPerSec().Value();
    }
  }
  return player;
}

void LeaderboardTabController::Fill(SocialHubView& view) {
  const LeaderboardType kind = AllLeaderboardTypes().at(static_cast<std::size_t>(
      std::clamp(view.Kinds.Selected().Value(), 0, static_cast<int>(AllLeaderboardTypes().size()) - 1)));
  view.KindHeader.SetText(ScriptLocalization::Get("SocialHubLeaderboard" + EnumName(kind)));
  std::vector<LeaderboardEntry> entries{PlayerEntry()};
  if (const auto board = boards_.find(kind); board != boards_.end()) {
    for (const FriendDto& friendRecord : board->second) entries.push_back(LeaderboardEntryOf(friendRecord));
  }
  for (const FriendDto& friendRecord : fakeFriends_.Friends()) entries.push_back(LeaderboardEntryOf(friendRecord));
  const std::vector<LeaderboardEntry> ranked = RankEntries(entries, kind);
  const bool shown = hasBoards_ || !fakeFriends_.Friends().empty();
  const std::size_t made = rows_.size();
  std::vector<LeaderboardItemView*>& rows = RowsFor(rows_, shown ? ranked.size() : 0, rowFactory_, view.RankRows);
  for (std::size_t i = made; i < rows.size(); ++i) {
    rows[i]->RowButton.OnClick().Subscribe(*rows[i], [this, i] { Tapped(i); });
  }
  rowIds_.assign(rows.size(), "");
  for (std::size_t i = 0; shown && i < ranked.size(); ++i) {
    if (!ranked[i].IsPlayer) rowIds_[i] = ranked[i].PlayFabId;
  }
  const auto fillRow = [this, kind](LeaderboardItemView& row, const LeaderboardEntry& entry) {
    row.SetRank(entry.Rank);
    const std::string name = TrimmedDisplayName(entry.Name);
    row.PlayerName.SetText(name);
    row.PlayerDisplayedStatistic.SetText(DisplayedValue(entry, kind));
    faces_.Show(row.Avatar, row.NamePlate,
                {.PlayFabId = entry.PlayFabId,
                 .AvatarUrl = entry.AvatarUrl,
                 .Name = name,
                 .LastPurchasedEventSeasonPass = entry.LastPurchasedEventSeasonPass,
                 .IsPlayer = entry.IsPlayer});
  };
  for (std::size_t i = 0; shown && i < ranked.size(); ++i) fillRow(*rows[i], ranked[i]);
  view.PlayerRow.SetActive(shown);
  const auto player = std::ranges::find_if(ranked, &LeaderboardEntry::IsPlayer);
  if (shown && player != ranked.end() && playerRow_) fillRow(*playerRow_, *player);
}

void LeaderboardTabController::Tapped(std::size_t row) {
  if (row < rowIds_.size() && !rowIds_[row].empty()) bus_.Publish(OpenFriendProfileCommand{.PlayFabId = rowIds_[row]});
}

const FriendDto* LeaderboardTabController::FindFriend(const std::string& playFabId) const {
  const auto same = [&playFabId](const FriendDto& friendRecord) { return friendRecord.PlayFabId == playFabId; };
  for (const auto& [kind, board] : boards_) {
    if (const auto found = std::ranges::find_if(board, same); found != board.end()) return &*found;
  }
  const std::vector<FriendDto>& fakes = fakeFriends_.Friends();
  const auto fake = std::ranges::find_if(fakes, same);
  return fake != fakes.end() ? &*fake : nullptr;
}

FriendProfilePanelController::FriendProfilePanelController(ViewMaker<FriendProfileView> createView,
                                                           const LeaderboardTabController& leaderboards,
                                                           const IMineIdentifierData& mines,
                                                           const ContinentConfig& continents,
                                                           IFriendAvatarProvider& avatars, const PlayerFaces& faces)
    : LegacyLazyPanelController(std::move(createView)),
      mines_(mines),
      continents_(continents),
      avatars_(avatars),
      faces_(faces) {
  Disposer().Add(Disposable::Of(avatar_));
  Subscribe<OpenFriendProfileCommand>([this, &leaderboards](const OpenFriendProfileCommand& command) {
    const FriendDto* friendRecord = leaderboards.FindFriend(command.PlayFabId);
    if (!friendRecord) return;
    Show(*friendRecord);
    OpenPanel();
  });
}

void FriendProfilePanelController::Show(const FriendDto& friendRecord) {
  FriendProfileView& view = Panel();
  const std::string name = TrimmedDisplayName(friendRecord.Name);
  view.SetFriendName(name);
  faces_.ShowColors(view.NamePlate, friendRecord.LastPurchasedEventSeasonPass);
  avatar_.Clear();
  avatars_.GetFriendAvatar(friendRecord.PlayFabId, friendRecord.AvatarUrl)
      .Subscribe(avatar_, [&view, name](const std::optional<AvatarPicture>& picture) {
        AvatarFace(view.Avatar).Show(picture, name);
      });
  const int mine = friendRecord.HighestUnlockedMine;
  view.HighestMineName.SetText(mines_.Find(mine)
                                   ? InLineStringSpriteService::GetResourceIcon(mines_.GetMineResource(mine)) + " " +
                                         mines_.GetMineName(mine)
                                   : "-");
  ProfileFiguresView& figures = view.Figures;
  figures.SetHighestShaft(friendRecord.HighestUnlockedMineShaft);
  const auto reached = [](int value) { return value > 0 ? std::optional<int>(value) : std::nullopt; };
  figures.SetStars(reached(friendRecord.MainlandStars));
  figures.SetMedals(reached(friendRecord.ImpossibleIslandMedals));
  figures.SetFastestEventMine(
      friendRecord.FastestEventTime > 0 ? std::optional<std::int64_t>(friendRecord.FastestEventTime) : std::nullopt);
  figures.SetBadgeCount(EventBadgeType::Participation, friendRecord.ParticipationBadges);
  figures.SetBadgeCount(EventBadgeType::Bronze, friendRecord.BronzeBadges);
  figures.SetBadgeCount(EventBadgeType::Silver, friendRecord.SilverBadges);
  figures.SetBadgeCount(EventBadgeType::Gold, friendRecord.GoldBadges);
  figures.SetBadgeCount(EventBadgeType::Elite, friendRecord.EliteBadges);
  const LeaderboardEntry entry = LeaderboardEntryOf(friendRecord);
  for (std::size_t continent = 0; continent < entry.IdleCash.size(); ++continent) {
    const auto type = static_cast<ContinentType>(continent);
    const double perSecond = entry.IdleCash[continent];
    figures.SetIdleCash(type, continents_.IsContinentEnabled(type) ? std::optional(perSecond) : std::nullopt,
                        perSecond <= 0);
  }
}

std::string LeaderboardTabController::DisplayedValue(const LeaderboardEntry& entry, LeaderboardType kind) {
  if (kind == LeaderboardType::MainlandStars || kind == LeaderboardType::CombinedBadgesValue) {
    return std::to_string(static_cast<long long>(entry.Value(kind)));
  }
  return NumberFormatter::MinifyFormat(entry.Value(kind)) + "/" + ScriptLocalization::Get("sec");
}

}  // namespace lw
