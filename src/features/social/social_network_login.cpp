/*
 * Signs the player in to the social network, links that sign-in to the game account and pays the
 * connect bonus. The login service fetches a token from the SDK and hands it to the account link
 * that has registered itself with the service. That link makes a pending server call, and the
 * server's answer reaches Settle, which marks the savegame, grants the bonus and saves. The amount
 * travels back through paid_ to whoever waits for the promise. At a start, once the scene is
 * built, the account link mends old records and then takes up calls left without an answer.
 */
#include "features/social/social_network_login.h"

#include "backend/connections/login.h"
#include "engine/clock/clock.h"
#include "engine/json/read_text.h"
#include "features/social/connect_bonus.h"
#include "features/social/player_data.h"
#include "features/social/social_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/tutorial_records.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

LW_ERROR(SocialNetworkLinkError, Error);

namespace {

// What a link's note keeps: the sign-in's id, never its token.
struct LinkNote {
  std::string UserId;
  LW_FIELDS(UserId)
};

}  // namespace

Promise<LinkSocialNetworkResult> SocialNetworkLinkBackend::Link(IDisposer& owner,
                                                                const SocialNetworkAccessToken& token) {
  const LinkSocialNetworkRequest request{.AccessToken = token.Token, .UserId = token.UserId};
  // The renewal is off because it would lead back here: during a sign-in RenewSocialToken gets
  // running_, the very promise that waits for this call, and neither would settle.
  return GetRequest<LinkSocialNetworkResult>(owner, SocialNetworkAccountLink::Call, request,
                                             {.RenewsExpiredSocialToken = false});
}

// The name is asked for after the link has succeeded, and the promise does not wait for it. A
// renewal goes through the same sign-in but leaves the name alone.
Promise<int> SocialNetworkLoginService::Connect() {
  return SignInAndLink().ThenSelect(disposer_, [this](int paid) {
    OnFacebookLoggedIn(true);
    return paid;
  });
}

Promise<> SocialNetworkLoginService::RenewSocialToken() {
  logger_.Info("The social network's token has run out; the player signs in anew");
  return SignInAndLink().ThenSelect(disposer_, [](int) { return Unit{}; });
}

// The link is asked at once: without the game's server, the sign-in is refused before the network is asked, rather
// than waiting for a login that may never come.
Promise<int> SocialNetworkLoginService::SignInAndLink() {
  // A second caller gets the same promise, and so the same amount or the same failure; no second
  // sign-in window is asked for.
  if (running_) return *running_;
  if (!login_.IsConnectedAndLoggedIn().Value())
    return Promise<int>::Rejected(SocialNetworkLinkError("The game's server cannot be reached"));
  if (!accountLink_) return Promise<int>::Rejected(SocialNetworkLinkError("No savegame is open to keep the link"));
  ongoing_.Set(true);
  const Promise<int> signIn =
      sdk_.LogIn().ThenContinueWith(disposer_, [this](const SocialNetworkAccessToken& token) -> Promise<int> {
        // The pointer is read again here, not captured before the sign-in: the savegame may have
        // closed while the player was signing in, and its link's destructor then set the pointer
        // to null.
        if (!accountLink_) return Promise<int>::Rejected(SocialNetworkLinkError("The savegame closed meanwhile"));
        return accountLink_->Link(token);
      });
  // Stored before the handlers below are attached, as they reset it; stored after them, a promise
  // that had already settled could stay here and be handed to each later caller.
  running_ = signIn;
  signIn.Then(
      disposer_,
      [this] {
        running_.reset();
        ongoing_.Set(false);
      },
      [this](const Failure& failure) {
        // Failure has to clear both as success does, or the next attempt would get this failed
        // promise back.
        running_.reset();
        ongoing_.Set(false);
        logger_.Warning("The sign-in to the social network failed: {0}", failure.Message());
      });
  return signIn;
}

bool SocialNetworkLoginService::IsLinked(const SocialNetworkAccessToken& token) const {
  return accountLink_ && accountLink_->IsLinked(token.UserId);
}

bool SocialNetworkLoginService::LinkAwaitsAnswer() const {
  return accountLink_ && accountLink_->AwaitsAnswer();
}

// Needs a token, its expiry still ahead, and its user id marked in the savegame. NeedsReconnect
// differs in the expiry alone, so with no token, or with that of another user, both are false.
bool SocialNetworkLoginService::IsConnected() const {
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  return token && !token->IsExpired(Clock::UtcNow()) && IsLinked(*token);
}

bool SocialNetworkLoginService::NeedsReconnect() const {
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  return token && token->IsExpired(Clock::UtcNow()) && IsLinked(*token);
}

void SocialNetworkLoginService::OnFacebookLoggedIn(bool loggedIn) {
  if (!loggedIn) return;
  sdk_.GraphRequest("/me?fields=name").Then(disposer_, [this](const SocialNetworkGraphResult& answer) {
    // The request can succeed and still carry an error in its answer, so this is checked before
    // the text is read. An empty name leaves the player's name as it is.
    if (!answer.Error.empty())
      return logger_.Error("The social network did not give the player's name: {0}", answer.Error);
    const std::string name = answer.Text("name");
    if (!name.empty()) player_.UpdateName(name).Handle(disposer_, [] {});
  });
}

