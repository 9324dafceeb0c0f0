// libFuzzer's entry for the stand-in server's own files, in a data folder of the run's own: the text is the state file
// as a start finds it, read with the calls of a game's start (a device's login, one that makes an account, and the
// state that follows), then the staged schedule kept in a file of its own, with the same calls, and the player's
// network settings, as a start chooses its server; then the analytics' cache of events not yet sent, read and handed
// out whole, and the device's list of the bundles it downloaded. Each reads what it can and serves; then the store's
// ledger and the list of granted purchases beside the savegame, each as a start reads it; then the coupon ledger, with
// the requests that a start and a redeem make; and last the messages waiting to be handed and the list of those
// handed, read as two levels of a run look for messages. A crash, a hang or an exception out of a reader is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/data_platform/event_cache.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/connections/request_ids.h"
#include "backend/connections/session_ticket.h"
#include "engine/core/console.h"
#include "engine/core/disposable.h"
#include "engine/core/frame_loop.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/platform/backend_address.h"
#include "run_folder.h"
#include "shop/granted_purchases.h"
#include "standins/backend/account.h"
#include "standins/backend/bundles.h"
#include "standins/backend/events.h"
#include "standins/backend/expeditions.h"
#include "standins/backend/key_forge.h"
#include "standins/backend/lucky_games.h"
#include "standins/backend/player_data.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/coupons.h"
#include "standins/messaging.h"
#include "standins/network.h"
#include "standins/store.h"
#include "support/message_offers.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

struct Unheard final : ILogger {
  void Log(LogLevel, const std::string&, const std::exception*) override {}
  bool LogEnabled(LogLevel) const override { return false; }
};

HttpRequest Call(const std::string& function, const std::string& player, Json argument) {
  return {.Method = "POST",
          .Url = std::string(StandInBackend::Url) + "/" + function,
          .Body = Json::Object({{"Player", player}, {"Revision", 497}, {"Argument", std::move(argument)}}).ToString()};
}

// The player that a login's answer names, or none.
std::string LoggedIn(const std::optional<HttpResponse>& answer) {
  if (!answer || answer->Status != 200) return {};
  const Json body = Json::Parse(answer->Body);
  const Json* result = body.IsObject() ? body.Find("Result") : nullptr;
  const Json* player = result && result->IsObject() ? result->Find("PlayerId") : nullptr;
  return player && player->IsString() ? player->AsString() : std::string();
}

// What a start asks of the stand-in once logged in as `player`.
void AskAsAStartDoes(StandInBackend& server, const std::string& player) {
  if (player.empty()) return;
  for (const char* function : {"getInitialState", "getPlayerProfile", "getFriendsList", "getActiveEvent",
                               "getEventSeasons", "getTimeLimitedOffers", "getCloudSavegame"}) {
    HttpRequest ask = Call(function, player, Json::Object());
    ask.Headers[SessionTicketHeader] = server.OpenSession(player);
    server.Answer(ask);
  }
}

// A start against the stand-in as the data folder holds it: the calls of a known device's login, and of a new
// account's, each with what it asks next.
void PlayAStart() {
  StandInNetwork network;
  Unheard logger;
  StandInBackend server(network, logger);
  AddAccountHandlers(server);
  HandlePlayerDataCalls(server);
  StandInServerState serverState(server);
  HandleBundleCalls(server, serverState);
  HandleEventCalls(server, serverState);
  HandleEventSeasonCalls(server, serverState);
  HandleKeyForgeCalls(server, serverState);
  HandleLuckyGameCalls(server, serverState);
  HandleExpeditionCalls(server, {});
  // A device that the file may know, and one that it cannot.
  AskAsAStartDoes(
      server,
      LoggedIn(server.Answer(Call("loginWithDevice", "", Json::Object({{"DeviceId", "phone-1"}, {"Create", false}})))));
  AskAsAStartDoes(
      server,
      LoggedIn(server.Answer(Call("loginWithDevice", "", Json::Object({{"DeviceId", "fuzz-new"}, {"Create", true}})))));
}

void ReadStateFile(const std::string& folder, std::string_view text) {
  files::Replace(folder + "/" + StandInBackend::StateFile, text, files::Outlasting::Kill);
  PlayAStart();
}

// The same text as a staged schedule kept in a file of its own, which the state's file says.
void ReadScheduleFile(const std::string& folder, std::string_view text) {
  files::Replace(folder + "/" + StandInBackend::StateFile, R"({"State": {}, "ScheduleApart": true})",
                 files::Outlasting::Kill);
  files::Replace(folder + "/" + StandInBackend::ScheduleFile, text, files::Outlasting::Kill);
  PlayAStart();
}

