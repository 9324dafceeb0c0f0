/*
 * Opens the social hub at a tab, fills its tabs, and shows a friend's profile on a panel of its
 * own. The hub's controller hands each newly made view to every tab's Attach, and calls OnShown on
 * the tab that is chosen. Attach ties subscriptions to an owner that ends with the view; OnShown
 * asks for or reads fresh data. The friends and leaderboard tabs keep pointers to rows inside the
 * view and drop them when that owner ends. A tap on a ranked friend publishes a command, which the
 * profile panel answers from the boards already received.
 */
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

// Rows made for a list, taken again for the next filling; those beyond the list hide.
template <class TView>
std::vector<TView*>& RowsFor(std::vector<TView*>& rows, std::size_t count, IViewFactory<TView>& factory, Node& parent) {
  while (rows.size() < count) rows.push_back(&factory.Instantiate(parent, true));
  // Rows are never removed here, only hidden: with 8 rows made and a count of 5, rows 0 to 4 show
  // and 5 to 7 hide. The returned vector can therefore be longer than the list, and callers must
  // go by their own count.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->GetNode().SetActive(i < count);
  return rows;
}

// The kinds not chosen keep a hint of their colour.
constexpr float K_unchosenKindGreyscale = 0.65f;

}  // namespace

SocialHubPanelController::SocialHubPanelController(ViewMaker<SocialHubView> createView, All<ISocialHubTab> tabs)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), tabs_(std::move(tabs)) {
  // Each command sets the return flag anew, so an opening that does not ask for the map also
  // cancels the wish of an earlier one.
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
  // The value that the tabs already hold is skipped, so attaching does not itself show a tab and
  // start its requests; the first showing comes from the command.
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
  // The exchange clears the flag as it reads it, so one command leads back to the map at most
  // once. The base class handles the closing first, and the map is asked for after it.
  if (std::exchange(shouldReturnToMap_, false)) Publish(OpenMapCommand{.MapFocus = MapFocus::EventBadges});
}

ProfileTabController::ProfileTabController(PlayerDataService& player, ProfileFigures& figures,
                                           IPlayerAvatarProvider& avatar, ICosmeticPersistence& cosmetics,
                                           IStatisticsPersistence& statistics, PlayerFaces& faces, IEventBus& bus)
    : player_(player),
      figures_(figures),
      avatar_(avatar),
      cosmetics_(cosmetics),
      statistics_(statistics),
      faces_(faces),
      bus_(bus) {}

void ProfileTabController::Attach(SocialHubView& view, IDisposer& owner) {
  // Reads both values itself instead of taking the changed one, because the avatar is drawn from
  // the picture and the name together and either can change alone. It is copied into the
  // subscriptions, as the local is gone once Attach returns.
  const auto showAvatar = [this, &view] {
    AvatarFace(view.Avatar).Show(avatar_.PlayerAvatar().Value(), player_.PlayerName().Value().value_or(""));
  };
  avatar_.PlayerAvatar().Subscribe(owner, showAvatar);
  player_.PlayerName().Subscribe(owner, [&view, showAvatar](const std::optional<std::string>& name) {
    showAvatar();
    // A name that arrives while the player is typing must not replace the text in the focused
    // field.
    if (TextField::Focused() != &view.NameField) view.NameField.SetText(name.value_or(""));
  });
  view.AvatarButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenAvatarSelectionPanelCommand{}); });
  view.StatisticsPanelButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenStatisticButtonClickedEvent{}); });
  cosmetics_.UnDismissedAvatarNotifications().Subscribe(owner, [&view](const std::vector<int>& newAvatars) {
    SocialHubView::ShowCount(view.AvatarNotification, static_cast<int>(newAvatars.size()));
    SocialHubView::ShowCount(view.TabNotification, static_cast<int>(newAvatars.size()));
  });
  figures_.AttachLocks(view.Figures, owner);
  // The plate depends on the player's last pass and on the running season, so a change of either
  // draws it again.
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

void ProfileTabController::OnShown(SocialHubView& view) {
  // The figures are read once per showing and do not follow changes while the tab stays open; only
  // the taps on their locks are set up in Attach.
  figures_.Show(view);
}

