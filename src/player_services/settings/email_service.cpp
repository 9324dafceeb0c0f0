/*
 * Builds the mail link once, at construction; without a configured address it stays empty and
 * OpenEmail does nothing.
 */
#include "player_services/settings/email_service.h"

#include "engine/http/http.h"
#include "engine/platform/desktop.h"
#include "player_services/settings/settings_config.h"
#include "utility/text/format.h"

namespace lw {

EmailService::EmailService(const SettingsConfig& config) {
  if (config.EmailAddress.empty()) return;
  // Escaped because a raw space or & would break the link's query.
  mailUrl_ = Format("mailto:{0}?subject={1}", config.EmailAddress, EscapeUrlPiece(config.EmailSubject));
}

void EmailService::OpenEmail() {
  if (HasAddress()) OpenAddress(mailUrl_);
}

}  // namespace lw