SocialNetworkAccountLink::SocialNetworkAccountLink(SocialNetworkLoginService& service,
                                                   SocialNetworkLinkBackend& backend, PendingServerCalls& calls,
                                                   Notifiers& notifiers, SocialConnectBonus& bonus,
                                                   const IFacebookSdk& sdk, ILoginService& login, IPlayerPrefs& prefs,
                                                   ISavegameSaving& saving, IEventBus& bus, ILogger& logger,
                                                   IDisposer& disposer)
    : service_(service),
      backend_(backend),
      calls_(calls),
      notifiers_(notifiers),
      bonus_(bonus),
      sdk_(sdk),
      login_(login),
      prefs_(prefs),
      saving_(saving),
      bus_(bus),
      logger_(logger),
      disposer_(disposer) {
  service_.UseAccountLink(this);
  // Settling saves, which the game allows once its scene is first built.
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer_, [this] {
    // Mending asks whether a link is pending, so it looks before ResumeLinks takes up the notes.
    MendFromAnEarlierVersion();
    ResumeLinks();
  });
}

// The service holds one plain pointer and this sets it to null whoever registered last, so a
// savegame's link must be gone before the next one registers.
SocialNetworkAccountLink::~SocialNetworkAccountLink() {
  service_.UseAccountLink(nullptr);
}

bool SocialNetworkAccountLink::IsLinked(const std::string& userId) const {
  // A savegame without a link holds an empty id; without the first test an empty user id would
  // match it and count as linked.
  return !userId.empty() && notifiers_.FacebookConnect.LinkedUserId == userId;
}

Promise<int> SocialNetworkAccountLink::Link(const SocialNetworkAccessToken& token) {
  // Settle writes the amount here and the selector below reads it; the reset keeps an earlier
  // link's amount out. If Settle grants 50, the promise resolves with 50; if it grants nothing,
  // with 0.
  paid_ = 0;
  return calls_.Make<LinkSocialNetworkResult>(disposer_, Call, ToJsonText(LinkNote{token.UserId}), Steps(token, false))
      .ThenSelect(disposer_, [this, userId = token.UserId](const LinkSocialNetworkResult&) {
        // An answer that says not linked, or that does not read, skips Settle. The id is then
        // still unmarked, and the throw turns the answered call into a rejection.
        if (!IsLinked(userId)) throw SocialNetworkLinkError("The server did not link the social network");
        return paid_;
      });
}

// Only an answer that says so links: an answer that does not read may come from a call that never linked, and a
// player shown the offer again links once more, which the server takes as before.
ServerCallSteps<LinkSocialNetworkResult> SocialNetworkAccountLink::Steps(const SocialNetworkAccessToken& token,
                                                                         bool resumed) {
  // The token is captured by value, since the steps can outlive the caller's reference.
  return {.Ask = [this, token] { return backend_.Link(disposer_, token); },
          .Apply =
              [this, userId = token.UserId, resumed](const std::optional<LinkSocialNetworkResult>& answer) {
                if (answer && answer->Linked) Settle(userId, resumed);
                if (!answer) logger_.Warning("The link to the social network gave an answer that does not read");
              }};
}

// The link and the bonus that it pays go into one save; the device keeps the id only after it.
void SocialNetworkAccountLink::Settle(const std::string& userId, bool resumed) {
  notifiers_.FacebookConnect.LinkedUserId = userId;
  const int paid = bonus_.Grant();
  // After a failed write the mark and the bonus stay in memory for the next save, and the caller
  // still learns the amount. The report, the device's id and the event are left out;
  // MendFromAnEarlierVersion can restore the id at a later start.
  if (!saving_.SaveNow()) {
    logger_.Warning("The savegame could not be written; the link to the social network is kept at the next save");
    paid_ = paid;
    return;
  }
  bonus_.Report(paid);
  prefs_.FacebookUserId.Set(userId);
  paid_ = paid;
  // A resumed link has no caller to show the amount, so the event tells of it; a link that paid 0
  // stays silent.
  if (resumed && paid > 0) bus_.Publish(SocialConnectBonusPaidEvent{paid});
}

void SocialNetworkAccountLink::ResumeLinks() {
  calls_.Resume<LinkSocialNetworkResult>(
      disposer_, Call, [this](const std::string& text) -> std::optional<ServerCallSteps<LinkSocialNetworkResult>> {
        const std::optional<LinkNote> read = ReadNote<LinkNote>(text);
        if (!read) return std::nullopt;
        const LinkNote& note = *read;
        const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
        // The note holds no token, so the current one must belong to the same user: a note for
        // user 7 with a token of user 8 gives no steps, and 8 is not linked in 7's place.
        if (note.UserId.empty() || !token || token->UserId != note.UserId) return std::nullopt;
        return Steps(*token, true);
      });
}

// An earlier version kept the id at the sign-in, before any link: that sign-in is linked again through the server,
// which changes nothing it kept. A save that marked the link but whose id the device lost gives the id back.
void SocialNetworkAccountLink::MendFromAnEarlierVersion() {
  std::string& linked = notifiers_.FacebookConnect.LinkedUserId;
  const std::string kept = prefs_.FacebookUserId.Get();
  if (!linked.empty() && kept.empty()) prefs_.FacebookUserId.Set(linked);
  // With the savegame's mark present there is nothing to link, and with both ids empty nothing to
  // go by. What goes on is an id that the device alone knows, unless a pending call already covers
  // it.
  if (!linked.empty() || kept.empty() || calls_.IsPending(Call)) return;
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  if (!token || token->UserId != kept || token->IsExpired(Clock::UtcNow())) return;
  logger_.Info("The social network's sign-in of an earlier version is linked again");
  // The link waits for the next login to the game's server and keeps its own copy of the token
  // until then.
  login_.DoOnNextLogin(disposer_, [this, token = *token] { return Link(token); }).Handle(disposer_, [] {});
}

}  // namespace lw
