/*
 * Ties one panel view to the global bus. Opening shows the view and publishes the event, and the
 * subscriptions made in Watch let other controllers close their own panels in answer. Closing goes
 * through the view, whose closed callback leads back to OnPanelClosed, which publishes in turn.
 */
#include "framework/panels/panel_controller.h"

#include <algorithm>

namespace lw {

bool AbstractPanelController::IsVisible() {
  return BasePanel().Visible();
}

void AbstractPanelController::OpenPanel() {
  if (IsVisible()) return;
  BasePanelView& view = BasePanel();
  // Shown before it is published, so that subscribers already find the panel visible.
  view.SetVisible(true);
  GlobalBus().Publish(OpenPanelEvent{&view});
}

void AbstractPanelController::ClosePanel() {
  BasePanel().OnCloseButtonPressed();
}

void AbstractPanelController::OpenOrCloseWithAnimationWhenAlreadyOpen(const Action& onOpened) {
  if (IsVisible()) return BasePanel().ClosePanelWithAnimation();
  OpenPanel();
  if (onOpened) onOpened();
}

bool AbstractPanelController::ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event) {
  const BasePanelView& own = BasePanel();
  const BasePanelView* opening = event.OpeningPanel;
  if (!opening || opening == &own || !opening->ShouldCloseOtherPanelsWhenOpen || own.StaysOpenBeneath(*opening))
    return false;
  // typeid gives the view's dynamic class and the match is exact, so a class derived from a listed
  // parent still closes.
  return std::ranges::count(opening->ParentViewTypes(), std::type_index(typeid(own))) == 0;
}

void AbstractPanelController::OnBackButtonPressed() {
  BasePanel().ClosePanelWithAnimation();
}

void AbstractPanelController::OnPanelClosed() {
  BasePanelView& view = BasePanel();
  if (view.PublishPanelCloseEvent) GlobalBus().Publish(ClosePanelEvent{&view});
}

void AbstractPanelController::Watch(BasePanelView& view, IDisposer& owner) {
  // The panel's own opening arrives here too, and ShouldCloseOnOtherPanelOpened turns it down. The
  // handle is tested first, so that an empty one ends the check before IsVisible asks for the
  // view.
  const auto onOtherPanelOpened = [this, watched = Handle(view)](const OpenPanelEvent& event) {
    if (watched && IsVisible() && ShouldCloseOnOtherPanelOpened(event)) OnShouldCloseWhenOtherPanelOpens();
  };
  GlobalBus().OnEvent<OpenPanelEvent>().Subscribe(owner, onOtherPanelOpened);
  view.OnPanelClosedCallback().Subscribe(owner, [this] { OnPanelClosed(); });
  view.BackButtonCallback.Subscribe(owner, [this] { OnBackButtonPressed(); });
}

}  // namespace lw
