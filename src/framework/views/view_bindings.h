#pragma once

#include <string>

#include "engine/container/container.h"
#include "framework/contexts/view_context.h"
#include "framework/scenes/game_roots.h"
#include "framework/views/view_factory.h"
#include "framework/views/view_pool.h"

// How wiring and installers make and bind views. A template is named as in "ui/alert", and is read at first use.
// A view that needs services declares `void Inject(IFoo& foo, ...)`, which is called after its Bind and before its
// Start.

namespace lw {

// The root of the scene that a level lives in; for the project level, the stage's persistent node.
Node& SceneOf(Container& level);

// Makes one view, now or when a lazy panel controller first needs it.
template <class TView>
TView& CreateView(Container& level, std::string_view templateName, Node& parent) {
  TView& view = Instantiate<TView>(templateName, parent);
  level.InjectInto(view);
  return view;
}
template <class TView>
TView& CreateView(Container& game, std::string_view templateName, GameRoots root) {
  return CreateView<TView>(game, templateName, game.Resolve<Node>(root));
}
template <class TView>
Callback<TView&()> LazyView(Container& game, std::string templateName, GameRoots root) {
  return [&game, templateName, root]() -> TView& { return CreateView<TView>(game, templateName, root); };
}

template <class TView>
class ViewFactory final : public IViewFactory<TView> {
 public:
  ViewFactory(Container& level, std::string templateName) : level_(level), template_(std::move(templateName)) {}

  TView& Instantiate() override { return Instantiate(SceneOf(level_)); }
  TView& Instantiate(Node& parent) override { return CreateView<TView>(level_, template_, parent); }

 private:
  Container& level_;
  std::string template_;
};

// Binds IViewFactory<TView>, for plain views and panels alike. For several templates of one view, add WithId.
template <class TView>
auto BindViewFactory(Container& level, std::string templateName) {
  return level.BindInstance<IViewFactory<TView>>(Make<ViewFactory<TView>>(level, level, std::move(templateName)))
      .template Injects<TView>();
}

// Binds IViewPool<TView>.
template <class TView>
auto BindViewPool(Container& level, std::string templateName) {
  return level
      .BindFunction<IViewPool<TView>>([templateName](Container& home) -> IViewPool<TView>& {
        const auto make = [&home, templateName](Node& parent) -> View& {
          return CreateView<TView>(home, templateName, parent);
        };
        return Make<IViewPool<TView>>(home, Make<ViewStore>(home, home, SceneOf(home), TypeName<TView>(), make));
      })
      .template Injects<TView>();
}

// Binds the view itself, and its interfaces: one for the level, made at first use.
template <class TView>
auto BindSingletonView(Container& level, std::string templateName, bool activeByDefault = false) {
  return level
      .BindFunction<TView>([templateName, activeByDefault](Container& home) -> TView& {
        TView& view = CreateView<TView>(home, templateName, SceneOf(home));
        view.GetNode().DestroyWith(home);
        SetViewVisible(view, activeByDefault);
        return view;
      })
      .template Injects<TView>();
}

// The view of a view context is bound as itself, its interfaces and, for a panel, BasePanelView.
template <class TView>
void BindContextView(Binding<TView> binding) {
  if constexpr (std::is_base_of_v<BasePanelView, TView>) binding.template As<BasePanelView>();
}

// Binds IViewContextFactory<TInstaller>, and a pool of the view unless there is one. A context that players open now
// and then, and whose view holds much, passes ClosedView::Released so that its view does not wait for the next opening.
template <class TView, class TInstaller>
void BindViewContext(Container& level, std::string templateName, bool despawnOnMineSwitch = true,
                     ClosedView closed = ClosedView::Kept) {
  using Contexts = IViewContextFactory<TInstaller>;
  if (!level.HasBinding<IViewPool<TView>>()) BindViewPool<TView>(level, std::move(templateName));
  const ViewContextRecipe recipe{
      .Name = TypeName<TInstaller>(),
      .Views = [&level]() -> ViewStore& { return level.Resolve<IViewPool<TView>>().Store(); },
      .Install =
          [](Container& context, View& view) {
            BindContextView(context.BindInstance(static_cast<TView&>(view)));
            RunInstaller<TInstaller>(context);
          },
      .DespawnOnMineSwitch = despawnOnMineSwitch,
      .Closed = closed};
  // Planned, the context is a child of this level, as it is of a controller's here that opens it.
  const auto plan = [](Container& context) {
    PrepareSubContext(context, {});
    BindContextPlaceholders(context, typename TInstaller::Arguments{});
    BindContextView(context.BindPlaceholder<TView>());
    RunInstaller<TInstaller>(context);
  };
  level
      .BindPerInjectee<Contexts>([recipe](Container& asker, const std::string&) -> Contexts& {
        return Make<Contexts>(asker, asker.Instantiate<ViewContextFactory>(recipe));
      })
      .template Constructs<ViewContextFactory, ViewContextRecipe>()
      .template Needs<IViewPool<TView>>()
      .Opens(TypeName<TInstaller>(), plan);
}

// Opens the view context, with the event as its argument, whenever a TEvent is published, until the level ends.
template <class TInstaller, class TEvent>
void OpenViewContextOn(Container& level) {
  auto& contexts = level.Resolve<IViewContextFactory<TInstaller>>();
  GlobalBus().OnEvent<TEvent>().Subscribe(level, [&contexts](const TEvent& event) { contexts.Create(event); });
}

}  // namespace lw
