#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "features/lucky_games/lucky_games_interfaces.h"

namespace lw {

class IDisposer;

// Follows the server state's wheel windows; a list without its record is skipped. While blocked it holds an empty
// list, and the latest one again once unblocked.
class LuckyWheelBackend final : public Implements<ILuckyWheelBackend, ICheatLuckyWheelBackend> {
 public:
  LW_INJECT(LuckyWheelBackend(IInitialServerState& server, IDisposer& disposer));

  ReadOnlyProperty<std::vector<LuckyWheelData>> Wheels() const override { return wheels_; }
  bool IsBlocked() const override { return blocked_; }
  void SetBlocked(bool blocked) override;

 private:
  void Publish();

  std::vector<LuckyWheelData> latest_;
  bool blocked_ = false;
  ReactiveProperty<std::vector<LuckyWheelData>> wheels_;
};

// Follows the server state's draw windows; a list that arrives while blocked is dropped.
class LuckyDrawBackend final : public Implements<ILuckyDrawBackend, ICheatLuckyDrawBackend> {
 public:
  LW_INJECT(LuckyDrawBackend(IInitialServerState& server, IDisposer& disposer));

  ReadOnlyProperty<std::vector<LuckyDrawData>> Draws() const override { return draws_; }
  bool IsBlocked() const override { return blocked_; }
  void SetBlocked(bool blocked) override { blocked_ = blocked; }

 private:
  bool blocked_ = false;
  ReactiveProperty<std::vector<LuckyDrawData>> draws_;
};

}  // namespace lw
