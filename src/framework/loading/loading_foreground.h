#pragma once

#include <any>

#include "framework/panels/panel_controller.h"
#include "utility/promises/promise.h"

namespace lw {

// Blocks the screen until the connection gives a value, fails, ends, or has been silent for ten seconds.
template <class Result>
struct ConnectionStartedEvent {
  Observable<Result> ConnectionObservable;
  Callback<void(const Result&)> OnSuccess = [](const Result&) {};
  Callback<void(const Failure&)> OnError;
};
using PendingConnectionStartedEvent = ConnectionStartedEvent<Unit>;
using GenericPendingConnectionStartedEvent = ConnectionStartedEvent<std::any>;

// Blocks the screen until the promise settles.
struct GenericPromiseConnectionStartedEvent {
  Promise<> ConnectionPromise;
};

struct LoadingForegroundControllerInitializedEvent {};

// A veil with a turning "Spinner".
class LoadingForegroundView final : public BasePanelView {
 private:
  void Bind() override { SetUpdating(true); }
  void Update(float deltaSeconds) override;

  Node& spinner_ = Child("Spinner");
};

// Shows the overlay while a server call, a video or a purchase is pending. It keeps one mark, not a count: of two
// overlapping connections the first to finish closes it.
class LoadingForegroundController final : public LegacyLazyPanelController<LoadingForegroundView> {
 public:
  static constexpr double BackendTimeout = 10;

  LW_INJECT(LoadingForegroundController(ViewMaker<LoadingForegroundView> createView));

  // For wiring: the events of other features that show the overlay, and that close it unless a connection is pending.
  void ShowOn(const Observable<Unit>& events);
  void CloseOn(const Observable<Unit>& events);

  // While it is set, every connection of a development build fails at once.
  static bool& ForceConnectionError();

 private:
  void InitializeView() override;
  void OnDispose() override;

  template <class Result>
  void OpenPopup(const ConnectionStartedEvent<Result>& event);
  void FinalizeConnection();
  void ShowLoadingForeground();
  void ClosePopup();
  void Announce(bool shown);

  bool isConnectionPending_ = false;
  bool isShown_ = false;
};

}  // namespace lw
