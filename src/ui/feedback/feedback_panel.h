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
  // A feedback that can be shared shows the share button beside the popup's own; it moves on as any other.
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

// Moves on at a tap or after each feedback's time, and closes after the last.
class GenericFeedbackPanelController final : public Implements<IInitializable, IDisposable> {
 public:
  LW_INJECT(GenericFeedbackPanelController(FeedbackStrategies strategies, GenericFeedbackPanelView& view,
                                           IFeedbackSharing* sharing, IEventBus& bus, IDisposer& disposer));

  void Initialize() override { SetNextFeedback(); }
  void Dispose() override { CloseCurrentFeedback(); }

 private:
  void SetNextFeedback();
  void CloseCurrentFeedback();
  // After the feedback's time, counted afresh once a share has ended.
  void MoveOnInTime();
  // While a share runs, the popup does not move on.
  void HoldWhileSharing(bool sharing);

  std::vector<IFeedbackStrategy*> strategies_;
  GenericFeedbackPanelView& view_;
  IFeedbackSharing* sharing_;
  IEventBus& bus_;
  std::size_t nextIndex_ = 0;
  IFeedbackStrategy* current_ = nullptr;
  double showFor_ = 0;
  CompositeDisposable whileShown_;
  CompositeDisposable autoAdvance_;
};

class GenericFeedbackPanelInstaller final : public UiViewInstaller<GenericFeedbackPanelView> {
 public:
  using Arguments = TypeList<FeedbackStrategies>;

 private:
  void Install(Container& context) override { context.BindSingle<GenericFeedbackPanelController>(); }
};

}  // namespace lw
