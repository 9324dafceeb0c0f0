#pragma once

#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/features/server_state_interfaces.h"
#include "backend/features/version_blocking.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "features/events/seasons/season_interfaces.h"

namespace lw {

class IBuildInfoProvider;
class IDisposer;

// The direct request of the season schedule.
struct GetEventSeasonsRequest {
  std::string ClientVersion;
  LW_FIELDS(ClientVersion)
};

class IEventSeasonConnection {
 public:
  virtual ~IEventSeasonConnection() = default;
  // "getEventSeasons". A failed call fails the stream.
  virtual Observable<GetEventSeasonsResult> GetEventSeasons() = 0;
};

class EventSeasonConnection final : public Implements<AbstractBackendConnection, IEventSeasonConnection> {
 public:
  LW_INJECT(EventSeasonConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                  const IBuildInfoProvider& build))
      : Implements(client, analytics, logger), build_(build) {}

  Observable<GetEventSeasonsResult> GetEventSeasons() override;

 private:
  const IBuildInfoProvider& build_;
};

// Keeps the seasons that this client can run, in their order: an id other than 0, announcement <= start < end <
// collection, at least one premium reward row, and the season's look among the content. Each season left out is
// logged, once per id and reason, so that an answer every five minutes does not repeat it.
class EventSeasonSanitizer final : public Implements<ISanitizer<GetEventSeasonsResult>> {
 public:
  LW_INJECT(EventSeasonSanitizer(const IEventSeasonRewardsImporter& rewards, const IEventSeasonBundles& bundles,
                                 ILogger& logger))
      : rewards_(rewards), bundles_(bundles), logger_(logger) {}

  GetEventSeasonsResult Sanitize(GetEventSeasonsResult result) const override;
  std::vector<EventSeasonDto> Sanitize(const std::vector<EventSeasonDto>& seasons) const;

  static bool ContainsRequiredInformation(const EventSeasonDto& season);
  bool IsSupportedByThisClient(const EventSeasonDto& season) const;

 private:
  void LeaveOut(const EventSeasonDto& season, const char* reason) const;

  const IEventSeasonRewardsImporter& rewards_;
  const IEventSeasonBundles& bundles_;
  ILogger& logger_;
  mutable std::vector<std::string> logged_;
};

// Takes each season schedule of the server state through the sanitizer and keeps it as one collection of seasons on
// the local clock (project level).
class EventSeasonBackend final : public Implements<IEventSeasonBackend, ICheatEventSeasonBackend, IInitializable> {
 public:
  LW_INJECT(EventSeasonBackend(IInitialServerState& server, IEventSeasonConnection& connection,
                               const ISanitizer<GetEventSeasonsResult>& sanitizer, IDisposer& disposer));

  void Initialize() override;

  ReadOnlyCollection<EventSeasonData> Seasons() const override { return seasons_; }
  Promise<Unit> RequestCurrentSeasons() override;

  bool BlockBackend() const override { return blockBackend_; }
  void SetBlockBackend(bool block) override { blockBackend_ = block; }
  void CheatEventSeason(const GetEventSeasonsResult& result) override { UpdateSeasons(result); }

  // The four times, each the local now plus the server's seconds, so that they keep the server's intervals exactly.
  static EventSeasonData CreateEventSeasonData(const EventSeasonDto& season, DateTime localNow);

 private:
  void UpdateSeasons(const GetEventSeasonsResult& result);

  IInitialServerState& server_;
  IEventSeasonConnection& connection_;
  const ISanitizer<GetEventSeasonsResult>& sanitizer_;
  IDisposer& disposer_;
  ReactiveCollection<EventSeasonData> seasons_;
  bool blockBackend_ = false;
};

}  // namespace lw
