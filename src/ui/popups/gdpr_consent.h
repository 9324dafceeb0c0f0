#pragma once

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"
#include "ui/popups/gdpr_interfaces.h"

namespace lw {

// The addresses of the two pages that the consent screen names. One that is empty is no link.
struct ConsentConfig {
  std::string PolicyUrl;
  std::string TermsUrl;
  LW_FIELDS(PolicyUrl, TermsUrl)
};

class GdprConsentPanelView final : public View {
 public:
  explicit GdprConsentPanelView(const ConsentConfig& config);

  Observable<Unit> OnAccepted() const { return Child<Button>("AcceptConsent").OnClick(); }

 private:
  void LinkTo(std::string_view button, const std::string& address);
};

// Stands before the start of the game, until the player has consented once on this device.
class GdprConsentService final : public Implements<IGdprStatusProvider> {
 public:
  LW_INJECT(GdprConsentService(const ConsentConfig& config, IDisposer& disposer))
      : config_(config), disposer_(disposer) {}

  // Calls `proceed` at once, or when the player accepts.
  void AskOnce(Action proceed);
  bool GetWasGdprPanelShown() const override { return panelWasShown_; }

 private:
  const ConsentConfig& config_;
  IDisposer& disposer_;
  bool panelWasShown_ = false;
};

}  // namespace lw
