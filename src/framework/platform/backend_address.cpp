#include "framework/platform/backend_address.h"

#include <cstdlib>
#include <optional>

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "engine/json/file_apart.h"
#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart_text.h"

namespace lw {
namespace {

constexpr auto EnvironmentVariable = "LODEWORKS_BACKEND";

bool IsWebAddress(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// The address that one source gives, if it gives one that can be used.
std::optional<std::string> Usable(const std::string& address, const std::string& source) {
  if (address.empty()) return std::nullopt;
  if (IsWebAddress(address)) return address;
  EngineLog::Warning("The backend address of " + source + " is no http or https address; it is passed over");
  return std::nullopt;
}

// The player's file as the game reads it: the address kept as it stands until it proves to be one.
struct NetworkSettingsFile {
  Json BackendEndpoint;
  LW_FIELDS(BackendEndpoint)
};

// Read apart straight into its record, so that damage elsewhere in the file leaves a readable address in use.
std::string UserFileAddress() {
  const std::string path = UserNetworkSettingsPath();
  if (path.empty() || !files::Exists(path)) return {};
  try {
    ApartReading<NetworkSettingsFile> reading(ShapeOf<NetworkSettingsFile>(), {});
    const JsonApart read =
        ReadFileApartInto(files::Read(path), ShapeOf<NetworkSettingsFile>(), reading.Filler(),
                          "The settings file " + path, [](const std::string& line) { EngineLog::Warning(line); });
    const Json& address = reading.Value().BackendEndpoint;
    if (address.IsString()) return address.AsString();
    if (read.Damaged > 0 || !read.Whole) EngineLog::Warning("The settings file " + path + " names no readable address");
    return {};
  } catch (const std::exception& error) {
    EngineLog::Warning("The settings file " + path + " does not read, and is passed over: " + error.what());
    return {};
  }
}

// The address without a user or password that it may carry, which a log must not keep.
std::string Shown(const std::string& address) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  const std::size_t hostStart = scheme + 3;
  const std::size_t hostEnd = address.find_first_of("/?#", hostStart);
  const std::size_t user = address.rfind('@', hostEnd == std::string::npos ? address.size() : hostEnd);
  if (user == std::string::npos || user < hostStart) return address;
  return address.substr(0, hostStart) + address.substr(user + 1);
}

std::string Announced(const std::string& address, const std::string& source) {
  EngineLog::Info("The game's server is " + Shown(address) + ", from " + source);
  return address;
}

}  // namespace

std::string UserNetworkSettingsPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/lodeworks/network_settings.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/lodeworks/network_settings.json";
  return {};
}

std::string ChosenBackendEndpoint(const std::string& commandLine, const std::string& configured) {
  const char* environment = std::getenv(EnvironmentVariable);
  for (const auto& [address, source] :
       {std::pair{commandLine, std::string("--backend")},
        std::pair{std::string(environment ? environment : ""), std::string(EnvironmentVariable)},
        std::pair{UserFileAddress(), UserNetworkSettingsPath()}}) {
    if (const std::optional<std::string> usable = Usable(address, source)) return Announced(*usable, source);
  }
  if (configured.empty()) {
    EngineLog::Info("No address names the game's server; the stand-in inside the game answers");
    return configured;
  }
  return Announced(configured, "the content's network settings");
}

}  // namespace lw
