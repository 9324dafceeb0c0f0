#include "engine/reactive/stream.h"

namespace lw::rx {

// Never inlined, or the compiler's use-after-free analysis takes every second reference for a dangling one.
[[gnu::noinline]] void Counted::Release() {
  if (--references_ == 0) delete this;
}

Sink::Sink(OnValue onValue, OnFailure onFailure, OnEnd onEnd)
    : onValue_(std::move(onValue)),
      onFailure_(std::move(onFailure)),
      onEnd_(std::move(onEnd)),
      subscription_([this] { Close(); }) {}

Sink::Sink(OnValue onValue, SinkRef out, OnEnd onEnd)
    : onValue_(std::move(onValue)),
      onEnd_(std::move(onEnd)),
      out_(std::move(out)),
      subscription_([this] { Close(); }) {}

// Nothing can feed this sink any more, so its owner may forget it.
Sink::~Sink() {
  open_ = false;
  subscription_.Dispose();
}

void Sink::Fail(const Failure& failure) {
  if (!open_) return;
  Close();
  if (onFailure_) return onFailure_(failure);
  if (!out_) failure.Throw();
  const SinkRef out = out_;
  out->Fail(failure);
}

void Sink::Complete() {
  if (!open_) return;
  Close();
  if (onEnd_) return onEnd_();
  if (!out_) return;
  const SinkRef out = out_;
  out->Complete();
}

void Sink::Add(Disposable item) {
  upstream_.Add(std::move(item));
}

void Sink::Close() {
  if (!open_) return;
  const SinkRef pin(this);
  open_ = false;
  subscription_.Dispose();
  if (broadcaster_) broadcaster_->Detach(*this);
  upstream_.Dispose();
}

// One walk over the sinks. While any is under way the slots stay where they are and the broadcaster stays alive.
class Broadcaster::Delivery {
 public:
  // Inlined, it makes the compiler report a dangling pointer, although the destructor takes it back.
  [[gnu::noinline]] Delivery(Broadcaster& from, const void* value)
      : pin_(&from), from_(from), outer_(from.delivery_), value_(value), end_(from.sinks_.size()) {
    from_.delivery_ = this;
  }
  ~Delivery() {
    from_.delivery_ = outer_;
    if (from_.vacancies_ != 0) from_.Compact();
  }

  void Run() {
    while (next_ < end_) {
      const SinkRef sink = from_.sinks_[next_++];
      if (sink) sink->Next(value_);
    }
  }

 private:
  Ref<Source> pin_;
  Broadcaster& from_;
  Delivery* outer_;
  const void* value_;
  std::size_t next_ = 0;
  std::size_t end_;
};

Broadcaster::~Broadcaster() {
  for (const SinkRef& sink : sinks_) {
    if (sink) sink->broadcaster_ = nullptr;
  }
}

void Broadcaster::Attach(const SinkRef& sink) {
  if (failure_) return sink->Fail(Failure(*failure_));
  if (ended_) return sink->Complete();
  sink->broadcaster_ = this;
  sink->slot_ = static_cast<std::uint32_t>(sinks_.size());
  sinks_.push_back(sink);
}

void Broadcaster::Emit(const void* value) {
  if (!sinks_.empty()) Delivery(*this, value).Run();
}

void Broadcaster::End(std::optional<Failure> failure) {
  if (ended_) return;
  ended_ = true;
  failure_ = failure;
  const std::vector<SinkRef> sinks = sinks_;
  for (const SinkRef& sink : sinks) {
    if (sink) failure ? sink->Fail(*failure) : sink->Complete();
  }
}

void Broadcaster::FinishDelivery() {
  if (delivery_) delivery_->Run();
}

void Broadcaster::Detach(Sink& sink) {
  sink.broadcaster_ = nullptr;
  sinks_[sink.slot_] = {};
  ++vacancies_;
  Compact();
}

void Broadcaster::Compact() {
  if (delivery_ || vacancies_ * 2 < sinks_.size()) return;
  std::erase_if(sinks_, [](const SinkRef& sink) { return !sink; });
  for (std::uint32_t slot = 0; slot < sinks_.size(); ++slot) sinks_[slot]->slot_ = slot;
  vacancies_ = 0;
}

Stream Stream::Create(Callback<void(const SinkRef&)> attach) {
  struct FunctionSource final : Source {
    void Attach(const SinkRef& sink) override { function(sink); }
    Callback<void(const SinkRef&)> function;
  };
  auto* source = new FunctionSource;
  source->function = std::move(attach);
  return Stream(source);
}

void Stream::Attach(const SinkRef& sink) const {
  // A handler that gets a value at once may well destroy the object that holds this stream.
  const Ref<Source> source = source_;
  if (source && sink->IsOpen()) source->Attach(sink);
}

Disposable Stream::Subscribe(IDisposer* owner, OnValue onValue) const {
  return Subscribe(owner, std::move(onValue), {}, {});
}

Disposable Stream::Subscribe(IDisposer* owner, OnValue onValue, OnFailure onFailure, OnEnd onEnd) const {
  const SinkRef sink(new Sink(std::move(onValue), std::move(onFailure), std::move(onEnd)));
  Disposable subscription = sink->Subscription();
  // Tied first, so that an owner that has ended gets no value at all.
  if (owner) owner->Add(subscription);
  Attach(sink);
  return subscription;
}

Disposable Stream::Feed(const SinkRef& out, OnValue onValue, OnEnd onEnd) const {
  const SinkRef sink(new Sink(std::move(onValue), out, std::move(onEnd)));
  Disposable subscription = sink->Subscription();
  out->Add(subscription);
  Attach(sink);
  return subscription;
}

}  // namespace lw::rx
