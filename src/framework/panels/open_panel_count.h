#pragma once

#include "engine/reactive/property.h"

namespace lw {

// What covers the game at the moment, as told by the panel and toggle events. The UI feature implements it.
class IOpenPanelCountService {
 public:
  virtual ~IOpenPanelCountService() = default;

  // All open panels, the reward notifications, and the full-screen ones.
  virtual ReadOnlyProperty<int> OpenPanelCount() const = 0;
  virtual ReadOnlyProperty<int> ToasterCount() const = 0;
  virtual ReadOnlyProperty<int> FullscreenOpenPanelCount() const = 0;
  virtual void SetPanelCountZero() = 0;

  // Whether the loading overlay, or the quit confirmation, is shown.
  virtual ReadOnlyProperty<bool> LoadingScreenActive() const = 0;
  virtual bool ConfirmQuitPanelActive() const = 0;
};

}  // namespace lw
