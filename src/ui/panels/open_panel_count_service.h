#pragma once

#include <map>

#include "engine/container/inject.h"
#include "framework/panels/open_panel_count.h"

namespace lw {

class BasePanelView;
class IEventBus;
class IGameStateProvider;
class ILogger;

// Marks a panel view as a passing reward notification.
class IToasterView {
 public:
  virtual ~IToasterView() = default;
};

// The panel counts never go below zero. A development build reports a panel whose events do not pair up.
class OpenPanelCountService final : public Implements<IOpenPanelCountService> {
 public:
  LW_INJECT(OpenPanelCountService(IGameStateProvider& gameState, IEventBus& bus, IDisposer& disposer, ILogger& logger));

  ReadOnlyProperty<int> OpenPanelCount() const override { return openPanelCount_; }
  ReadOnlyProperty<int> ToasterCount() const override { return toasterCount_; }
  ReadOnlyProperty<int> FullscreenOpenPanelCount() const override { return fullscreenOpenPanelCount_; }
  void SetPanelCountZero() override;

  ReadOnlyProperty<bool> LoadingScreenActive() const override { return loadingScreenActive_; }
  bool ConfirmQuitPanelActive() const override { return confirmQuitPanelActive_; }

 private:
  void Count(const BasePanelView* panel, int change);
  void CheckBalance(const BasePanelView& panel, int change);

  ILogger& logger_;
  ReactiveProperty<int> openPanelCount_{0};
  ReactiveProperty<int> fullscreenOpenPanelCount_{0};
  ReactiveProperty<int> toasterCount_{0};
  ReactiveProperty<bool> loadingScreenActive_{false};
  bool confirmQuitPanelActive_ = false;
  std::map<const BasePanelView*, int> panelsDebug_;
};

}  // namespace lw
