/*
 * Covers the screen with a spinner while a connection or promise is pending. Starting events and
 * wired streams lead to ShowLoadingForeground, and their ends to ClosePopup, which does nothing
 * while a connection is marked as pending. Announce keeps isShown_ in step with the published
 * toggle event, so that disposal knows whether the overlay must still be reported as hidden.
 */
#include "framework/loading/loading_foreground.h"

#include "engine/core/process_wide.h"
#include "engine/platform/platform.h"
#include "framework/events/ui_events.h"

namespace lw {
namespace {

struct ForcedConnectionError {
  bool IsActive = false;
};

// Fails when the stream has been silent for that long, since the subscription or since its last value.
template <class T>
Observable<T> FailingAfterSilence(Observable<T> source, double seconds) {
  return Observable<T>::Create([source, seconds](Observer<T> observer) {
    auto& timer = Make<SerialDisposable>(observer.Owner());
    // Each restart replaces the wait in the serial timer. With a limit of 10 seconds, a value
    // after 8 seconds moves the deadline to 18.
    const Action restart = [&timer, observer, seconds] {
      After(timer, seconds, [observer] { observer.OnError(TimeoutError("The operation has timed out.")); });
    };
    restart();
    source.Do(restart).Subscribe(
        observer.Owner(), [observer](const T& value) { observer.OnNext(value); },
        [observer](const Failure& failure) { observer.OnError(failure); }, [observer] { observer.OnCompleted(); });
  });
}

}  // namespace

void LoadingForegroundView::Update(float deltaSeconds) {
  constexpr float DegreesPerSecond = 300;
  // Scaled by the frame time, so a full turn takes 1.2 seconds at any frame rate.
  spinner_.SetRotation(spinner_.Rotation() - DegreesPerSecond * deltaSeconds);
}

LoadingForegroundController::LoadingForegroundController(ViewMaker<LoadingForegroundView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<PendingConnectionStartedEvent>([this](const auto& event) { OpenPopup(event); });
  Subscribe<GenericPendingConnectionStartedEvent>([this](const auto& event) { OpenPopup(event); });
  Subscribe<GenericPromiseConnectionStartedEvent>([this](const GenericPromiseConnectionStartedEvent& event) {
    ShowLoadingForeground();
    // A promise does not set the pending mark, so if it settles during a connection the overlay
    // stays.
    event.ConnectionPromise.Finally(Disposer(), [this] { ClosePopup(); });
  });
  Publish<LoadingForegroundControllerInitializedEvent>();
}

void LoadingForegroundController::ShowOn(const Observable<Unit>& events) {
  events.Subscribe(Disposer(), [this] { ShowLoadingForeground(); });
}

void LoadingForegroundController::CloseOn(const Observable<Unit>& events) {
  events.Subscribe(Disposer(), [this] { ClosePopup(); });
}

bool& LoadingForegroundController::ForceConnectionError() {
  return ProcessWide<ForcedConnectionError>().IsActive;
}

void LoadingForegroundController::InitializeView() {
  // The hiding is announced from the panel's closing event, not from ClosePopup, so a closing by
  // another route is reported too.
  ForPanel<LoadingForegroundView>(OnEvent<ClosePanelEvent>()).Subscribe(Disposer(), [this] { Announce(false); });
}

// A reload takes the overlay away without closing it, and the back key would stay blocked.
void LoadingForegroundController::OnDispose() {
  if (isShown_) Announce(false);
}

void LoadingForegroundController::Announce(bool shown) {
  isShown_ = shown;
  Publish(ToggleLoadingScreenEvent{shown});
}

template <class Result>
void LoadingForegroundController::OpenPopup(const ConnectionStartedEvent<Result>& event) {
  // Marked before the overlay is announced, so a close request raised by a listener is already
  // refused.
  isConnectionPending_ = true;
  ShowLoadingForeground();
  const bool mustFail = Platform::Get().IsDevelopmentBuild() && ForceConnectionError();
  // A forced error takes the connection's place, and the event's own observable is not subscribed
  // to.
  const auto connection =
      mustFail ? Observable<Result>::Throw(Error("Forced Connection Error")) : event.ConnectionObservable;
  const auto onValue = [this, onSuccess = event.OnSuccess](const Result& result) {
    // The mark is cleared and the overlay told to close before the caller's handler runs, so a
    // handler that throws cannot leave the screen blocked.
    FinalizeConnection();
    onSuccess(result);
  };
  const auto onFailure = [this, onError = event.OnError](const Failure& failure) {
    FinalizeConnection();
    onError(failure);
  };
  // Silence arrives as a failure and reaches OnError. A connection that ends without a value
  // closes the overlay and calls neither handler.
  FailingAfterSilence(connection, BackendTimeout).Subscribe(Disposer(), onValue, onFailure, [this] {
    FinalizeConnection();
  });
}

void LoadingForegroundController::FinalizeConnection() {
  isConnectionPending_ = false;
  ClosePopup();
}

void LoadingForegroundController::ShowLoadingForeground() {
  // A second start while the overlay is up neither opens nor announces it again.
  if (IsVisible()) return;
  OpenPanel();
  Announce(true);
}

void LoadingForegroundController::ClosePopup() {
  if (!isConnectionPending_ && IsInitialized().Value()) ClosePanel();
}

}  // namespace lw
