#pragma once

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_view.h"

namespace lw {

// Connects a panel view with the bus: announces its opening and closing, closes it when another panel takes its place,
// and answers the back key.
class AbstractPanelController {
 public:
  virtual ~AbstractPanelController() = default;

  virtual bool IsVisible();
  // Opening a visible panel, or closing a hidden one, does nothing. Closing is immediate.
  virtual void OpenPanel();
  virtual void ClosePanel();
  // For a button that toggles the panel. `onOpened` runs only when this opened it.
  void OpenOrCloseWithAnimationWhenAlreadyOpen(const Action& onOpened = {});

 protected:
  // By default the panel closes for any other that closes others and does not name it as a parent.
  virtual bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event);
  virtual void OnShouldCloseWhenOtherPanelOpens() { ClosePanel(); }
  // By default the panel closes with its animation.
  virtual void OnBackButtonPressed();
  // Publishes ClosePanelEvent; an override calls it too.
  virtual void OnPanelClosed();

  void Watch(BasePanelView& view, IDisposer& owner);

 private:
  virtual BasePanelView& BasePanel() = 0;
};

// The controller of a view that exists already.
template <class TView>
class PanelController : public AbstractPanelController {
 public:
  PanelController(TView& view, IDisposer& disposer) : view_(view) { Watch(view, disposer); }

  TView& Panel() const { return *view_; }

 private:
  BasePanelView& BasePanel() final { return *view_; }

  Handle<TView> view_;
};

// A controller with nothing of its own, which its level creates when it is bound.
template <class TView>
class SimplePanelController : public Implements<PanelController<TView>, IInitializable> {
 public:
  LW_INJECT(SimplePanelController(TView& view, IDisposer& disposer))
      : Implements<PanelController<TView>, IInitializable>(view, disposer) {}

  void Initialize() override {}
};

// The same for a panel that the back key closes without animation.
template <class TView>
class ClosePanelWithBackButtonController final : public SimplePanelController<TView> {
 public:
  LW_INJECT(ClosePanelWithBackButtonController(TView& view, IDisposer& disposer))
      : SimplePanelController<TView>(view, disposer) {}

 private:
  void OnBackButtonPressed() override { this->ClosePanel(); }
};

// Makes a view when it is called; see LazyView and IViewFactory::InstantiateLazy.
template <class TView>
using ViewMaker = Callback<TView&()>;

// Whether a lazy panel keeps its view once it has closed. A released view is made afresh, and InitializeView runs
// again, when the panel is next needed: until then the panel holds no nodes, and the pictures that only it showed leave
// the atlas. Keeping suits a panel that opens often and briefly, as the loading overlay.
enum class ClosedView { Kept, Released };

// The controller of a view that is made when it is first needed.
template <class TView>
class LazyPanelController : public AbstractPanelController {
 public:
  LazyPanelController(ViewMaker<TView> createView, IDisposer& disposer, ClosedView closed = ClosedView::Kept)
      : createView_(std::move(createView)), closed_(closed) {
    endsWithOwner_ = Disposable([this] {
                       viewLifetime_.Dispose();
                       release_.Dispose();
                     }).AddTo(disposer);
  }
  // The owner may outlive the controller, as the disposer of a legacy controller's other base does.
  ~LazyPanelController() { endsWithOwner_.Dispose(); }
  LazyPanelController(const LazyPanelController&) = delete;
  LazyPanelController& operator=(const LazyPanelController&) = delete;

  TView& Panel() {
    if (!isInitialized_.Value()) MakeView();
    return *view_;
  }
  // Whether the view exists.
  ReadOnlyProperty<bool> IsInitialized() const { return isInitialized_; }
  // A panel without its view is closed: asking, or closing it, makes no view.
  bool IsVisible() override { return isInitialized_.Value() && view_->Visible(); }
  void ClosePanel() override {
    if (isInitialized_.Value()) AbstractPanelController::ClosePanel();
  }

 protected:
  // Runs each time the view has been made. What it ties to ViewDisposer() ends when the view is released.
  virtual void InitializeView() {}
  // Runs as a released view goes, once what was tied to ViewDisposer() has ended, for what the controller keeps of it.
  virtual void OnViewReleased() {}
  IDisposer& ViewDisposer() { return viewLifetime_; }

 private:
  BasePanelView& BasePanel() final { return Panel(); }

  void MakeView() {
    view_ = createView_();
    isInitialized_.Set(true);
    Watch(*view_, viewLifetime_);
    // On the next frame, so that whoever hears of the closing is done with the view, and unless it opened again.
    if (closed_ == ClosedView::Released) {
      view_->AfterPanelClosed().Subscribe(viewLifetime_, [this] {
        NextFrame().Subscribe(release_, [this] {
          if (view_ && !view_->Visible()) ReleaseView();
        });
      });
    }
    InitializeView();
  }

  void ReleaseView() {
    viewLifetime_.Clear();
    OnViewReleased();
    view_->GetNode().Destroy();
    view_ = {};
    isInitialized_.Set(false);
    Stage::Get().LetGoOfUnshownPictures();
    ReturnFreedMemoryAtFrameEnd();
  }

  ViewMaker<TView> createView_;
  ClosedView closed_;
  ReactiveProperty<bool> isInitialized_;
  Handle<TView> view_;
  CompositeDisposable viewLifetime_;
  SerialDisposable release_;
  Disposable endsWithOwner_;
};

// The same two as AbstractControllers: with Disposer(), Subscribe and Publish, and disposed by every reload.
template <class TView>
class LegacyPanelController : public AbstractController, public PanelController<TView> {
 public:
  explicit LegacyPanelController(TView& view) : PanelController<TView>(view, Disposer()) {}
};

template <class TView>
class LegacyLazyPanelController : public AbstractController, public LazyPanelController<TView> {
 public:
  explicit LegacyLazyPanelController(ViewMaker<TView> createView, ClosedView closed = ClosedView::Kept)
      : LazyPanelController<TView>(std::move(createView), Disposer(), closed) {}
};

}  // namespace lw
