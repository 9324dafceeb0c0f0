#pragma once

#include "engine/ui/view.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

// A "parts/work_bar" that shows while it fills up.
class TimedBarView final : public View {
 public:
  void Run(double seconds);
  // Gives the run a new length, counted from its start. If that much time has passed already, the run is over.
  void Retime(double seconds);
  void Stop();

 private:
  ProgressbarView& bar_ = Attach<ProgressbarView>("");
  double elapsed_ = 0;
  SerialDisposable run_;
};

}  // namespace lw
