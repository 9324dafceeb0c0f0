/*
 * Opens a pooled view together with a sub-context of its own and ties their ends together. Open
 * takes a view, announces it if it is a panel, binds the arguments before the recipe installs, and
 * hangs the clean-up on the context's disposal. That clean-up gives up the lease, then announces
 * the closing if it is still due, and may release idle views a frame later.
 */
#include "framework/contexts/view_context.h"

#include "framework/events/game_events.h"
#include "framework/panels/open_panel_count.h"
#include "framework/views/view_pool.h"

namespace lw {
namespace {

// Notes whether a panel's controller has announced its closing, so that the context does not do so a second time.
struct ClosingWatch {
  explicit ClosingWatch(const BasePanelView* panel) {
    // The handler captures `this`, so a watch must stay at one address; Open holds it in a
    // shared_ptr that the clean-up shares.
    GlobalBus().OnEvent<ClosePanelEvent>().Subscribe(Subscription, [this, panel](const ClosePanelEvent& event) {
      if (event.ClosingPanel == panel) IsAnnounced = true;
    });
  }

  CompositeDisposable Subscription;
  bool IsAnnounced = false;
};

}  // namespace

ViewContextFactory::ViewContextFactory(ViewContextRecipe recipe, ISubContextFactory& subContexts, Container& level)
    : recipe_(std::move(recipe)), subContexts_(subContexts), level_(level) {}

SubContext ViewContextFactory::Open(Node* parent, const ContextStep& bindArguments) {
  // An ended level gives an empty SubContext, and no view is taken.
  if (level_.IsDisposed()) return {};
  ViewStore& views = recipe_.Views();
  View& view = views.Take(parent);
  const Disposable lease = views.LeaseOf(view);

  const Handle panel(dynamic_cast<BasePanelView*>(&view));
  // The watch starts before the panel is announced, so a closing published while the context is
  // still being built is noticed too.
  const auto closing = std::make_shared<ClosingWatch>(panel.Get());
  if (panel) GlobalBus().Publish(OpenPanelEvent{panel.Get()});

  SubContext context = subContexts_.Open(recipe_.Name, [&](Container& level) {
    bindArguments(level);
    recipe_.Install(level, view);
  });
  context.OnDisposal([this, lease, panel, closing] {
    lease.Dispose();
    if (panel && !closing->IsAnnounced && IsAnyPanelOpen()) GlobalBus().Publish(ClosePanelEvent{panel.Get()});
    if (recipe_.Closed == ClosedView::Released) ReleaseIdleViewsNextFrame();
  });
  if (recipe_.DespawnOnMineSwitch) {
    GlobalBus().OnEvent<ReloadGameSceneEvent>().Subscribe(context, [context]() mutable { context.Dispose(); });
  }
  return context.AddTo(view).AddTo(open_);
}

// On the next frame, so that whoever hears of the closing is done with the view.
void ViewContextFactory::ReleaseIdleViewsNextFrame() {
  // The serial slot holds one wait: a second closing in the same frame replaces the first, and the
  // release runs once.
  NextFrame().Subscribe(release_, [this] {
    if (level_.IsDisposed() || !recipe_.Views().ReleaseIdle()) return;
    Stage::Get().LetGoOfUnshownPictures();
    ReturnFreedMemoryAtFrameEnd();
  });
}

bool ViewContextFactory::IsAnyPanelOpen() const {
  const auto* panels = level_.TryResolve<IOpenPanelCountService>();
  // Without a count service a panel is taken to be open, so its closing is still announced.
  return !panels || panels->OpenPanelCount().Value() > 0;
}

ViewContextPanelController::ViewContextPanelController(BasePanelView& view, IDisposer& disposer,
                                                       ISubContextDisposer& context)
    : Implements(view, disposer) {
  view.AfterPanelClosed().Subscribe(disposer, [&context] { context.Dispose(); });
}

void CloseOnBackButton(IDisposer& owner, BasePanelView& view) {
  view.BackButtonCallback.Subscribe(owner, [&view] { view.ClosePanelWithAnimation(); });
}

}  // namespace lw
