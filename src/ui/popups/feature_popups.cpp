#include "ui/popups/feature_popups.h"

#include "framework/lifetime/disposer.h"

namespace lw {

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
