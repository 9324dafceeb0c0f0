#pragma once

namespace lw {

class StandInBackend;
class StandInServerState;
class StandInSocialNetwork;

// Friends, leaderboards and referrals: "getFriendsList", "addFriend", "getLeaderboards" and "setReferrer", and the
// initial state's "FriendReferrals".
//
// The schedule's part "Social" is the world that every player sees: {"Friends": [records as the server sends them],
// "ReferredFriends": n, "Hostile": {...}}; it ships empty. The state's part "Social" keeps per player the friends added
// by id
// ("Added") and the referrer told ("Referrer"); a player named as a referrer by another counts that one as referred.
// A friend added by id carries the name of its profile. The leaderboards rank the same friends for every kind.
//
// "linkSocialNetwork" {AccessToken, UserId} links the player's sign-in to the social network, which must accept the
// token; the state keeps it as "SocialToken". While the network holds that sign-in run out, the friends' calls are
// refused with 401 "SocialNetworkTokenExpired", until a fresh token is linked.
void HandleSocialCalls(StandInBackend& backend, StandInServerState& serverState, const StandInSocialNetwork& network);

}  // namespace lw
