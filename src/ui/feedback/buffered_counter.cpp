/*
 * Shows a balance minus the part that is still in flight. Hold adds a reward to the buffer and
 * launches its particles, each arrival takes a share off, and ResetBuffer drops the rest. All of
 * these end in CalculateAndUpdateViewTotal, as does a change of the balance, so the text follows
 * from just the balance and the buffer.
 */
#include "ui/feedback/buffered_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"

namespace lw {
namespace {

constexpr double BufferPrecisionTolerance = 1e-5;

}  // namespace

BufferedResourceViewController::BufferedResourceViewController(Callback<void(double)> updateView,
                                                               ReadOnlyProperty<double> value, Node& icon,
                                                               IEventBus& bus)
    : updateView_(std::move(updateView)), value_(std::move(value)), bus_(bus) {
  using Request = PlayBufferedParticleAttractorAnimation;
  value_.Subscribe(subscriptions_, [this] { CalculateAndUpdateViewTotal(); });
  bus.OnEvent<Request>().Subscribe(subscriptions_, [this, &icon](const Request& request) {
    if (request.Flight.Destination.Get() == &icon) Hold(request);
  });
}

void BufferedResourceViewController::Dispose() {
  subscriptions_.Dispose();
  flights_.Dispose();
  expirationTimer_.Dispose();
}

void BufferedResourceViewController::Hold(const PlayBufferedParticleAttractorAnimation& request) {
  const PlayParticleAttractorAnimationEvent& flight = request.Flight;
  buffer_ += request.Amount;

  // An amount of 100 with 5 particles gives 20 for each arrival. The lower bound of 1 avoids a
  // division by zero.
  const double share = request.Amount / std::max(flight.ParticleAmount(), 1);
  flight.OnParticleArrival.Subscribe(flights_, [this, share] { OnParticleHit(share); });
  Merge<Unit>(flight.OnAllParticlesHit, flight.OnParticlesCancelled).Subscribe(flights_, [this] { ResetBuffer(); });
  // The timer is shared, so a further request replaces the deadline of the one before it.
  After(expirationTimer_, request.ParticleReleaseDelay + flight.Duration + request.StaleBufferExpirationTimeSeconds,
        [this] { ResetBuffer(); });

  // Published after the subscriptions above, so that no arrival is missed even if the flight
  // starts at once.
  PublishParticleEvent(request);
  CalculateAndUpdateViewTotal();
}

void BufferedResourceViewController::PublishParticleEvent(const PlayBufferedParticleAttractorAnimation& request) {
  std::vector<Observable<Unit>> signals;
  if (request.ClosingUIViewObservable) signals.push_back(*request.ClosingUIViewObservable);
  if (request.ParticleReleaseDelay > 0) signals.push_back(Timer(request.ParticleReleaseDelay));

  if (signals.empty()) return bus_.Publish(request.Flight);
  // Whichever signal comes first launches the flight, and First keeps the other from launching it
  // again. A reset before that drops the launch too.
  Merge(signals).First().Subscribe(flights_, [this, flight = request.Flight] { bus_.Publish(flight); });
}

void BufferedResourceViewController::OnParticleHit(double share) {
  buffer_ -= share;
  // Shares such as 0.1 don't add up exactly in binary, so a tiny remainder counts as nothing left.
  if (buffer_ < BufferPrecisionTolerance) return ResetBuffer();
  CalculateAndUpdateViewTotal();
}

void BufferedResourceViewController::ResetBuffer() {
  buffer_ = 0;
  flights_.Clear();
  expirationTimer_.Clear();
  CalculateAndUpdateViewTotal();
}

void BufferedResourceViewController::CalculateAndUpdateViewTotal() {
  const double total = value_.Value() - buffer_;
  // Written as a negation so that NaN shows 0 too, like a buffer larger than the balance.
  if (!(total >= 0)) return updateView_(0);
  // Fractions are hidden only while something is held: 500 less 33.4 shows 467, and the exact
  // balance returns once the buffer is empty.
  updateView_(buffer_ > 0 ? std::nearbyint(total) : total);
}

BufferedLongViewController::BufferedLongViewController(Callback<void(std::int64_t)> updateView,
                                                       const ReadOnlyProperty<std::int64_t>& value, Node& icon,
                                                       const Observable<Unit>& release, IEventBus& bus) {
  const ReadOnlyProperty<double> amount =
      value.Select([](std::int64_t count) { return static_cast<double>(count); }).ToReadOnlyProperty(subscriptions_);
  const auto show = [updateView = std::move(updateView)](double shown) {
    updateView(std::max<std::int64_t>(0, std::llround(shown)));
  };
  // Created before the subscription to release, whose handler uses counter_.
  counter_ = std::make_unique<BufferedResourceViewController>(show, amount, icon, bus);
  release.Subscribe(subscriptions_, [this] { counter_->Release(); });
}

void BufferedLongViewController::Dispose() {
  subscriptions_.Dispose();
  if (counter_) counter_->Dispose();
}

}  // namespace lw
