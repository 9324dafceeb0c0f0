/*
 * Carries the backend's pattern of outdated versions to a panel that offers the update.
 * PlayerBlockingServerState sanitizes each record and publishes its pattern; PlayerBlockingService
 * stores that and tests the build's version against it. The first match queues for a turn, and
 * when the turn comes, OnShowPanel makes VersionOutdatedController open its panel.
 * VersionMatchingBackend stands apart from this path and puts the matching question to the server.
 */
#include "backend/features/version_blocking.h"

#include "backend/features/server_state_interfaces.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "framework/platform/build_info.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/collections/version_comparer.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

ClientVersionBlockingDto ClientVersionBlockingSanitizer::Sanitize(ClientVersionBlockingDto record) const {
  if (record.BlockedVersions && !versions_.IsValidPattern(*record.BlockedVersions)) {
    // The warning reads the pattern, so it has to come before the reset.
    logger_.Warning("The blocked versions \"{0}\" are no pattern, and count as none", *record.BlockedVersions);
    record.BlockedVersions.reset();
  }
  return record;
}

void PlayerBlockingServerState::Initialize() {
  // First keeps this to one inner subscription, even if the state reports itself initialized
  // again.
  server_.IsInitialized().IfTrue().First().Subscribe(disposer_, [this] {
    server_.VersionBlocking().Subscribe(disposer_, [this](const std::optional<ClientVersionBlockingDto>& record) {
      // An absent record leaves the earlier pattern standing, while a record without a pattern
      // clears it. Watchers are notified even when the pattern is unchanged.
      if (record) blockedVersions_.SetValueAndForceNotify(sanitizer_.Sanitize(*record).BlockedVersions);
    });
  });
}

void PlayerBlockingService::Initialize() {
  state_.BlockedVersions().Subscribe(disposer_, [this](const std::optional<std::string>& pattern) {
    // Stored before the return below, so patterns that come after the first match are kept too. No
    // pattern leaves the stored one as it was.
    if (pattern) prefs_.BlockedClientVersions.Set(*pattern);
    if (blocked_ || !AffectsVersion(build_.Version(), pattern)) return;
    blocked_ = true;
    ShowPanel();
  });
}

std::optional<bool> PlayerBlockingService::WillBlockVersion(const std::string& version) const {
  const std::optional<std::string>& pattern = state_.BlockedVersions().Value();
  // No answer differs from false, which an empty or invalid pattern gives.
  if (!pattern) return std::nullopt;
  return AffectsVersion(version, pattern);
}

bool PlayerBlockingService::AffectsVersion(const std::string& version,
                                           const std::optional<std::string>& pattern) const {
  // The order matters: the pattern is dereferenced only once it is known to exist.
  if (!pattern || pattern->empty() || !versions_.IsValidPattern(*pattern)) return false;
  return versions_.FitsVersionPatterns(version, *pattern);
}

// The queue hands out its turn once, so the panel opens once a run however often it is asked.
void PlayerBlockingService::ShowPanel() {
  panels_.OnPanelOpenOpportunity(PanelQueuePriority::PlayerBlocking, 1).Subscribe(disposer_, [this] {
    showPanel_.OnNext({});
  });
}

Promise<bool> VersionMatchingBackend::CheckIfVersionMatchesPattern(const std::string& version,
                                                                   const std::string& pattern) {
  return GetRequest<VersionMatchesPatternDto>(disposer_, "checkVersionMatchesPattern",
                                              VersionMatchesPatternRequest{version, pattern})
      .ThenSelect(disposer_, [](const VersionMatchesPatternDto& answer) { return answer.IsMatch; });
}

std::string PlatformStoreAddress(const AppStoreConfig& store, const std::string& bundleIdentifier) {
  switch (Platform::Get().Kind) {
    case PlatformKind::Android: return "market://details?id=" + bundleIdentifier;
    case PlatformKind::Ios: return store.IosStoreUrl;
    case PlatformKind::Desktop: return store.DesktopDownloadUrl;
  }
  // Reached only for a kind outside the three above.
  return {};
}

VersionOutdatedController::VersionOutdatedController(ViewMaker<VersionOutdatedView> createView,
                                                     IPlayerBlockingService& blocking, const AppStoreConfig& store,
                                                     const CurrentVersion& version)
    : LegacyLazyPanelController(std::move(createView)),
      storeAddress_(PlatformStoreAddress(store, version.BundleIdentifier)) {
  // A Subject replays nothing, so this controller must exist before the panel's turn comes, or it
  // misses the signal.
  blocking.OnShowPanel().Subscribe(Disposer(), [this] { OpenPanel(); });
}

void VersionOutdatedController::InitializeView() {
  VersionOutdatedView& view = Panel();
  // Without an address the row is hidden, and its button with it.
  view.UpdateRow.SetActive(!storeAddress_.empty());
  view.UpdateButton.OnClick().Subscribe(Disposer(), [this] { OpenAddress(storeAddress_); });
}

}  // namespace lw
