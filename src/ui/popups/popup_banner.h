#pragma once

#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"

namespace lw {

// A popup that closes by itself. Its template has the body "panel", which pops in and out, and may have the label
// "Headline", data-seconds (3) and data-popup-sound="false".
class PopupBannerView : public BasePanelView {
 public:
  PopupBannerView() { Disposable::Of(selfClose_).AddTo(*this); }

  void SetHeadline(std::string text) { Child<Label>("Headline").SetText(std::move(text)); }

  // Showing it starts its time anew.
  void SetVisible(bool visible) override;
  void OnCloseButtonPressed() override;
  void ClosePanelWithAnimation() override;
  // Keeps it up until it is closed by hand.
  void StopInvokeCommand() { selfClose_.Clear(); }

  float TimeVisibleInSec = Data().Float("seconds", 3);
  bool HasDefaultPopupSound = Data().Bool("popup-sound", true);
  ReactiveCommand<> OnPopupClosed;

 private:
  Node& body_ = Child("panel");
  SerialDisposable selfClose_;
  SerialDisposable animation_;
};

class TextBannerView final : public PopupBannerView {
 public:
  void ReopenPanel();
  // At that height, or where the template puts it.
  void PlaceAt(std::optional<float> height);

 private:
  Vec2 templateAnchor_ = Child("panel").AnchorMin();
};

// Shows each OpenTextBannerEvent in place of the one before. The banner never counts as an open panel.
class TextBannerController final : public LegacyLazyPanelController<TextBannerView> {
 public:
  LW_INJECT(TextBannerController(ViewMaker<TextBannerView> createView));
};

}  // namespace lw
