/*
 * Plays a social network for one local player, with sign-in, sign-out, a token that runs out and
 * one graph query, whose answers come after a delay. The name and the token are read from a file
 * while the object is built, and LogIn and LogOut change the token through Keep. Later checks see
 * the token through CurrentAccessToken, which applies the Expired mode, so HasExpired, Accepts and
 * the graph's answer agree about it. loggedIn_ tells whether a token is held, not whether it is
 * still valid.
 */
#include "standins/social_network.h"

#include <optional>

#include "engine/clock/clock.h"
#include "engine/json/fields.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart_text.h"
#include "engine/reactive/timers.h"
#include "framework/lifetime/disposer.h"
#include "standins/network.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The file as it holds the player: the name, and the sign-in, kept as they stand until they prove to be those.
struct StoredSignIn {
  Json Name;
  // Empty when the file has no such member, as after a sign-out, which Read must tell from a
  // sign-in that was damaged.
  std::optional<Json> Token;
  LW_FIELDS(Name, Token)
};

// The ticks of the sign-in set tokens apart: one made at a later tick has another text, and
// Accepts then refuses the earlier one.
std::string NewToken(DateTime now) {
  return "local-token-" + std::to_string(now.Ticks);
}

// All or nothing: the three texts must be present and not empty, and the expiry must parse, else
// there is no token.
std::optional<SocialNetworkAccessToken> TokenOf(const Json& token) {
  if (!token.IsObject()) return std::nullopt;
  const Json* text = token.Find("Token");
  const Json* user = token.Find("UserId");
  const Json* expiry = token.Find("Expires");
  const auto isText = [](const Json* value) { return value && value->IsString() && !value->AsString().empty(); };
  if (!isText(text) || !isText(user) || !isText(expiry)) return std::nullopt;
  // Damage anywhere in it may have shifted what its members say.
  for (const auto& [key, member] : token.Members()) {
    if (UnreadableReason(member)) return std::nullopt;
  }
  const std::optional<DateTime> expires = DateTime::ParseIso(expiry->AsString());
  if (!expires) return std::nullopt;
  return SocialNetworkAccessToken{.Token = text->AsString(), .UserId = user->AsString(), .ExpirationTime = *expires};
}

}  // namespace

// Read() uses file_ and logger_, so both must be built before stored_. Members are built in the
// order of their declaration in the class, not in the order of this list.
StandInSocialNetwork::StandInSocialNetwork(StandInNetwork& network, ILogger& logger, IDisposer& disposer)
    : network_(network),
      disposer_(disposer),
      logger_(logger),
      file_("standin_social.json", "The stand-in social network's file", logger),
      stored_(Read()) {
  // A token from an earlier run counts as signed in even if it has run out; its expiry is judged
  // when it is used.
  loggedIn_.Set(stored_.Token.has_value());
}

StandInSocialMode StandInSocialNetwork::Mode() const {
  return ParseEnum<StandInSocialMode>(mode_.Get()).value_or(StandInSocialMode::Working);
}

void StandInSocialNetwork::Init(Action done) {
  Post(disposer_, [this, done] {
    // Set before the callback, so that done already finds the network initialized.
    initialized_ = true;
    done();
  });
}

// The answer is fixed at the call and only its delivery waits. The promise is resolved even for a
// failed graph request, whose failure stands in the result's Error.
template <class T>
Promise<T> StandInSocialNetwork::Later(T answer) {
  return Promise<T>::Create([this, answer](const auto& promise) {
    After(disposer_, AnswerSeconds, [promise, answer] { promise.Resolve(answer); });
  });
}

Promise<SocialNetworkAccessToken> StandInSocialNetwork::LogIn() {
  // Reachability is checked once, at the start, so a cut during the wait does not stop a sign-in
  // under way. The refusal takes as long as a success would.
  if (!network_.CheckIfReachable()) {
    return Promise<SocialNetworkAccessToken>::Create([this](const auto& promise) {
      After(disposer_, AnswerSeconds,
            [promise] { promise.Reject(InvalidOperationError("The social network cannot be reached")); });
    });
  }
  // The token is made before the wait, so its TokenDays count from the request and not from the
  // answer.
  const DateTime now = Clock::UtcNow();
  const SocialNetworkAccessToken token{
      .Token = NewToken(now), .UserId = UserId, .ExpirationTime = now.AddDays(TokenDays)};
  return Promise<SocialNetworkAccessToken>::Create([this, token](const auto& promise) {
    After(disposer_, AnswerSeconds, [this, promise, token] {
      // Written before anything is announced: if the file cannot take the token, the promise is
      // rejected and loggedIn_ stays as it was.
      if (!Keep([&token](Stored& stored) { stored.Token = token; })) {
        return promise.Reject(InvalidOperationError("The social network could not keep the sign-in"));
      }
      // A run-out token is mended by the next sign-in.
      if (Mode() == StandInSocialMode::Expired) SetMode(StandInSocialMode::Working);
      // Set before the promise resolves, so whoever waits for the token already finds the player
      // logged in.
      loggedIn_.Set(true);
      promise.Resolve(token);
    });
  });
}