PlayWithFriendsTabController::PlayWithFriendsTabController(FriendsListModel& friends,
                                                           FriendReferralCollectionModel& referrals,
                                                           ITutorialModel& tutorials, const IMineIdentifierData& mines,
                                                           IViewFactory<FriendView>& rows, PlayerFaces& faces,
                                                           SocialConnectBox& socialConnect, IEventBus& bus)
    : friends_(friends),
      referrals_(referrals),
      tutorials_(tutorials),
      mines_(mines),
      rowFactory_(rows),
      faces_(faces),
      socialConnect_(socialConnect),
      bus_(bus) {}

void PlayWithFriendsTabController::Attach(SocialHubView& view, IDisposer& owner) {
  // The rows belong to the view that is ending. Left in rows_, they would be taken again for the
  // next view's list, and the faces' subscriptions would go on drawing into their avatars.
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
  // Fill reads the list and the state together, so both lead to it, in whichever order they
  // change. When both change it runs twice over the same rows.
  friends_.Friends().Subscribe(owner, [this, &view] { Fill(view); });
  friends_.State().Subscribe(owner, [this, &view] { Fill(view); });
  socialConnect_.Attach(view, owner);
}

void PlayWithFriendsTabController::OnShown(SocialHubView& view) {
  socialConnect_.Show(view);
  // Nothing is filled here: what the refresh brings arrives through the two subscriptions made in
  // Attach.
  friends_.Refresh();
}

void PlayWithFriendsTabController::Fill(SocialHubView& view) {
  const FriendsListState state = friends_.State().Value();
  const std::vector<FriendDto>& friends = friends_.Friends().Value();
  const bool connected = state == FriendsListState::Connected;
  view.Offline.SetActive(state == FriendsListState::Offline);
  view.Connecting.SetActive(state == FriendsListState::Connecting);
  // The empty notice needs a settled connection, since an empty list while offline or connecting
  // does not mean that the player has no friends.
  view.NoFriends.SetActive(connected && friends.empty());
  std::vector<FriendView*>& rows = RowsFor(rows_, connected ? friends.size() : 0, rowFactory_, view.FriendsRows);
  // Without a connection the count above is 0, and rows can hold fewer entries than friends. With
  // 5 friends known and no row made yet, rows[0] would already be out of range, so the loop must
  // not start.
  for (std::size_t i = 0; connected && i < friends.size(); ++i) {
    const FriendDto& friendRecord = friends[i];
    FriendView& row = *rows[i];
    row.ProfileName.SetText(TrimmedDisplayName(friendRecord.Name));
    // The number comes with the friend's record and may be one that the mine data does not know;
    // the progress then stays empty and no name is asked for.
    row.Progress.SetText(
        mines_.Find(friendRecord.HighestUnlockedMine) ? mines_.GetMineName(friendRecord.HighestUnlockedMine) : "");
    faces_.Show(row.Avatar, row.NamePlate,
                {.PlayFabId = friendRecord.PlayFabId,
                 .AvatarUrl = friendRecord.AvatarUrl,
                 .Name = TrimmedDisplayName(friendRecord.Name),
                 .LastPurchasedEventSeasonPass = friendRecord.LastPurchasedEventSeasonPass});
  }
}

LeaderboardTabController::LeaderboardTabController(LeaderboardBoards& boards, PlayerDataService& player,
                                                   const PlayerStanding& standing,
                                                   IViewFactory<LeaderboardItemView>& rows, PlayerFaces& faces,
                                                   const ContinentConfig& continents, IEventBus& bus)
    : boards_(boards),
      player_(player),
      standing_(standing),
      rowFactory_(rows),
      faces_(faces),
      continents_(continents),
      bus_(bus) {}

