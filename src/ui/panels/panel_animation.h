#pragma once

#include <string_view>

#include "framework/panels/panel_view.h"

namespace lw {

struct PanelAnimationConfig;

// What `panel-animation="NAME"` adds to the root of a panel: the steps of that name in
// content/config/panel_animations.json, played together. Opening or closing replaces whatever is still playing.
class PanelAnimation final : public Component, public IPanelAnimation {
 public:
  explicit PanelAnimation(const PanelAnimationConfig& config) : config_(config) {}
  // Null for an unknown name.
  static const PanelAnimationConfig* Find(std::string_view name);

  void PlayOpenAnimation(Node& panelParent, Image* closingBackground) override;
  void PlayCloseAnimation(Node& panelParent, Image* closingBackground, Action onComplete, Node* target) override;

 private:
  const PanelAnimationConfig& config_;
  float restingY_ = 0;
  SerialDisposable sequence_;
};

}  // namespace lw
