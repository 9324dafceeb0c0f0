/*
 * Fills several feature popups from the data given to their controllers and wires up their
 * buttons. The views set single elements and cope with a missing headline or an empty sprite. The
 * controllers connect the clicks and the back button and, for the generic popup, a countdown and a
 * funnel recording. Buttons that both close the popup and run an action close first, except in the
 * confirmation, where the action comes first.
 */
#include "ui/popups/feature_popups.h"

#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void GenericInterstitialPanelView::SetHeaderText(std::string text) {
  if (Label* headline = Headline()) headline->SetText(std::move(text));
}

// An empty sprite hides the image's node, so that no blank picture is left standing.
void GenericInterstitialPanelView::SetHeaderSprite(const Sprite& sprite) {
  headerImage_.SetSprite(sprite);
  headerImage_.GetNode().SetActive(static_cast<bool>(sprite));
}

// Unlike the header, an empty sprite here keeps the background that the view already has.
void GenericInterstitialPanelView::SetBackgroundSprite(const Sprite& sprite) {
  if (sprite) backgroundImage_.SetSprite(sprite);
}

// The full picture and the default elements exclude each other. The choice depends on whether the
// optional holds a value, so even an empty sprite inside it counts as a full background.
void GenericInterstitialPanelView::SetFullBackground(const std::optional<Sprite>& sprite) {
  fullBackground_.GetNode().SetActive(sprite.has_value());
  if (sprite) fullBackground_.SetSprite(*sprite);
  defaultElements_.SetActive(!sprite.has_value());
}

// The popup is shown by now, so that a feature that has already ended closes it at once.
void GenericInterstitialPanelController::Initialize() {
  view_.Countdown.SetVisible(popup_.SecondsRemainingToEnd.has_value());
  // The action may open another panel, which would end this context: it is copied first.
  view_.PlayButton.OnClick().Subscribe(disposer_, [&view = view_, action = popup_.OnClickAction] {
    view.OnCloseButtonPressed();
    if (action) action();
  });
  CloseOnBackButton(disposer_, view_);
  // A popup without a feature type has no recording to end.
  if (popup_.FeatureType) EndFunnelOnDismissal(*popup_.FeatureType);
  Fill();
  // Comes last, because a time that has already run out closes the popup, which by then is filled
  // and has its handlers.
  if (popup_.SecondsRemainingToEnd) SetupClock(*popup_.SecondsRemainingToEnd);
}

void GenericInterstitialPanelController::Fill() {
  view_.SetFullBackground(popup_.FullBackground);
  // A full background makes the header and background sprites unnecessary; the texts and the main
  // reward are set in both cases.
  if (!popup_.FullBackground) {
    view_.SetHeaderSprite(popup_.HeaderSprite);
    view_.SetBackgroundSprite(popup_.BackgroundSprite);
  }
  view_.SetHeaderText(popup_.Header);
  view_.SetOneLinerText(popup_.OneLiner);
  view_.MainReward.SetBannerText(popup_.Banner);
  view_.MainReward.SetName(popup_.MainRewardName);
  view_.MainReward.SetReward(popup_.MainRewardSprite, popup_.MainRewardRaysColor);
  view_.Target = targets_.GetTarget(popup_.TargetType);
}

// The same seconds drive two things, the ticking clock and the written time, and the second also
// decides when to close.
void GenericInterstitialPanelController::SetupClock(const ReadOnlyProperty<std::int64_t>& secondsLeft) {
  TickingClock(clocks_, view_.Countdown.ClockParent, secondsLeft, disposer_);
  secondsLeft.Subscribe(disposer_, [this](std::int64_t seconds) { UpdatePanelTimer(seconds); });
}

// A feature that has ended closes its popup at once.
void GenericInterstitialPanelController::UpdatePanelTimer(std::int64_t secondsLeft) {
  view_.Countdown.SetRemainingTime(NumberFormatter::ConvertTimeToString(static_cast<double>(secondsLeft)));
  // With 1 second left the popup stays; at 0 it closes. The visibility check keeps later values
  // from closing it a second time.
  if (secondsLeft < 1 && view_.Visible()) view_.OnCloseButtonPressed();
}

// Playing carries the funnel on into the feature; only closing the popup ends it.
void GenericInterstitialPanelController::EndFunnelOnDismissal(SuperCashInteractionType feature) {
  // Listens to the back callback and the close button rather than to the closing of the view,
  // because the play button closes the view as well and must leave the recording running.
  view_.BackButtonCallback.Subscribe(disposer_, [this, feature] { funnel_.EndRecording(feature); });
  if (Button* close = view_.CloseButton()) {
    close->OnClick().Subscribe(disposer_, [this, feature] { funnel_.EndRecording(feature); });
  }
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
                                           // Without the flag the popup stays open and only the
                                           // action runs.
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
  // Hidden when there is no sprite, as with the header image of the generic popup.
  character_.GetNode().SetActive(static_cast<bool>(sprite));
}

FeatureAnnouncementPanelController::FeatureAnnouncementPanelController(FeatureAnnouncementPanelView& view,
                                                                       const FeatureAnnouncementVto& announcement,
                                                                       IDisposer& disposer) {
  // A view may have no headline, in which case the text is dropped.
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
  // The action runs while the question is still open, and the popup closes afterwards. With no
  // action it only closes.
  view.ConfirmButton.OnClick().Subscribe(disposer, [&view, confirm = question.OnConfirm] {
    if (confirm) confirm();
    view.ClosePanelWithAnimation();
  });
}

}  // namespace lw
