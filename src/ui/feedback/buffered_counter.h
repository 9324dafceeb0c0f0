#pragma once

#include <cstdint>
#include <memory>

#include "engine/reactive/property.h"
#include "ui/feedback/particle_events.h"

namespace lw {

class IEventBus;

// Stands between a balance and its text, so that the number climbs as reward particles land on its icon. It answers
// each PlayBufferedParticleAttractorAnimation that aims at the icon. When any flight ends, is cancelled or is overdue,
// it lets go of all that it holds, so it always ends on the true balance.
class BufferedResourceViewController final : public IDisposable {
 public:
  // `updateView` gets what to show: now, and at every change.
  BufferedResourceViewController(Callback<void(double)> updateView, ReadOnlyProperty<double> value, Node& icon,
                                 IEventBus& bus);

  void Dispose() override;
  // Lets go of all that it holds, at once.
  void Release() { ResetBuffer(); }

 private:
  void Hold(const PlayBufferedParticleAttractorAnimation& request);
  void PublishParticleEvent(const PlayBufferedParticleAttractorAnimation& request);
  void OnParticleHit(double share);
  void ResetBuffer();
  void CalculateAndUpdateViewTotal();

  Callback<void(double)> updateView_;
  ReadOnlyProperty<double> value_;
  IEventBus& bus_;
  double buffer_ = 0;
  CompositeDisposable subscriptions_;
  // All that waits for a flight to start, to land or to be overdue.
  CompositeDisposable flights_;
  SerialDisposable expirationTimer_;
};

// The same for a count of whole things, such as skill points: it shows whole numbers, never below 0, and lets go of
// what it holds when `release` emits (the panel that it stands in has closed).
class BufferedLongViewController final : public IDisposable {
 public:
  BufferedLongViewController(Callback<void(std::int64_t)> updateView, const ReadOnlyProperty<std::int64_t>& value,
                             Node& icon, const Observable<Unit>& release, IEventBus& bus);

  void Dispose() override;

 private:
  CompositeDisposable subscriptions_;
  std::unique_ptr<BufferedResourceViewController> counter_;
};

}  // namespace lw
