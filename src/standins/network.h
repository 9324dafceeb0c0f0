#pragma once

#include "backend/connections/connectivity.h"

namespace lw {

// The network between the game and the stand-in services. They run in this process, so it is up, whatever the machine's
// own connection, until it is cut. Bound on the project level.
class StandInNetwork final : public Implements<IDeviceNetwork> {
 public:
  bool IsOnline() const override { return online_; }
  bool CheckIfReachable() const { return online_; }
  void SetOnline(bool online) { online_ = online; }

 private:
  bool online_ = true;
};

}  // namespace lw
