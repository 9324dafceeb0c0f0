#pragma once

#include <optional>
#include <string>

#include "engine/core/handle.h"

namespace lw {

class Node;

// Messages for the player: a panel to acknowledge, and a short banner.
struct AlertEvent {
  std::string Headline;
  std::string Message;
};
struct OpenTextBannerEvent {
  std::string Text;
  // Where the banner's centre sits, a fraction of the screen's height from the bottom, for a screen on which the usual
  // place covers what the text speaks of.
  std::optional<float> Height = std::nullopt;
};

// The loading overlay has been shown or hidden; the quit confirmation is to be shown or hidden.
struct ToggleLoadingScreenEvent {
  bool Active = false;
};
struct ToggleConfirmQuitPanelEvent {
  bool Active = false;
};

// Requests to open another feature's panel.
enum class SettingsMenuLocation { CloudSave };
struct OpenSettingsMenuCommand {
  std::optional<SettingsMenuLocation> ScrollLocation;
};
struct OpenBoostOverviewButtonClickedEvent {
  bool ShowIdle = false;
};
struct OpenStatisticButtonClickedEvent {};
struct ShowRequestFeedbackPanelEvent {};
struct PersonalizedAdsPanelCommand {};
struct MailmanCommand {};
struct CloseMailmanPopupEvent {};

// The player is about to leave for one of the game's pages outside it: the away time that follows is not paid, and
// what covers the game closes.
struct LikingUsEvent {};

// A reward particle has reached an icon of the HUD.
struct PlayResourceItemGainAnimationEvent {
  Handle<Node> IconTransform;
};

}  // namespace lw
