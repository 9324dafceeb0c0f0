/*
 * Ties the buttons for the two social pages to the like model, both for the settings and for the
 * invitation panel. The settings controllers keep a caption in step with the model and, at a tap,
 * record the like and open the page. The invitation reuses them for its own two buttons and adds a
 * second listener to each, which closes the panel. A flag shared by those listeners and the closed
 * callback decides whether a close also dismisses the invitation in the model.
 */
#include "features/platform/ui/like_us_panels.h"

#include "engine/container/container.h"
#include "engine/scene/node.h"
#include "features/platform/like_us.h"
#include "framework/views/view_bindings.h"
#include "localization/script_localization.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

// The caption follows the page's mark; the tap likes the page, then opens it.
void BindPageButton(SocialMediaPageButton button, const ReactiveProperty<bool>& liked, const char* notLikedTerm,
                    const char* likedTerm, Action onClick, IDisposer& disposer) {
  // The lambda keeps a pointer to the label and the bare term pointers, so the label must outlive
  // the disposer's subscriptions and the terms must be string literals or live as long.
  liked.Subscribe(disposer, [caption = &button.Caption, notLikedTerm, likedTerm](bool isLiked) {
    caption->SetTerm(isLiked ? likedTerm : notLikedTerm);
  });
  button.Tapped.OnClick().Subscribe(disposer, std::move(onClick));
}

}  // namespace

// The button's node must have a child named Caption that carries a Label, since both lookups are
// dereferenced unchecked.
SocialMediaPageButton SocialMediaPageButton::Of(Button& button) {
  return {button, *button.GetNode().Find("Caption")->Get<Label>()};
}

FacebookLikeUsSettingsController::FacebookLikeUsSettingsController(ILikeUsModel& model, SocialMediaPageButton button,
                                                                   IDisposer& disposer) {
  BindPageButton(
      button, model.LikedFacebook(), "Like", "GoToFB",
      [&model] {
        // The like is recorded at the tap itself, before the page opens; nothing here waits to
        // learn what the player does there.
        model.FacebookLikeGranted();
        model.OpenFacebookPage();
      },
      disposer);
}

InstagramLikeUsSettingsController::InstagramLikeUsSettingsController(ILikeUsModel& model, SocialMediaPageButton button,
                                                                     IDisposer& disposer) {
  BindPageButton(
      button, model.LikedInstagram(), "Follow", "Open",
      [&model] {
        model.InstagramLikeGranted();
        model.OpenInstagramPage();
      },
      disposer);
}

LikeUsPanelController::LikeUsPanelController(LikeUsView& view, ILikeUsModel& model, IDisposer& disposer)
    : Implements(view, disposer),
      model_(model),
      disposer_(disposer),
      facebook_(model, SocialMediaPageButton::Of(view.OpenFacebookButton), disposer),
      instagram_(model, SocialMediaPageButton::Of(view.OpenInstagramButton), disposer) {}

// The members facebook_ and instagram_ subscribed in the constructor, so these handlers are second
// on the same buttons.
void LikeUsPanelController::Initialize() {
  LikeUsView& view = Panel();
  view.OpenFacebookButton.OnClick().Subscribe(disposer_, [this] { FacebookButtonPressed(); });
  view.OpenInstagramButton.OnClick().Subscribe(disposer_, [this] { InstagramButtonPressed(); });
  view.OnPanelClosedCallback().Subscribe(disposer_, [this] { CheckIfRemovesBubble(); });
}

void LikeUsPanelController::FacebookButtonPressed() {
  // The flag has to fall before the close begins, because CheckIfRemovesBubble reads it when the
  // closed callback comes.
  clearBubble_ = false;
  Panel().ClosePanelWithAnimation();
  model_.FacebookLikeGranted();
}

void LikeUsPanelController::InstagramButtonPressed() {
  clearBubble_ = false;
  Panel().ClosePanelWithAnimation();
  model_.InstagramLikeGranted();
}

// A close after a page button finds the flag false and skips CloseWindow; a close by the back
// button finds it true and calls it. Either way the flag is true again afterwards, ready for the
// next close.
void LikeUsPanelController::CheckIfRemovesBubble() {
  if (clearBubble_) model_.CloseWindow();
  clearBubble_ = true;
}

void LikeUsInstaller::Install(Container& context) {
  context.BindSingle<LikeUsPanelController>();
}

// The bubble and the panel factory are captured by reference, so both must outlive this
// controller's subscriptions.
LikeUsBubbleController::LikeUsBubbleController(HudBubble& bubble, ILikeUsModel& model,
                                               IViewContextFactory<LikeUsInstaller>& panels) {
  model.ShouldShowHudButton().Subscribe(Disposer(), [&bubble](bool) { bubble.SetVisible(false); });
  bubble.Button().OnClick().Subscribe(Disposer(), [&panels] { panels.Create(); });
}

}  // namespace lw
