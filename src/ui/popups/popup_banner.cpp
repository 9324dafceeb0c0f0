/*
 * Runs banners that pop in, wait and pop out. SetVisible starts the timer, the timer calls
 * ClosePanelWithAnimation, and the end of that tween calls OnCloseButtonPressed, which fires
 * OnPopupClosed.
 */
#include "ui/popups/popup_banner.h"

#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "framework/events/ui_events.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

constexpr double BannerSecondsIn = 0.25;
constexpr double BannerSecondsOut = 0.15;

}  // namespace

void PopupBannerView::SetVisible(bool visible) {
  BasePanelView::SetVisible(visible);
  // Cleared on hiding and showing alike, so that neither an old timer nor an unfinished pop-out
  // closes a banner that is shown again.
  StopInvokeCommand();
  animation_.Clear();
  if (!visible) return;
  body_.SetScale(0);
  TweenScale(animation_, body_, 1, BannerSecondsIn).SetEase(Ease::OutBack);
  // The time includes the pop-in: with 3 seconds, the banner starts to shrink at 3 and is closed
  // at 3.15.
  After(selfClose_, TimeVisibleInSec, [this] { ClosePanelWithAnimation(); });
  if (HasDefaultPopupSound) SoundService::PlaySfxPopupGeneral();
}

void PopupBannerView::OnCloseButtonPressed() {
  BasePanelView::OnCloseButtonPressed();
  OnPopupClosed.Execute();
}

void PopupBannerView::ClosePanelWithAnimation() {
  if (!Visible()) return;
  TweenScale(animation_, body_, 0, BannerSecondsOut).SetEase(Ease::InBack).OnComplete([this] {
    OnCloseButtonPressed();
  });
}

void TextBannerView::PlaceAt(std::optional<float> height) {
  // Starts from the template each time, so one event's height does not carry over to the next.
  const Vec2 anchor{templateAnchor_.X, height.value_or(templateAnchor_.Y)};
  Child("panel").SetAnchors(anchor, anchor);
}

void TextBannerView::ReopenPanel() {
  // Skips the pop-out, yet OnPopupClosed still fires for the text being replaced.
  if (Visible()) OnCloseButtonPressed();
  SetVisible(true);
}

TextBannerController::TextBannerController(ViewMaker<TextBannerView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<OpenTextBannerEvent>([this](const OpenTextBannerEvent& event) {
    Panel().SetHeadline(event.Text);
    Panel().PlaceAt(event.Height);
    Panel().ReopenPanel();
  });
}

}  // namespace lw