// The same text as the player's network settings, as a start chooses its server.
void ReadNetworkSettings(std::string_view text) {
  const std::string path = UserNetworkSettingsPath();
  files::CreateFolder(std::filesystem::path(path).parent_path().string());
  files::Replace(path, text, files::Outlasting::Kill);
  (void)ChosenBackendEndpoint("", "https://fuzz.invalid");
}

void ReadEventCache(const std::string& folder, std::string_view text) {
  const std::string path = folder + "/event_cache.jsonl";
  files::Replace(path, text, files::Outlasting::Kill);
  Unheard logger;
  CompositeDisposable owner;
  EventCache cache(path, 1000, logger, owner);
  while (cache.TakeNext()) {
  }
  // As the game ends: the cache writes what it changed.
  owner.Dispose();
}

void ReadBundleCache(const std::string& folder, std::string_view text) {
  const std::string path = folder + "/" + AssetBundleDownloadCache::FileName;
  files::Replace(path, text, files::Outlasting::Kill);
  Unheard logger;
  static_cast<void>(AssetBundleDownloadCache(path, logger).GetCache());
}

// The purchases' files: the store's ledger, then the same text as the list of granted purchases.
void ReadPurchaseFiles(const std::string& folder, std::string_view text) {
  files::Replace(StandInStore::LedgerPath(), text, files::Outlasting::Kill);
  StandInNetwork network;
  Unheard logger;
  {
    CompositeDisposable owner;
    const StandInStoreConfig config;
    StandInStore store(config, network, logger, owner);
    (void)store.UnfinishedTransactions();
    owner.Dispose();
  }
  const std::string granted = folder + "/granted_purchases.json";
  files::Replace(granted, text, files::Outlasting::Kill);
  (void)GrantedPurchases(logger, granted).Holds("fuzz");
}

void RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) FrameLoop::Step(1.0 / 60);
}

// The coupon ledger, asked for the codes taken, a redeem of the code and a grant held, as a start and a redeem ask.
void ReadCouponLedger(std::string_view text) {
  files::Replace(Platform::Get().DataDir + "/standin_coupons.json", text, files::Outlasting::Kill);
  StandInNetwork network;
  Unheard logger;
  CompositeDisposable owner;
  StandInCouponService coupons(network, logger);
  const auto ask = [&](const char* url, const std::string& body) {
    HttpRequest request{.Method = "POST", .Url = url, .Body = body};
    request.Headers.Set(RequestIdHeader, "fuzz-request");
    coupons.Send(owner, request, [](const HttpResponse&) {});
  };
  ask(StandInCouponService::TakenUrl, "{}");
  ask(StandInCouponService::Url, Json::Object({{"token", StandInCouponService::Code}}).ToString());
  ask(StandInCouponService::PaidUrl, Json::Object({{"request", "fuzz-request"}}).ToString());
  RunFrames(40);
  owner.Dispose();
}

// The messages waiting to be handed, then the same text as the list of those handed.
void ReadMessageFiles(const std::string& folder, std::string_view text) {
  const std::string waiting = folder + "/stand_in_messages.json";
  const std::string handed = folder + "/stand_in_messages_handed.json";
  for (const std::string& file : {waiting, handed}) {
    files::Replace(file, text, files::Outlasting::Kill);
    MessageOffers offers;
    ReactiveEventBus bus;
    Unheard logger;
    CompositeDisposable run;
    StandInMessaging messaging(offers, bus, logger, run);
    for (int level = 0; level < 2; ++level) {
      bus.Publish<GameSceneInitializedEvent>();
      RunFrames(2);
    }
    run.Dispose();
  }
}

}  // namespace
}  // namespace lw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lw::RunFolder folder;
  static const bool quiet =
      (lw::Console::SetTerminalLevel(lw::LogLevel::None), lw::Platform::Get().DataDir = folder.Path(),
       setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lw::ReadStateFile(folder.Path(), text);
  lw::ReadScheduleFile(folder.Path(), text);
  lw::ReadNetworkSettings(text);
  lw::ReadEventCache(folder.Path(), text);
  lw::ReadBundleCache(folder.Path(), text);
  lw::ReadPurchaseFiles(folder.Path(), text);
  lw::ReadCouponLedger(text);
  lw::ReadMessageFiles(folder.Path(), text);
  folder.Empty();
  return 0;
}