void LeaderboardTabController::Attach(SocialHubView& view, IDisposer& owner) {
  // The player's own row is fixed and apart from the ranked list. It is made once for each view,
  // and the pointer is reset when that view ends.
  playerRow_ = &view.PlayerRow.Add<LeaderboardItemView>();
  view.LeaderboardInfoButton.OnClick().Subscribe(owner, [this] { bus_.Publish(OpenLeaderboardInfoPanelCommand{}); });
  owner.OnDisposal([this] {
    faces_.Forget();
    rows_.clear();
    rowIds_.clear();
    playerRow_ = nullptr;
    // A request still under way holds a reference to this view in its callback, so it has to end
    // with the view.
    boards_.Cancel();
  });
  SetUpKinds(view, owner);
  view.Kinds.Selected().SkipLatestValueOnSubscribe().Subscribe(owner, [this, &view] { Fill(view); });
  boards_.FakeFriendsChanged().Subscribe(owner, [this, &view] { Fill(view); });
}

// A continent that the game does not offer has no board to choose; the kinds not chosen are greyed.
void LeaderboardTabController::SetUpKinds(SocialHubView& view, IDisposer& owner) const {
  const std::vector<LeaderboardType>& kinds = AllLeaderboardTypes();
  for (std::size_t index = 0; index < kinds.size(); ++index) {
    // Tabs and kinds are matched by position alone: child 0 belongs to the first of
    // AllLeaderboardTypes, child 1 to the second. A change to the order in one place needs the
    // same change in the other.
    Node& tab = view.Kinds.GetNode().ChildAt(static_cast<int>(index));
    // Kinds without a continent of their own keep their tab as the view has it.
    if (const std::optional<ContinentType> continent = ContinentOf(kinds[index])) {
      tab.SetActive(continents_.IsContinentEnabled(*continent));
    }
    Node* iconNode = tab.Find("Icon");
    Image* found = iconNode ? iconNode->Get<Image>() : nullptr;
    if (!found) throw ContentError("views/social/kind_tab.xml", 0, "the tab of a kind has no image Icon");
    Image& icon = *found;
    // This subscription takes the present value too, so the icons are right from the start. With
    // index 2 selected, icon 2 gets 0 and the others 0.65.
    view.Kinds.Selected().Subscribe(owner, [&icon, index](int selected) {
      icon.SetGreyscaleAmount(selected == static_cast<int>(index) ? 0.f : K_unchosenKindGreyscale);
    });
  }
}

void LeaderboardTabController::OnShown(SocialHubView& view) {
  // The boards of the last answer are shown at once while the new request is under way; its
  // callback fills the list again.
  Request(view);
  Fill(view);
}

void LeaderboardTabController::Request(SocialHubView& view) {
  // Ends the request of an earlier showing first, so that its callback cannot change the notices
  // set below.
  boards_.Cancel();
  view.LeaderboardOffline.SetActive(false);
  view.LeaderboardConnecting.SetActive(false);
  if (!boards_.Online()) {
    // The notices stand in for missing boards only. Once an answer has come, a later showing
    // without a connection keeps the old rankings and says nothing, and the same goes for the
    // connecting notice.
    view.LeaderboardOffline.SetActive(!boards_.HasBoards());
    return;
  }
  view.LeaderboardConnecting.SetActive(!boards_.HasBoards());
  boards_.Request([this, &view] {
    view.LeaderboardConnecting.SetActive(false);
    // The callback runs after a failure as well as after an answer. Boards are missing here only
    // if no request has succeeded so far, and then the offline notice takes the place of the
    // connecting one.
    view.LeaderboardOffline.SetActive(!boards_.HasBoards());
    Fill(view);
  });
}

