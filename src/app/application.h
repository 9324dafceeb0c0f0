#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "engine/runtime/engine.h"

namespace lw {

// What features offer to those who drive the game from outside. It is bound on the project level, and the wiring of the
// savegame, the backend and the developer tools fills it in.
struct RemoteControl {
  Callback<std::string()> SavegameJson;
  Callback<void(bool online)> SetOnline;
  Callback<std::string(const std::string& category, const std::string& name, std::optional<std::string> value)>
      UseOption;
};

// One run of the game: the engine, the project level and the scene chain. Constructing it starts the loading; the
// engine's Run or Step does the rest. What goes wrong on the project level is thrown.
class Application {
 public:
  // `extraFeature` is wired after all the others, as the feature "Extra": the developer tools, or a test's own steps.
  // With `shuffledWiring`, the features take their turns in each phase in an order drawn from that seed.
  explicit Application(const EngineOptions& options, Feature extraFeature = nullptr,
                       std::optional<std::uint64_t> shuffledWiring = std::nullopt);

  static constexpr const char* ExtraFeatureName = "Extra";
  ~Application();

  Engine& GetEngine() { return engine_; }

  // Whether the mine is playable: built, and with the loading screen gone.
  bool IsReady();
  // The savegame in memory, as it would be written. Throws while there is none.
  std::string SavegameJson();

  // Cuts or restores the stand-in network; uses a debug option and gives what it shows. Both throw when they cannot.
  void SetOnline(bool online);
  std::string UseOption(const std::string& category, const std::string& name, std::optional<std::string> value);

  // The game level is null between two game scenes.
  Container& ProjectContainer();
  Container* GameContainer();

 private:
  struct Project;

  Engine engine_;
  std::unique_ptr<Project> project_;
};

}  // namespace lw
