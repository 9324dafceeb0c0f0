#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "utility/promises/promise.h"

// The share button that a popup of an achievement carries beside its own buttons.
namespace lw {

class IDisposer;
class IEventBus;
class VtlButton;

// What a popup shares when the player taps its share button: where it comes from, and what it says.
struct FeedbackShare {
  std::string PlacementId;
  std::string Text;
};

// Shares an achievement through the player's friends; the promise settles, either way, once the share has ended.
class IFeedbackSharing {
 public:
  virtual ~IFeedbackSharing() = default;
  virtual Promise<> Share(const FeedbackShare& share) = 0;
};

// Makes the button share until `owner` ends. While a share runs the button and the tap marker hide and
// `whileSharing(true)` lets the popup hold still; once it has ended, either way, both come back and
// `whileSharing(false)` follows. The popup itself decides when the button shows, and never waits for it.
void OfferShare(IDisposer& owner, VtlButton& button, IFeedbackSharing& sharing, IEventBus& bus, FeedbackShare share,
                Callback<void(bool)> whileSharing = {});

}  // namespace lw
