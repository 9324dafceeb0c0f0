#pragma once

#include <cstdint>

#include "devtools/options_container.h"
#include "engine/core/disposable.h"

namespace lw {

// Expeditions: the server's debug calls, fast-forwarding the running expedition, the daily cap, a forced connection
// error, and expeditions switched off.
class DebugOptionsExpeditionsContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsExpeditionsContainer();

 private:
  void Send(Observable<Unit> call);

  std::int64_t fastForwardSeconds_ = 0;
  Preference<bool> disabled_{"debug.expeditionsDisabled"};
  CompositeDisposable calls_;
};

}  // namespace lw
