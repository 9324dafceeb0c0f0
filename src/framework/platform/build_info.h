#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"

namespace lw {

// The settings that differ per build, from content/config. An empty address selects the service's stand-in.
struct AnalyticsSettings {
  std::string QorAnalyticsEndpoint;
  std::string GeoIpEndpoint;
  LW_FIELDS(QorAnalyticsEndpoint, GeoIpEndpoint)
};

struct NetworkSettings {
  std::string CouponValidationEndpoint;
  // The game's server; empty for the stand-in inside the game.
  std::string BackendEndpoint;
  LW_FIELDS(CouponValidationEndpoint, BackendEndpoint)
};

struct CurrentVersion {
  // Whether the backend configuration is "production", in any case.
  bool IsProductionBackend() const;

  std::string BundleIdentifier;
  std::string Version;
  int BuildNumber = 0;
  std::string BackendConfiguration = "development";
  LW_FIELDS(BundleIdentifier, Version, BuildNumber, BackendConfiguration)
};

// The token of the build: "a", then "d" in a development build or "r" in a release build.
class SystemToken {
 public:
  static std::string Token();
};

class IBuildInfoProvider {
 public:
  virtual ~IBuildInfoProvider() = default;

  virtual bool IsDebugBuild() const = 0;
  virtual bool IsProductionBackend() const = 0;
  virtual int BuildNumber() const = 0;
  // The developer's override, if there is one.
  virtual std::string Version() const = 0;
  std::string Token() const { return SystemToken::Token(); }
};

// Lets a development build pretend to be another version, across restarts. The empty text ends that.
class ICheatBuildInfoUpdater {
 public:
  virtual ~ICheatBuildInfoUpdater() = default;

  virtual std::optional<std::string> CheatVersion() const = 0;
  virtual void SetCheatVersion(const std::string& version) = 0;
};

class BuildInfoProvider final : public Implements<IBuildInfoProvider, ICheatBuildInfoUpdater> {
 public:
  LW_INJECT(BuildInfoProvider(CurrentVersion version)) : version_(std::move(version)) {}

  bool IsDebugBuild() const override;
  bool IsProductionBackend() const override { return version_.IsProductionBackend(); }
  int BuildNumber() const override { return version_.BuildNumber; }
  std::string Version() const override { return CheatVersion().value_or(version_.Version); }

  std::optional<std::string> CheatVersion() const override;
  void SetCheatVersion(const std::string& version) override;

 private:
  CurrentVersion version_;
};

// The line that names the build, the savegame and the account, for a player who writes to us: the version, the build
// number with the build's token, the savegame's id and the backend id, each left out while there is none.
std::string ComposeSaveGameIDString(const IBuildInfoProvider& build, const std::string& savegameId,
                                    const std::optional<std::string>& backendId = std::nullopt);

}  // namespace lw
