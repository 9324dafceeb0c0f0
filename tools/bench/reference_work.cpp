#include "bench/reference_work.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "bench/meters.h"

namespace lw {
namespace {

// Objects about as big as a node or a component, as many as fit the processor's nearer caches on most machines: the
// work measures the processor, and what ran before it does not matter, since a first round warms the caches.
constexpr int Objects = 4096;
constexpr int Rounds = 16;

class Visited {
 public:
  virtual ~Visited() = default;
  virtual double Step(double value) const = 0;

  Visited* Next = nullptr;
  std::uint32_t Key = 0;
  double Weight = 1;
  char Padding[32] = {};
};

class Scaling final : public Visited {
 public:
  double Step(double value) const override { return value * 0.5 + Weight; }
};

class Shifting final : public Visited {
 public:
  double Step(double value) const override { return value - Weight * 0.25; }
};

// A fixed sequence, so that every run and every machine does the same work.
std::uint32_t NextNumber(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

struct ReferenceWork::Parts {
  std::vector<std::unique_ptr<Visited>> Objects;
  std::unordered_map<std::uint32_t, std::uint32_t> Table;
};

ReferenceWork::ReferenceWork() : parts_(std::make_unique<Parts>()) {
  std::uint32_t state = 12345;
  for (int index = 0; index < Objects; ++index) {
    std::unique_ptr<Visited> object;
    if (index % 3 == 0) {
      object = std::make_unique<Shifting>();
    } else {
      object = std::make_unique<Scaling>();
    }
    object->Key = NextNumber(state);
    object->Weight = static_cast<double>(index % 17) / 16;
    parts_->Table.emplace(object->Key, static_cast<std::uint32_t>(index));
    parts_->Objects.push_back(std::move(object));
  }
  // They are visited in an order of their own, not the order in which they were allocated.
  std::vector<int> order(Objects);
  std::iota(order.begin(), order.end(), 0);
  for (int index = Objects - 1; index > 0; --index) std::swap(order[index], order[NextNumber(state) % (index + 1)]);
  for (int index = 0; index < Objects; ++index) {
    parts_->Objects[order[index]]->Next = parts_->Objects[order[(index + 1) % Objects]].get();
  }
}

ReferenceWork::~ReferenceWork() = default;

double ReferenceWork::Milliseconds() {
  Visit(1);
  return ProcessorMilliseconds([this] { Visit(Rounds); });
}

void ReferenceWork::Visit(int rounds) const {
  double value = 0;
  std::uint64_t found = 0;
  const Visited* at = parts_->Objects.front().get();
  for (int step = 0; step < Objects * rounds; ++step) {
    value = at->Step(value);
    found += parts_->Table.find(at->Key)->second;
    at = at->Next;
  }
  benchmark::DoNotOptimize(value);
  benchmark::DoNotOptimize(found);
}

}  // namespace lw
