#pragma once

#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/property.h"
#include "features/social/friends.h"
#include "ui/friends/friends_progress.h"

namespace lw {

class IConnectionProvider;
struct PlayWithFriendsSavegame;

LW_ENUM(FriendsListState, Offline, Connecting, Connected);

// The player's friends for the run: asked for again at each opening of the friends, counted in the savegame. An
// unchanged list keeps the one that came before (savegame level).
class FriendsListModel final {
 public:
  static constexpr double K_timeoutSeconds = 10;

  LW_INJECT(FriendsListModel(IPlayWithFriendsBackend& backend, const IConnectionProvider& connection,
                             PlayWithFriendsSavegame& record, IDisposer& disposer));

  ReadOnlyProperty<std::vector<FriendDto>> Friends() const { return friends_; }
  ReadOnlyProperty<FriendsListState> State() const { return state_; }
  void Refresh();

 private:
  void Take(const std::vector<FriendDto>& friends);

  IPlayWithFriendsBackend& backend_;
  const IConnectionProvider& connection_;
  PlayWithFriendsSavegame& record_;
  CompositeDisposable request_;
  ReactiveProperty<std::vector<FriendDto>> friends_;
  ReactiveProperty<FriendsListState> state_{FriendsListState::Offline};
  bool hasList_ = false;
};

// The friends as their markers on the map and the mainland show them. The first markers of a run ask the server,
// unless the friends tab has done so already (savegame level).
class FriendsProgressService final : public Implements<IFriendsProgress> {
 public:
  LW_INJECT(FriendsProgressService(FriendsListModel& friends, IDisposer& disposer));

  ReadOnlyProperty<std::vector<FriendProgress>> Friends() override;

 private:
  FriendsListModel& friends_;
  ReactiveProperty<std::vector<FriendProgress>> progress_;
  bool asked_ = false;
};

}  // namespace lw
