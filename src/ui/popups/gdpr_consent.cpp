/*
 * Lets the game proceed only with the player's consent. AskOnce goes on directly when a consent is
 * stored; otherwise it builds the view in a scene of its own and leaves the rest to the
 * subscription on the accept button.
 */
#include "ui/popups/gdpr_consent.h"

#include "engine/platform/desktop.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

GdprConsentPanelView::GdprConsentPanelView(const ConsentConfig& config) {
  const bool hasPages = !config.PolicyUrl.empty() || !config.TermsUrl.empty();
  // The pages are opened by buttons below the text, which are easier to hit than words in it.
  Child<Label>("Message").SetText(hasPages ? ScriptLocalization::GdprPanelContent("", "", "", "")
                                           : ScriptLocalization::Get("ConsentWithoutPages"));
  LinkTo("Policy", config.PolicyUrl);
  LinkTo("Terms", config.TermsUrl);
  Child("Links").SetActive(hasPages);
}

void GdprConsentPanelView::LinkTo(std::string_view button, const std::string& address) {
  // With only PolicyUrl set, "Links" stays active but "Terms" is hidden, so no button shows
  // without an address.
  Child(button).SetActive(!address.empty());
  Child<Button>(button).OnClick().Subscribe(*this, [address] { OpenAddress(address); });
}

void GdprConsentService::AskOnce(Action proceed) {
  Preference<bool>& consent = PlayerPrefsManager::Instance().GdprConsentProvided;
  if (consent.Get()) return proceed();

  FontAssetLocalizeService::LoadFontAssets();
  Node& scene = Stage::Get().CreateScene("Consent");
  auto& view = Instantiate<GdprConsentPanelView>("ui/consent", scene, config_);
  panelWasShown_ = true;
  // Only accepting stores the consent, so a player who quits here is asked again at the next
  // start.
  view.OnAccepted().Subscribe(disposer_, [&scene, &consent, proceed = std::move(proceed)] {
    scene.Destroy();
    consent.Set(true);
    proceed();
  });
}

}  // namespace lw