void StandInSocialNetwork::LogOut() {
  // A sign-out that cannot be written does not happen: loggedIn_ is left alone, in step with the
  // token that the file still holds.
  if (!Keep([](Stored& stored) { stored.Token.reset(); })) return;
  loggedIn_.Set(false);
}

std::optional<SocialNetworkAccessToken> StandInSocialNetwork::CurrentAccessToken() const {
  std::optional<SocialNetworkAccessToken> token = stored_.Token;
  // Only the copy is dated back by a day. The stored token keeps its real expiry, which counts
  // again once the mode is changed.
  if (token && Mode() == StandInSocialMode::Expired) token->ExpirationTime = Clock::UtcNow().AddDays(-1);
  return token;
}

// Speaks only of the token held now. For any other text both this and Accepts are false, so false
// here does not mean that a token is valid.
bool StandInSocialNetwork::HasExpired(const std::string& token) const {
  const std::optional<SocialNetworkAccessToken> held = CurrentAccessToken();
  return held && held->Token == token && held->IsExpired(Clock::UtcNow());
}

bool StandInSocialNetwork::Accepts(const std::string& token) const {
  const std::optional<SocialNetworkAccessToken> held = CurrentAccessToken();
  return held && held->Token == token && !held->IsExpired(Clock::UtcNow());
}

Promise<SocialNetworkGraphResult> StandInSocialNetwork::GraphRequest(const std::string& query) {
  // Unlike LogIn, an unreachable network does not reject: it resolves with an Error.
  if (!network_.CheckIfReachable()) return Later(SocialNetworkGraphResult{.Error = "The network is unreachable"});
  return Later(Answer(query));
}

// The first check that fails names the error: mode, token, expiry, then the query, which must
// match the one known text exactly.
SocialNetworkGraphResult StandInSocialNetwork::Answer(const std::string& query) const {
  if (Mode() == StandInSocialMode::GraphError) return {.Error = "The stand-in graph failed on purpose"};
  const std::optional<SocialNetworkAccessToken> token = CurrentAccessToken();
  if (!token) return {.Error = "An access token is required"};
  if (token->IsExpired(Clock::UtcNow())) return {.Error = "The access token has expired"};
  if (query != "/me?fields=name") return {.Error = "Unknown path: " + query};
  const std::string name = stored_.Name.empty() ? DefaultName : stored_.Name;
  return {.RawResult = Json::Object({{"name", name}, {"id", token->UserId}}).ToString()};
}

// A damaged file keeps what reads of it: the player's name alone, or the sign-in too. A sign-in of which a part does
// not read is no sign-in, and the player signs in again. A file of which neither reads is set aside.
StandInSocialNetwork::Stored StandInSocialNetwork::Read() const {
  Stored stored;
  ApartReading<StoredSignIn> reading(ShapeOf<StoredSignIn>(), {});
  file_.ReadApartInto(ShapeOf<StoredSignIn>(), reading.Filler(), [this, &reading, &stored](const JsonApart&) {
    if (!reading.ReadAnObject()) throw JsonError("expected an object", 1);
    // Damage in place of either is told of by its kind; a sign-in in whose place it stands is none.
    bool tokenLost = false;
    // Damage at "/Token" may leave the member empty, just as a sign-out does; this flag tells the
    // two apart.
    reading.TellMisses([&tokenLost](const std::string& path, const std::string&) { tokenLost |= path == "/Token"; });
    const StoredSignIn& file = reading.Value();
    if (file.Name.IsString()) stored.Name = file.Name.AsString();
    // No token and no damage in its place is a player who is signed out, which is a good file even
    // without a name.
    if (!file.Token && !tokenLost) return;
    if (file.Token) stored.Token = TokenOf(*file.Token);
    if (stored.Token) return;
    // With a name read, the file is kept and only the sign-in is lost. The name must therefore be
    // taken before this check.
    if (stored.Name.empty()) throw JsonError("expected a sign-in of a token, a user and an expiry time", 1);
    logger_.Warning("The stand-in social network's sign-in does not read; the player signs in again");
  });
  return stored;
}

// Returns whether the change was written, on which LogIn and LogOut rely before they touch
// loggedIn_.
bool StandInSocialNetwork::Keep(const Callback<void(Stored&)>& change) {
  return file_.Change(stored_, change, [](const Stored& stored) {
    Json file = Json::Object({{"Name", stored.Name}});
    // Without a token the member is left out and not written as null, so that Read finds a
    // sign-out and not a broken sign-in. The expiry is written with ToIso because TokenOf reads it
    // with ParseIso.
    if (stored.Token) {
      file.Set("Token", Json::Object({{"Token", stored.Token->Token},
                                      {"UserId", stored.Token->UserId},
                                      {"Expires", stored.Token->ExpirationTime.ToIso()}}));
    }
    return file.ToString();
  });
}

}  // namespace lw
