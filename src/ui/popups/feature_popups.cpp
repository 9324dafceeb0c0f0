#include "ui/popups/feature_popups.h"

#include "framework/lifetime/disposer.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void GenericInterstitialPanelView::SetHeaderText(std::string text) {
  if (Label* headline = Headline()) headline->SetText(std::move(text));
}

void GenericInterstitialPanelView::SetMainReward(const Sprite& sprite, Color raysColor) {
  mainRewardImage_.SetSprite(sprite);
  mainRewardImage_.GetNode().SetActive(static_cast<bool>(sprite));
  mainRewardRays_.SetColor(raysColor);
}

void GenericInterstitialPanelView::SetHeaderSprite(const Sprite& sprite) {
  headerImage_.SetSprite(sprite);
  headerImage_.GetNode().SetActive(static_cast<bool>(sprite));
}

void GenericInterstitialPanelView::SetBackgroundSprite(const Sprite& sprite) {
  if (sprite) backgroundImage_.SetSprite(sprite);
}

void GenericInterstitialPanelView::SetBannerText(std::string text) {
  banner_.GetNode().SetActive(!text.empty());
  bannerText_.SetText(std::move(text));
}

void GenericInterstitialPanelView::SetFullBackground(const std::optional<Sprite>& sprite) {
  fullBackground_.GetNode().SetActive(sprite.has_value());
  if (sprite) fullBackground_.SetSprite(*sprite);
  defaultElements_.SetActive(!sprite.has_value());
}

GenericInterstitialPanelController::GenericInterstitialPanelController(GenericInterstitialPanelView& view,
                                                                       const GenericInterstitialVto& popup,
                                                                       IUiClockPool& clocks, IDisposer& disposer) {
  view.SetCountdownVisible(popup.SecondsRemainingToEnd.has_value());
  if (popup.SecondsRemainingToEnd) {
    IUiClock& clock = clocks.GetClock(view.ClockParent, false, Ease::OutBounce, 0.36f);
    popup.SecondsRemainingToEnd->SkipLatestValueOnSubscribe().Subscribe(disposer,
                                                                        [&clock](std::int64_t) { clock.Tick(); });
    popup.SecondsRemainingToEnd->Subscribe(disposer, [&view](std::int64_t seconds) {
      view.SetRemainingTime(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
      if (seconds < 1 && view.Visible()) view.OnCloseButtonPressed();
    });
  }
  // The action may open another panel, which would end this context: it is copied first.
  view.PlayButton.OnClick().Subscribe(disposer, [&view, action = popup.OnClickAction] {
    view.OnCloseButtonPressed();
    if (action) action();
  });
  CloseOnBackButton(disposer, view);
  if (popup.OnDismissed) {
    view.BackButtonCallback.Subscribe(disposer, [dismissed = popup.OnDismissed] { dismissed(); });
    if (Button* close = view.CloseButton()) {
      close->OnClick().Subscribe(disposer, [dismissed = popup.OnDismissed] { dismissed(); });
    }
  }
  view.SetFullBackground(popup.FullBackground);
  if (!popup.FullBackground) {
    view.SetHeaderSprite(popup.HeaderSprite);
    view.SetBackgroundSprite(popup.BackgroundSprite);
  }
  view.SetHeaderText(popup.Header);
  view.SetOneLinerText(popup.OneLiner);
  view.SetBannerText(popup.Banner);
  view.SetMainRewardName(popup.MainRewardName);
  view.SetMainReward(popup.MainRewardSprite, popup.MainRewardRaysColor);
}

void SimpleInterstitialPanelView::SetHeaderText(std::string text) {
  if (Label* headline = Headline()) headline->SetText(std::move(text));
}

SimpleInterstitialPanelController::SimpleInterstitialPanelController(SimpleInterstitialPanelView& view,
                                                                     const SimpleInterstitialVto& popup,
                                                                     IDisposer& disposer) {
  // The action may close the panel's context: it is copied before the click ends the popup.
  view.ContextButton.OnClick().Subscribe(disposer,
                                         [&view, autoClose = popup.AutoCloseOnClick, action = popup.OnClickAction] {
                                           if (autoClose) view.OnCloseButtonPressed();
                                           if (action) action();
                                         });
  CloseOnBackButton(disposer, view);
  view.SetHeaderSprite(popup.HeaderSprite);
  view.SetHeaderText(popup.Header);
  view.SetBackgroundSprite(popup.BackgroundSprite);
  view.SetDescriptionText(popup.Description);
}

void FeatureAnnouncementPanelView::SetCharacterImage(const Sprite& sprite) {
  character_.SetSprite(sprite);
  character_.GetNode().SetActive(static_cast<bool>(sprite));
}

FeatureAnnouncementPanelController::FeatureAnnouncementPanelController(FeatureAnnouncementPanelView& view,
                                                                       const FeatureAnnouncementVto& announcement,
                                                                       IDisposer& disposer) {
  if (Label* headline = view.Headline()) headline->SetText(announcement.PanelHeadline);
  view.SetTimeLeft(announcement.TimeLeft);
  view.SetTimeHeadlineText(announcement.TimeLeftHeadline);
  view.SetCharacterImage(announcement.CharacterImage);
  view.SetRibbonText(announcement.RibbonText);
  view.SetDescriptionText(announcement.DescriptionText);
  CloseOnBackButton(disposer, view);
  // The action may open another panel, which would close this one's context: the action is copied first.
  view.CallToActionButton.OnClick().Subscribe(disposer, [&view, action = announcement.OnButtonClickCallback] {
    view.ClosePanelWithAnimation();
    if (action) action();
  });
}

PrematureEndConfirmationController::PrematureEndConfirmationController(PrematureEndConfirmationView& view,
                                                                       const PrematureEndConfirmationVto& question,
                                                                       IDisposer& disposer) {
  view.ExplanationText.SetText(question.ExplanationText);
  if (Label* headline = view.Headline()) headline->SetText(question.PanelHeader);
  CloseOnBackButton(disposer, view);
  view.ConfirmButton.OnClick().Subscribe(disposer, [&view, confirm = question.OnConfirm] {
    if (confirm) confirm();
    view.ClosePanelWithAnimation();
  });
}

}  // namespace lw
