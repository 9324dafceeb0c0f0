/*
 * Appends the support mail and page buttons to the entry list in a fixed order, leaving out each
 * one that has no address.
 */
#include "player_services/settings/settings_entries.h"

#include "engine/platform/desktop.h"
#include "player_services/settings/email_service.h"
#include "player_services/settings/settings_config.h"
#include "ui/popups/gdpr_consent.h"

namespace lw {

void AddContactEntries(SettingsEntries& entries, IEmailService& email, const SettingsConfig& settings,
                       const ConsentConfig& consent) {
  const auto addPage = [&entries](const char* name, const char* term, const char* icon, const std::string& address) {
    // The tap holds its own copy of the address, because the reference parameter ends with this
    // call.
    if (!address.empty()) entries.Add({name, term, icon, [address] { OpenAddress(address); }});
  };
  // The mail service is held by reference, so it must outlive the entries.
  if (email.HasAddress()) entries.Add({"MailButton", "Support", "icons/mail", [&email] { email.OpenEmail(); }});
  addPage("TwitterButton", "SettingsNews", "icons/friends", settings.TwitterUrl);
  addPage("PrivacyPolicyButton", "PrivacyPolicy", "icons/shield", consent.PolicyUrl);
  addPage("TermsAndConditions", "TermsOfUse", "icons/info", consent.TermsUrl);
  addPage("Imprint", "SettingsImprint", "icons/info", settings.ImprintUrl);
}

}  // namespace lw
