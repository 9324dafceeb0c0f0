/*
 * Keeps the friends list of the run with its connection state, and derives from it the shorter
 * records the markers show. Refresh asks the backend, Take stores an answer, and the progress
 * service rebuilds its records whenever the list is set.
 */
#include "features/social/friends_list.h"

#include <utility>

#include "backend/connections/connectivity.h"
#include "engine/reactive/timers.h"
#include "savegame/model/social_records.h"

namespace lw {

FriendsListModel::FriendsListModel(IPlayWithFriendsBackend& backend, const IConnectionProvider& connection,
                                   PlayWithFriendsSavegame& record, IDisposer& disposer)
    : backend_(backend), connection_(connection), record_(record) {
  disposer.Add(Disposable::Of(request_));
  // A new game asks for the whole list.
  backend_.ClearStateHash();
}

void FriendsListModel::Refresh() {
  // Ends the call and the timer of an earlier refresh, so that neither can change the state of
  // this one.
  request_.Clear();
  if (!connection_.IsConnected().Value()) {
    state_.Set(hasList_ ? FriendsListState::Connected : FriendsListState::Offline);
    return;
  }
  if (!hasList_) state_.Set(FriendsListState::Connecting);
  // An unchanged list ends the call without one: the list of before stands. A call that fails or never ends leaves
  // the player offline unless a list came before.
  const auto settle = [this] { state_.Set(hasList_ ? FriendsListState::Connected : FriendsListState::Offline); };
  backend_.GetFriendsList().Subscribe(
      request_, [this](const std::vector<FriendDto>& friends) { Take(friends); },
      [settle](const Failure&) { settle(); }, settle);
  // An answer does not stop this timer; when it fires later, settle only sets again the state that
  // the answer led to.
  After(request_, K_timeoutSeconds, [this, settle] {
    request_.Clear();
    settle();
  });
}

// The list is set before the state, so whoever reacts to Connected already finds the new friends.
void FriendsListModel::Take(const std::vector<FriendDto>& friends) {
  hasList_ = true;
  record_.AmountOfFriends = static_cast<int>(friends.size());
  friends_.Set(friends);
  state_.Set(FriendsListState::Connected);
}

FriendsProgressService::FriendsProgressService(FriendsListModel& friends, IDisposer& disposer) : friends_(friends) {
  friends.Friends().Subscribe(disposer, [this](const std::vector<FriendDto>& list) {
    std::vector<FriendProgress> progress;
    progress.reserve(list.size());
    for (const FriendDto& dto : list) {
      progress.push_back({.PlayFabId = dto.PlayFabId,
                          .Name = dto.Name,
                          .AvatarUrl = dto.AvatarUrl,
                          .HighestUnlockedMine = dto.HighestUnlockedMine,
                          .MainlandStars = dto.MainlandStars});
    }
    progress_.Set(std::move(progress));
  });
}

ReadOnlyProperty<std::vector<FriendProgress>> FriendsProgressService::Friends() {
  // The exchange comes first, so the first call uses up the one request even when the list is
  // there already. The returned property may still be empty and fills once an answer comes.
  if (!std::exchange(asked_, true) && friends_.State().Value() != FriendsListState::Connected) friends_.Refresh();
  return progress_;
}

}  // namespace lw
