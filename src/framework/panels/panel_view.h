#pragma once

#include <typeindex>
#include <vector>

#include "engine/reactive/command.h"
#include "engine/ui/view.h"
#include "framework/panels/panel_events.h"

namespace lw {

class Button;
class Image;
class Label;

// A view that opens over the game and closes again. It starts hidden. Its template may set
// data-closes-others="false" and data-publishes-close="false".
class BasePanelView : public View {
 public:
  BasePanelView();

  // Showing and hiding alone tell nobody; a controller's OpenPanel and ClosePanel do.
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);

  // Hides a visible panel, at once or after its animation, and then emits on OnPanelClosedCallback.
  virtual void OnCloseButtonPressed();
  virtual void ClosePanelWithAnimation();
  Observable<Unit> OnPanelClosedCallback() const { return closed_; }
  // Follows when all of those subscribers have run: the moment at which a view context ends.
  Observable<Unit> AfterPanelClosed() const { return afterClosed_; }

  // The exact view classes that stay open when this panel opens.
  virtual std::vector<std::type_index> ParentViewTypes() const { return {}; }
  // The other way round: whether this panel stays open beneath `opening`, which does not know it.
  virtual bool StaysOpenBeneath(const BasePanelView& /*opening*/) const { return false; }

  // Whether opening this panel closes the others, and whether its controller announces its closing.
  bool ShouldCloseOtherPanelsWhenOpen;
  bool PublishPanelCloseEvent;
  // Whether it fills the screen (data-size="fullscreen"), framed or drawn whole by its own canvas.
  bool FillsTheScreen;
  // The back key executes it while this is the panel opened last.
  ReactiveCommand<> BackButtonCallback;

 private:
  Subject<> closed_;
  Subject<> afterClosed_;
  bool visible_ = false;
};

// A component on a panel's root node that animates its opening and closing. `closingBackground` and `target` may be
// null.
class IPanelAnimation {
 public:
  virtual ~IPanelAnimation() = default;

  virtual void PlayOpenAnimation(Node& panelParent, Image* closingBackground) = 0;
  virtual void PlayCloseAnimation(Node& panelParent, Image* closingBackground, Action onComplete, Node* target) = 0;
};

enum class PanelSize { NarrowSmall = 0, WideSmall = 1, WideBig = 2, WideMedium = 3, Fullscreen = 4 };

// The standard panel, which comes to lie in front of those already open in its layer. Its template has the body
// "panel", and may have the label "txt_headline", the buttons "btn_close" and "img_close_background",
// "img_content_parent", the image "img_frame", and data-size: narrow-small, wide-small, wide-big, wide-medium,
// fullscreen.
class PanelView : public BasePanelView {
 public:
  PanelView();

  void ClosePanelWithAnimation() override;

  // The parts; null for one that the template leaves out.
  Node& PanelParent() const { return panelParent_; }
  Label* Headline() const;
  Button* CloseButton() const;
  Button* ClosingBackground() const;
  Node* ContentParent() const;
  Image* Frame() const;
  lw::PanelSize PanelSize() const { return size_; }

  // Where the closing animation flies to.
  Handle<Node> Target;

 protected:
  // A tap on the close button or beside the panel.
  virtual void OnCloseTapped() { ClosePanelWithAnimation(); }
  // A subclass that overrides it calls it too.
  void OnEnable() override;

 private:
  Image* BackgroundImage() const;
  void MoveInFrontOfOpenPanels();

  Node& panelParent_;
  Vec2 restingPosition_;
  lw::PanelSize size_;
  int templateOrder_;
  int depth_ = 0;
};

// The panels of one view class among those that open, or close.
template <class TView>
Observable<TView*> ForPanel(const Observable<OpenPanelEvent>& events) {
  return events.Select([](const OpenPanelEvent& event) { return dynamic_cast<TView*>(event.OpeningPanel); })
      .IfNotNull();
}
template <class TView>
Observable<TView*> ForPanel(const Observable<ClosePanelEvent>& events) {
  return events.Select([](const ClosePanelEvent& event) { return dynamic_cast<TView*>(event.ClosingPanel); })
      .IfNotNull();
}

}  // namespace lw
