/*
 * Fills a progress bar linearly and hides it at the end; elapsed_ keeps the time run so far, so
 * the length can change midway.
 */
#include "mine/production/visuals/timed_bar.h"

#include "engine/tween/tween.h"

namespace lw {

void TimedBarView::Run(double seconds) {
  elapsed_ = 0;
  Retime(seconds);
}

void TimedBarView::Retime(double seconds) {
  if (!(seconds > elapsed_)) return Stop();
  const auto show = [this, seconds](double elapsed) {
    elapsed_ = elapsed;
    bar_.SetProgress(elapsed / seconds);
  };
  bar_.SetVisible(true);
  show(elapsed_);
  // Two seconds into a run, a new length of 10 continues from 2 to 10 over 8 seconds.
  TweenValue(run_, elapsed_, seconds, seconds - elapsed_, show)
      .SetEase(Ease::Linear)
      .SetTarget(GetNode())
      .OnComplete([this] { bar_.SetVisible(false); });
}

void TimedBarView::Stop() {
  run_.Clear();
  bar_.SetVisible(false);
}

}  // namespace lw