void LeaderboardTabController::Fill(SocialHubView& view) {
  // The selection is brought into the range of the kinds before it is used as an index: with eight
  // kinds, -1 becomes 0 and 8 becomes 7.
  const LeaderboardType kind = AllLeaderboardTypes().at(static_cast<std::size_t>(
      std::clamp(view.Kinds.Selected().Value(), 0, static_cast<int>(AllLeaderboardTypes().size()) - 1)));
  // The text's key is built from the enumerator's name, so renaming a LeaderboardType also changes
  // the key that is looked up.
  view.KindHeader.SetText(ScriptLocalization::Get("SocialHubLeaderboard" + EnumName(kind)));
  std::vector<LeaderboardEntry> entries = boards_.Entries(kind);
  // The player's entry is made from the game's present state at each filling and ranked with the
  // friends, so it can be newer than the figures the boards hold for them.
  entries.insert(entries.begin(), standing_.Entry(player_.PlayerName().Value().value_or("")));
  const std::vector<LeaderboardEntry> ranked = RankEntries(entries, kind);
  // An answer without a single friend still counts as boards, and the player is then ranked alone.
  // With neither an answer nor fake friends, the player's row hides too.
  const bool shown = boards_.AnyFriends();
  // Taken before RowsFor adds rows, so that only new rows get a tap handler. Going from 5 rows to
  // 8 subscribes rows 5, 6 and 7; doing it for all would make one tap on an older row publish
  // twice.
  const std::size_t made = rows_.size();
  std::vector<LeaderboardItemView*>& rows = RowsFor(rows_, shown ? ranked.size() : 0, rowFactory_, view.RankRows);
  for (std::size_t i = made; i < rows.size(); ++i) {
    // The handler keeps the row's index, not an id, because the same row shows other players after
    // the next filling; Tapped looks up the id of the moment.
    rows[i]->RowButton.OnClick().Subscribe(*rows[i], [this, i] { Tapped(i); });
  }
  // Every row is emptied first, hidden ones included, so no id of an earlier filling is left
  // behind. The player's row stays empty, and a tap on it opens nothing.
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
  // The fixed row repeats the player's place from the ranked list, with the same rank, name and
  // value.
  if (shown && player != ranked.end() && playerRow_) fillRow(*playerRow_, *player);
}

void LeaderboardTabController::Tapped(std::size_t row) {
  if (row < rowIds_.size() && !rowIds_[row].empty()) bus_.Publish(OpenFriendProfileCommand{.PlayFabId = rowIds_[row]});
}

FriendProfilePanelController::FriendProfilePanelController(ViewMaker<FriendProfileView> createView,
                                                           const LeaderboardBoards& leaderboards,
                                                           const IMineIdentifierData& mines,
                                                           const ContinentConfig& continents,
                                                           IFriendAvatarProvider& avatars, const PlayerFaces& faces)
    : LegacyLazyPanelController(std::move(createView)),
      mines_(mines),
      continents_(continents),
      avatars_(avatars),
      faces_(faces) {
  // The picture's subscription outlives the handler that makes it, so it sits in a member that is
  // tied to the controller's own end.
  Disposer().Add(Disposable::Of(avatar_));
  Subscribe<OpenFriendProfileCommand>([this, &leaderboards](const OpenFriendProfileCommand& command) {
    // The pointer leads into the boards' own storage, which the next answer replaces, so it is
    // used within this handler and not kept. For an id that is not found the panel stays as it is.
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
  // Ends the subscription for the friend shown before, whose late picture would otherwise appear
  // on this profile.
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
  // The record has no word on whether a figure is unlocked, so 0 stands for not reached: 0 stars
  // give no value and show the lock, 12 stars give 12.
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
    // The place in IdleCash is the continent's enum number, the same rule by which
    // PlayerStanding::Entry fills it.
    const auto type = static_cast<ContinentType>(continent);
    const double perSecond = entry.IdleCash[continent];
    // A continent that is not offered gets no value. One that is offered shows its number, greyed
    // when the friend earns nothing there.
    figures.SetIdleCash(type, continents_.IsContinentEnabled(type) ? std::optional(perSecond) : std::nullopt,
                        perSecond <= 0);
  }
}

std::string LeaderboardTabController::DisplayedValue(const LeaderboardEntry& entry, LeaderboardType kind) {
  // Stars and badge values are plain whole numbers, so 37.0 becomes "37". The remaining kinds are
  // rates, and show a shortened number followed by a slash and the localized "sec".
  if (kind == LeaderboardType::MainlandStars || kind == LeaderboardType::CombinedBadgesValue) {
    return std::to_string(static_cast<long long>(entry.Value(kind)));
  }
  return NumberFormatter::MinifyFormat(entry.Value(kind)) + "/" + ScriptLocalization::Get("sec");
}

}  // namespace lw
