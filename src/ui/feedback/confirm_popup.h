/*
 * Declares a confirmation popup as a view, a controller and the installer that joins them, taking
 * the question to show and the promise to answer. The view exposes its button by reference, so the
 * controller can react to it without looking up the node. The outcome leaves only through the
 * promise.
 */
#pragma once

#include <string>

#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "ui/feedback/purchase_confirmation.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IPremiumCurrencyProvider;

class GenericConfirmPopupView final : public PanelView {
 public:
  void Show(const ConfirmPopupVto& question);
  void SetSuperCashAmountText(std::string text);

  VtlButton& ConfirmButton = Child<VtlButton>("Confirm");
};

// Gives the popup's one answer: Confirmed for its button, Dismissed for every other way in which it ends.
class GenericConfirmPopupController final : public IDisposable {
 public:
  LW_INJECT(GenericConfirmPopupController(GenericConfirmPopupView& view, const ConfirmPopupVto& question,
                                          PromiseFacade<ConfirmationPopupResult> answer,
                                          IPremiumCurrencyProvider& superCash, IDisposer& disposer));

  // Disposal also follows a popup whose button was tapped, so Answer has to expect this second
  // call and let the first result stand.
  void Dispose() override { Answer(ConfirmationPopupResult::Dismissed); }

 private:
  void Answer(ConfirmationPopupResult result);

  PromiseFacade<ConfirmationPopupResult> answer_;
  bool hasAnswered_ = false;
};

class GenericConfirmPopupInstaller final
    : public ControllerInstaller<GenericConfirmPopupView, GenericConfirmPopupController,
                                 PromiseFacade<ConfirmationPopupResult>, ConfirmPopupVto> {};

}  // namespace lw
