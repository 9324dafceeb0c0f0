#pragma once

namespace lw {

class StandInBackend;
class StandInServerState;

// Friends, leaderboards and referrals: "getFriendsList", "addFriend", "getLeaderboards" and "setReferrer", and the
// initial state's "FriendReferrals".
//
// The schedule's part "Social" is the world that every player sees: {"Friends": [records as the server sends them],
// "ReferredFriends": n}; it ships empty. The state's part "Social" keeps per player the friends added by id
// ("Added") and the referrer told ("Referrer"); a player named as a referrer by another counts that one as referred.
// A friend added by id carries the name of its profile. The leaderboards rank the same friends for every kind.
void HandleSocialCalls(StandInBackend& backend, StandInServerState& serverState);

}  // namespace lw
