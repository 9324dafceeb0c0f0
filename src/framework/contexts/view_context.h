#pragma once

#include "framework/contexts/sub_context.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class ViewStore;

// What BindViewContext knows about one kind of view context.
struct ViewContextRecipe {
  std::string Name;
  Callback<ViewStore&()> Views;
  Callback<void(Container& context, View& view)> Install;
  bool DespawnOnMineSwitch = true;
  // A released view is destroyed on the frame after its context has closed, unless it is out again by then.
  ClosedView Closed = ClosedView::Kept;
};

// The working part of IViewContextFactory, for any view and installer.
class ViewContextFactory final : public IDisposable {
 public:
  LW_INJECT(ViewContextFactory(ViewContextRecipe recipe, ISubContextFactory& subContexts, Container& level));

  SubContext Open(Node* parent, const ContextStep& bindArguments);
  void Dispose() override {
    open_.Dispose();
    release_.Dispose();
  }

 private:
  bool IsAnyPanelOpen() const;
  void ReleaseIdleViewsNextFrame();

  ViewContextRecipe recipe_;
  ISubContextFactory& subContexts_;
  Container& level_;
  CompositeDisposable open_;
  SerialDisposable release_;
};

// Opens a pooled view with a sub-context of its own, in the asker's level. The context has the arguments and the view
// bound when TInstaller runs; the arguments are those of the types that TInstaller::Arguments lists, in that order. A
// panel is announced as opened before that, and as closed exactly once. The context closes through its handle, with its
// view, with the asker's level, and on a reload of the game scene.
template <class TInstaller>
class IViewContextFactory {
 public:
  explicit IViewContextFactory(ViewContextFactory& factory) : factory_(factory) {}

  // The view hangs in its pool's node, or under `parent`.
  template <class... Args>
  SubContext Create(Args&&... args) {
    return Open(nullptr, std::forward<Args>(args)...);
  }
  template <class... Args>
  SubContext Create(Node& parent, Args&&... args) {
    return Open(&parent, std::forward<Args>(args)...);
  }

 private:
  template <class... Args>
  SubContext Open(Node* parent, Args&&... args) {
    static_assert(std::is_same_v<TypeList<ContextArgument<Args>...>, typename TInstaller::Arguments>,
                  "The arguments are not those that the installer declares");
    return factory_.Open(parent, [&]([[maybe_unused]] Container& context) {
      (BindContextArgument(context, std::forward<Args>(args)), ...);
    });
  }

  ViewContextFactory& factory_;
};

// Shows the panel of a view context, and closes the context with it. It leaves the back key to the panel's own
// controller.
class ViewContextPanelController final : public Implements<PanelController<BasePanelView>, IInitializable> {
 public:
  LW_INJECT(ViewContextPanelController(BasePanelView& view, IDisposer& disposer, ISubContextDisposer& context));

  void Initialize() override { Panel().SetVisible(true); }

 private:
  void OnBackButtonPressed() override {}
  // The context announces the closing, unless another controller of the panel has.
  void OnPanelClosed() override {}
};

// The base of the installer of a panel's view context. One whose context is opened with arguments lists their types
// as its own `Arguments`.
template <class TView>
class UiViewInstaller {
 public:
  using Arguments = TypeList<>;

  virtual ~UiViewInstaller() = default;

  void InstallBindings(Container& context) {
    context.BindSingle<ViewContextPanelController>();
    Install(context);
  }

 protected:
  virtual void Install(Container& context) = 0;
};

// Lets the back key close a panel, with its animation, until `owner` ends.
void CloseOnBackButton(IDisposer& owner, BasePanelView& view);

}  // namespace lw
