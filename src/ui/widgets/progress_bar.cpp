/*
 * Draws progress by stretching the share's right anchor, and hides the share altogether at zero.
 */
#include "ui/widgets/progress_bar.h"

#include <algorithm>

namespace lw {

void ProgressBar::SetProgress(double progress) {
  // Written as a test for above 0 so that NaN also gives 0.
  progress_ = progress > 0 ? std::min(progress, 1.0) : 0;
  share_.SetActive(progress_ > 0);
  share_.SetAnchors({0, 0}, {static_cast<float>(progress_), 1});
}

void ProgressbarView::SetVisible(bool visible) {
  SetActive(visible);
  if (!visible) SetProgress(0);
}

}  // namespace lw
