#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "framework/contexts/view_context.h"
#include "ui/widgets/share_button.h"
#include "ui/widgets/vtl_button.h"
#include "utility/promises/promise.h"

namespace lw {

class IEventBus;

// What the popup shows of one feedback. It leaves out an empty text or sprite.
struct FeedbackVto {
  std::string Header;
  std::string Footer;
  Sprite ItemSprite;
  float ItemScale = 1;
  double ShowNextFeedbackAfterTime = 3;
  // A feedback that can be shared shows the share button beside the popup's own, and waits for the player's tap: it
  // does not move on by itself, whether or not a sharing service is there.
  std::optional<FeedbackShare> Share;
};

// One kind of content for the reward popup. It is shown at most once.
class IFeedbackStrategy {
 public:
  virtual ~IFeedbackStrategy() = default;

  virtual FeedbackVto GetFeedbackVto() const = 0;
  // `item` is the node of the picture: a place for a view of the strategy's own, and for particles to start from.
  virtual void ShowFeedback(Node& /*item*/) {}
  // Follows ShowFeedback exactly once, however the popup moves on or ends.
  virtual void CloseFeedback() {}
};

// The argument of the popup's view context: what it shows, in turn.
struct FeedbackStrategies {
  std::vector<IFeedbackStrategy*> List;
};

class GenericFeedbackPanelView final : public PanelView {
 public:
  // Fills the popup, and plays its entrance from the start.
  void Show(const FeedbackVto& feedback);

  Node& ItemImageTransform = Child("Item");
  VtlButton& NextFeedbackButton = Child<VtlButton>("Next");
  VtlButton& ShareButton = Child<VtlButton>("ShareButton");
};

// Moves on at a tap, or after the feedback's time unless it can be shared, and closes after the last.
class GenericFeedbackPanelController final : public Implements<IInitializable, IDisposable> {
 public:
  LW_INJECT(GenericFeedbackPanelController(FeedbackStrategies strategies, GenericFeedbackPanelView& view,
                                           IFeedbackSharing* sharing, IEventBus& bus, IDisposer& disposer));

  void Initialize() override { SetNextFeedback(); }
  void Dispose() override { CloseCurrentFeedback(); }

 private:
  void SetNextFeedback();
  void CloseCurrentFeedback();
  // While a share runs, the popup's own button waits.
  void HoldWhileSharing(bool sharing);

  std::vector<IFeedbackStrategy*> strategies_;
  GenericFeedbackPanelView& view_;
  IFeedbackSharing* sharing_;
  IEventBus& bus_;
  std::size_t nextIndex_ = 0;
  IFeedbackStrategy* current_ = nullptr;
  CompositeDisposable whileShown_;
};

class GenericFeedbackPanelInstaller final : public UiViewInstaller<GenericFeedbackPanelView> {
 public:
  using Arguments = TypeList<FeedbackStrategies>;

 private:
  void Install(Container& context) override { context.BindSingle<GenericFeedbackPanelController>(); }
};

}  // namespace lw
