/*
 * Shows, hides and stacks panels. When it is enabled, a PanelView takes an order in front of the
 * open ones and starts its opening animation, if it has one. Closing, at once or after an
 * animation, ends in OnCloseButtonPressed, which hides the panel before it notifies. The stacking
 * rests on one list shared by the whole process.
 */
#include "framework/panels/panel_view.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace lw {
namespace {

// Leaves room for the orders that a template uses within its panel.
constexpr int OrdersPerPanel = 100;

// Kept in order of opening, so the last entry has the greatest depth. Entries are cleared out only
// when a panel is enabled, so stale ones may remain until then.
struct ShownPanels : std::vector<Handle<PanelView>> {};

PanelSize ReadPanelSize(Attributes data) {
  return data.Choice<PanelSize>("size",
                                {{"narrow-small", PanelSize::NarrowSmall},
                                 {"wide-small", PanelSize::WideSmall},
                                 {"wide-big", PanelSize::WideBig},
                                 {"wide-medium", PanelSize::WideMedium},
                                 {"fullscreen", PanelSize::Fullscreen}},
                                PanelSize::NarrowSmall);
}

}  // namespace

BasePanelView::BasePanelView()
    : ShouldCloseOtherPanelsWhenOpen(Data().Bool("closes-others", true)),
      PublishPanelCloseEvent(Data().Bool("publishes-close", true)),
      FillsTheScreen(ReadPanelSize(Data()) == PanelSize::Fullscreen) {
  SetActive(false);
}

void BasePanelView::SetVisible(bool visible) {
  // Set first, so that whatever the activation sets off already reads the new state.
  visible_ = visible;
  SetActive(visible);
}

void BasePanelView::OnCloseButtonPressed() {
  // Keeps a second close of a hidden panel from emitting again.
  if (!visible_) return;
  SetVisible(false);
  closed_.OnNext();
  afterClosed_.OnNext();
}

void BasePanelView::ClosePanelWithAnimation() {
  if (GetNode().IsActiveInHierarchy()) OnCloseButtonPressed();
}

// The resting position is read here, before an animation can move the body.
PanelView::PanelView()
    : panelParent_(Child("panel")),
      restingPosition_(panelParent_.Position()),
      size_(ReadPanelSize(Data())),
      templateOrder_(GetNode().Order()) {
  for (Button* button : {CloseButton(), ClosingBackground()}) {
    if (button) button->OnClick().Subscribe(*this, [this] { OnCloseTapped(); });
  }
}

void PanelView::ClosePanelWithAnimation() {
  auto* animation = GetNode().Get<IPanelAnimation>();
  if (!animation || !GetNode().IsActiveInHierarchy()) return BasePanelView::ClosePanelWithAnimation();
  // The panel stays visible while the animation plays; hiding and notifying wait for its
  // completion callback.
  animation->PlayCloseAnimation(
      panelParent_, BackgroundImage(), [this] { OnCloseButtonPressed(); }, Target.Get());
}

Label* PanelView::Headline() const {
  return OptionalChild<Label>("txt_headline");
}

Button* PanelView::CloseButton() const {
  return OptionalChild<Button>("btn_close");
}

Button* PanelView::ClosingBackground() const {
  return OptionalChild<Button>("img_close_background");
}

Node* PanelView::ContentParent() const {
  return OptionalChild("img_content_parent");
}

Image* PanelView::Frame() const {
  return OptionalChild<Image>("img_frame");
}

Image* PanelView::BackgroundImage() const {
  return OptionalChild<Image>("img_close_background");
}

void PanelView::OnEnable() {
  MoveInFrontOfOpenPanels();
  if (auto* animation = GetNode().Get<IPanelAnimation>()) {
    // A closing animation may have left the body elsewhere, so each opening starts from the
    // template's position.
    panelParent_.SetPosition(restingPosition_);
    animation->PlayOpenAnimation(panelParent_, BackgroundImage());
  }
}

void PanelView::MoveInFrontOfOpenPanels() {
  auto& shown = ProcessWide<ShownPanels>();
  // Empty handles must go before back() is dereferenced, and this panel's old entry must go so
  // that it does not stack upon itself.
  std::erase_if(
      shown, [this](const Handle<PanelView>& panel) { return !panel || !panel->IsRunning() || panel.Get() == this; });
  // One above the last, not the number of panels: if depths 0 and 1 are open and the first closes,
  // the next still gets 2. With a template order of 5 its order is 5 + 2 * 100 = 205.
  depth_ = shown.empty() ? 0 : shown.back()->depth_ + 1;
  shown.emplace_back(this);
  GetNode().SetOrder(templateOrder_ + depth_ * OrdersPerPanel);
}

const Node& PanelRoot(const BasePanelView& panel) {
  return panel.GetNode();
}

bool CoversTheScreen(const BasePanelView& panel) {
  return panel.FillsTheScreen;
}

}  // namespace lw
