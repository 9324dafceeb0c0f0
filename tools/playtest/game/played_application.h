#pragma once

#include "app/application.h"
#include "playtest/playtest.h"

namespace lw {

// The real game, as a script sees it. A development build kind brings the developer tools.
class PlayedApplication final : public IPlayedGame {
 public:
  static std::unique_ptr<IPlayedGame> Start(const EngineOptions& options);

  // With `shuffledWiring`, the features take their turns in an order drawn from that seed (app/wiring.h).
  explicit PlayedApplication(const EngineOptions& options, std::optional<std::uint64_t> shuffledWiring = std::nullopt);

  Application& GetApplication() { return application_; }

  Engine& GetEngine() override { return application_.GetEngine(); }
  bool IsReady() override { return application_.IsReady(); }
  bool IsBackInPlay() override;
  std::vector<Balance> Balances() override;
  std::string SavegameJson() override { return application_.SavegameJson(); }
  void SetOnline(bool online) override { application_.SetOnline(online); }
  std::string UseOption(const std::string& category, const std::string& name,
                        const std::optional<std::string>& value) override {
    return application_.UseOption(category, name, value);
  }

 private:
  Application application_;
};

}  // namespace lw
