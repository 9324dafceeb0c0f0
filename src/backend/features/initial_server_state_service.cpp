/*
 * Asks the backend for the player's values and publishes the answer field by field. The repeating
 * cycle, a changed backend id and direct calls from outside lead to the same request, which goes
 * out while the player is logged in and the mines are lent. InitialServerStateSavegame lends those
 * mines and takes them back when its level is disposed. An answer passes through Apply, which
 * converts the event, the seasons and the lucky windows, then hands the fields one by one to
 * Republish. A part that can't be converted is logged and left out, so it doesn't cost the player
 * the rest of the answer.
 */
#include "backend/features/initial_server_state_service.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "framework/platform/build_info.h"
#include "savegame/model/mine_records.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/format.h"
#include "utility/timers/server_times.h"

namespace lw {

InitialServerState::InitialServerState(ILoginService& login, IInitialServerStateConnection& connection,
                                       const IBuildInfoProvider& build, IDisposer& disposer, ILogger& logger)
    : login_(login), connection_(connection), build_(build), disposer_(disposer), logger_(logger) {}

void InitialServerState::Initialize() {
  const Observable<bool> savegameAvailable =
      mines_.Select([](const RecordList<MineSavegame>* mines) { return mines != nullptr; });
  // First lets the cycle start once for the run. The timer then goes on through a lost connection
  // or an unloaded savegame, which is why the tick and RequestInitialValues test both conditions
  // again.
  CombineUsingAnd(login_.IsConnectedAndLoggedIn(), savegameAvailable)
      .IfTrue()
      .First()
      .SelectMany([](bool) { return Timer(0, RepeatSeconds); })
      .Subscribe(disposer_, [this] {
        // Set even if this tick finds the player offline. From then on a login with a new id asks
        // by itself, instead of waiting up to 300 seconds for the next tick.
        cycleHasBegun_ = true;
        if (login_.IsConnectedAndLoggedIn().Value()) RequestInitialValues();
      });
  // The id changes before the login counts as complete. The login that begins the cycle is asked for by its first
  // tick, in the next frame; asking for it here too would send the same call twice.
  login_.CurrentBackendId()
      .SkipLatestValueOnSubscribe()
      .Where([](const std::optional<std::string>& id) { return id.has_value(); })
      .SelectMany([this] { return login_.IsConnectedAndLoggedIn().IfTrue().First(); })
      .Subscribe(disposer_, [this] {
        if (cycleHasBegun_) RequestInitialValues();
      });
}

// Looks at the mines alone. Two mines exclude the player whatever their shafts; a single mine
// number 1 does so from 11 corridors on, as 10 is still within the limit. An empty list, or one
// mine with another number, excludes nobody.
bool InitialServerState::ExcludedFromAbTest(const RecordList<MineSavegame>& mines) {
  if (mines.size() > 1) return true;
  for (const auto& mine : mines) {
    if (mine->MineNumber == 1) return static_cast<int>(mine->Tier.Corridors.size()) > ShaftsBeforeExclusion;
  }
  return false;
}

// A trigger without a savegame, or while the player is offline or logged out, asks nothing: the next one will.
void InitialServerState::RequestInitialValues() {
  const RecordList<MineSavegame>* mines = mines_.Value();
  if (!mines || !login_.IsConnectedAndLoggedIn().Value()) return;
  // Worked out anew for each request, so a player who passes the limit during the run is reported
  // as excluded from the next request on. The mines are read here and not kept for the answer,
  // which may arrive after the savegame has gone.
  const InitialStateRequest request{.Platform = EnumName(Platform::Get().Kind),
                                    .ExcludedFromAbTest = ExcludedFromAbTest(*mines),
                                    .Version = build_.Version()};
  connection_.GetInitialState(request).Subscribe(disposer_, [this](const InitializeResult& answer) { Apply(answer); });
}

void InitialServerState::Apply(const InitializeResult& answer) {
  Republish("AbTestGroup", abTestGroup_, answer.AbTestGroup);
  Republish("SegmentedOffers", segmentedOffers_, answer.SegmentedOffers);
  Republish("SegmentedFeatures", segmentedFeatures_, answer.SegmentedFeatures);
  Republish("TimeLimitedOffers", timeLimitedOffers_, answer.TimeLimitedOffers);
  Republish("ItemTickets", itemTickets_, answer.ItemTickets);
  Republish("ActiveEvent", activeEvent_, EventOf(answer.ActiveEvent));
  Republish("EventSeasons", eventSeasons_, SeasonsOf(answer.EventSeasons));
  Republish("AssetBundles", assetBundles_, answer.AssetBundles);
  Republish("AssetBundlesToDownload", assetBundlesToDownload_, answer.AssetBundlesToDownload);
  Republish("ForgingState", forgingState_, answer.ForgingState);
  Republish("VersionBlocking", versionBlocking_, answer.VersionBlocking);
  Republish("Statistics", statistics_, answer.Statistics);
  // A missing record becomes a null pointer and so an empty property; a record with an empty list
  // becomes an empty vector. Readers can tell the two apart.
  Republish("LuckyDraws", luckyDraws_,
            Windows<LuckyDrawData>(answer.LuckyDraws ? &answer.LuckyDraws->LuckyDraws : nullptr, "lucky draws"));
  Republish("LuckyWheels", luckyWheels_,
            Windows<LuckyWheelData>(answer.LuckyWheels ? &answer.LuckyWheels->LuckyWheels : nullptr, "lucky wheels"));
  Republish("FriendReferrals", friendReferrals_, answer.FriendReferrals);
  Republish("FeatureTests", featureTests_, answer.FeatureTests);
  Republish("IsInitialized", isInitialized_, true);
}

template <class Record>
Record InitialServerState::Bounded(Record record, const char* what) const {
  // The record came by value, so the cut changes this copy and leaves the caller's as it was.
  ReadApartMisses cuts;
  CutToBounds(record, cuts);
  for (const std::string& line : cuts.Lines()) logger_.Warning("The {0} left out {1}", what, line);
  return record;
}

// Null means that the answer carried no event, and passes without a log line. A value that can't
// be read as the record is logged and gives the same empty result, so an event published earlier
// is cleared in both cases.
std::optional<GetActiveEventResult> InitialServerState::EventOf(const Json& event) {
  if (event.IsNull()) return std::nullopt;
  try {
    return Bounded(FromJson<GetActiveEventResult>(event), "active event");
  } catch (const std::exception& error) {
    logger_.Log(LogLevel::Warning, "Left out the active event, which is no event record", &error);
    return std::nullopt;
  }
}

// Handled like the event but apart from it: unreadable seasons leave a good event in place, and
// the other way round.
std::optional<GetEventSeasonsResult> InitialServerState::SeasonsOf(const Json& seasons) {
  if (seasons.IsNull()) return std::nullopt;
  try {
    return Bounded(FromJson<GetEventSeasonsResult>(seasons), "event seasons");
  } catch (const std::exception& error) {
    logger_.Log(LogLevel::Warning, "Left out the event seasons, which are no season schedule", &error);
    return std::nullopt;
  }
}

namespace {

// Turns seconds from now into times: at 12:00 UTC, 600 to the start and 4200 to the end give 12:10
// to 13:10. As the clock is read anew for each answer, the same window may shift slightly between
// answers; its Id is what identifies it.
template <class Data, class Dto>
std::optional<Data> WindowOf(const Dto& window) {
  const std::optional<DateTime> start = TimeAfter(Clock::UtcNow(), window.RemainingSecondsToStart);
  const std::optional<DateTime> end = TimeAfter(Clock::UtcNow(), window.RemainingSecondsToEnd);
  if (!start || !end) return std::nullopt;
  return Data{window.Id, *start, *end};
}

}  // namespace

std::optional<LuckyDrawData> InitialServerState::DeserializeLuckyDraw(const LuckyDrawDto& draw) {
  return WindowOf<LuckyDrawData>(draw);
}

std::optional<LuckyWheelData> InitialServerState::DeserializeLuckyWheel(const LuckyWheelDto& wheel) {
  return WindowOf<LuckyWheelData>(wheel);
}

// Keeps the server's order and the first usable window of each id: ids 4, 7, 4 give 4 and 7, and
// the log names 4. The ids are gathered first, so an answer causes at most one line of each kind
// for a list.
template <class Data, class Dto>
std::optional<std::vector<Data>> InitialServerState::Windows(const std::vector<Dto>* windows, const char* what) {
  if (!windows) return std::nullopt;
  std::vector<Data> converted;
  std::string dropped;
  std::string twice;
  const auto add = [](std::string& list, int id) { list += (list.empty() ? "" : ", ") + std::to_string(id); };
  for (const Dto& window : *windows) {
    std::optional<Data> data;
    if constexpr (std::same_as<Data, LuckyDrawData>) {
      data = DeserializeLuckyDraw(window);
    } else {
      data = DeserializeLuckyWheel(window);
    }
    // Tested before the duplicates, and a dropped window never enters the converted list. If the
    // first window 4 is out of range and a second one is fine, the second is kept.
    if (!data) {
      add(dropped, window.Id);
    } else if (std::ranges::any_of(converted, [&](const Data& kept) { return kept.Id == data->Id; })) {
      add(twice, window.Id);
    } else {
      converted.push_back(*data);
    }
  }
  if (!dropped.empty()) logger_.Warning("Left out {0} {1} whose times are out of range", dropped, what);
  if (!twice.empty()) logger_.Warning("Left out the later windows of {0} {1} listed twice", twice, what);
  return converted;
}

InitialServerStateSavegame::InitialServerStateSavegame(InitialServerState& state, const RecordList<MineSavegame>& mines,
                                                       IDisposer& disposer) {
  state.UseMines(&mines);
  // The server state holds a bare pointer to mines that it doesn't own. It must be back to null
  // when the level goes, or the next request would read a list that no longer exists.
  disposer.OnDisposal([&state] { state.UseMines(nullptr); });
}

template <class T>
void InitialServerState::Republish(const char* field, const ReactiveProperty<T>& property, const T& value) {
  try {
    if constexpr (std::same_as<T, bool>) {
      property.Set(value);
    } else if constexpr (std::same_as<T, Json>) {
      if (!value.IsNull() || !property.Value().IsNull()) property.SetValueAndForceNotify(value);
    } else {
      // Going from a value to none is published, so that readers drop what they had; going from
      // none to none is skipped. An equal value is still announced, as readers count on hearing of
      // a repeated answer.
      if (value || property.Value()) property.SetValueAndForceNotify(value);
    }
  } catch (const std::exception& error) {
    logger_.Log(LogLevel::Error, Format("A reader of the server state's {0} failed", field), &error);
  }
}

}  // namespace lw
