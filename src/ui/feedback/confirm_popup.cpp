/*
 * Fills a confirmation popup from a question and reports the player's choice through a promise.
 * The controller shows the question, keeps the balance text current and turns the confirm button
 * into Confirmed, and the close button, background or back button into Dismissed. Both paths go
 * through Answer, which lets one result through.
 */
#include "ui/feedback/confirm_popup.h"

#include "currency/super_cash.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void GenericConfirmPopupView::Show(const ConfirmPopupVto& question) {
  Headline()->SetText(question.HeadlineText);
  Child<Label>("Question").SetText(question.ConfirmBuyText);
  Child<Label>("Confirm/Caption").SetText(question.ButtonConfirmText);

  // The optional parts are switched on or off on every call, so nothing from an earlier question
  // stays visible.
  Child("Preview").SetActive(static_cast<bool>(question.ItemPreview));
  Child<Image>("Preview/Picture").SetSprite(question.ItemPreview);
  Child("Amount").SetActive(question.Amount.has_value());
  // The text is set even when the label is hidden, hence the fallback: an amount of 3 reads "x3",
  // and none leaves a hidden "x0".
  Child<Label>("Amount").SetText("x" + std::to_string(question.Amount.value_or(0)));
  Child("Description").SetActive(!question.Description.empty());
  Child<Label>("Description").SetText(question.Description);

  Child("Balance").SetActive(question.DisplayCurrentSuperCash);
  Child("TutorialArrow").SetActive(question.ShouldShowTutorialArrow);
}

void GenericConfirmPopupView::SetSuperCashAmountText(std::string text) {
  Child<Label>("Balance/Value").SetText(std::move(text));
}

GenericConfirmPopupController::GenericConfirmPopupController(GenericConfirmPopupView& view,
                                                             const ConfirmPopupVto& question,
                                                             PromiseFacade<ConfirmationPopupResult> answer,
                                                             IPremiumCurrencyProvider& superCash, IDisposer& disposer)
    : answer_(std::move(answer)) {
  view.Show(question);
  superCash.SuperCash().Subscribe(disposer, [&view](double balance) {
    view.SetSuperCashAmountText(NumberFormatter::MinifySuperCash(balance, false));
  });

  view.ConfirmButton.OnClick().Subscribe(disposer, [this, &view] {
    // Answered before closing, so that a dismissal set off by the closing can't take its place.
    Answer(ConfirmationPopupResult::Confirmed);
    view.ClosePanelWithAnimation();
  });
  CloseOnBackButton(disposer, view);
  MergeAsUnit(view.CloseButton()->OnClick(), view.ClosingBackground()->OnClick(), view.BackButtonCallback)
      .Subscribe(disposer, [this] { Answer(ConfirmationPopupResult::Dismissed); });
}

void GenericConfirmPopupController::Answer(ConfirmationPopupResult result) {
  // The exchange marks the question as answered and tells whether it already was. A click on the
  // background after Confirmed therefore changes nothing, and the promise is resolved at most
  // once.
  if (!std::exchange(hasAnswered_, true)) answer_.Resolve(result);
}

}  // namespace lw
