#include "utility/reactive/reactive_extensions.h"

#include <algorithm>
#include <numeric>

namespace lw {
namespace {

template <class T>
std::vector<Observable<T>> AsStreams(const std::vector<ReadOnlyProperty<T>>& properties) {
  return {properties.begin(), properties.end()};
}

Observable<bool> AnyFlagIs(bool wanted, const std::vector<Observable<bool>>& streams) {
  return CombineLatest(streams).Select([wanted](const std::vector<bool>& flags) {
    return std::find(flags.begin(), flags.end(), wanted) != flags.end();
  });
}

}  // namespace

Observable<bool> CombineUsingAnd(const std::vector<Observable<bool>>& streams) {
  return AnyFlagIs(false, streams).Negate();
}

Observable<bool> CombineUsingAnd(const std::vector<ReadOnlyProperty<bool>>& properties) {
  return CombineUsingAnd(AsStreams(properties));
}

Observable<bool> CombineUsingOr(const std::vector<Observable<bool>>& streams) {
  return AnyFlagIs(true, streams);
}

Observable<bool> CombineUsingOr(const std::vector<ReadOnlyProperty<bool>>& properties) {
  return CombineUsingOr(AsStreams(properties));
}

Observable<int> CombineToSum(const std::vector<Observable<int>>& streams) {
  return CombineLatest(streams).Select(
      [](const std::vector<int>& values) { return std::accumulate(values.begin(), values.end(), 0); });
}

Observable<int> CombineToSum(const std::vector<ReadOnlyProperty<int>>& properties) {
  return CombineToSum(AsStreams(properties));
}

Observable<double> MultiplyBy(const Observable<double>& source, double factor) {
  return source.Select([factor](double value) { return factor * value; });
}

rx::Stream rx::CombineGrowing(const Observable<Stream>& streams, Copier copy) {
  return Stream::Defer([streams, copy] {
    const auto slots = std::make_shared<std::vector<Box>>();
    const auto join = [slots, copy](const Stream& inner) {
      const std::size_t index = slots->size();
      slots->emplace_back();
      return Observable<std::vector<Box>>(inner.Transform([slots, copy, index](const void* value, Sink& out) {
        (*slots)[index] = copy(value);
        const auto gap = std::find_if(slots->begin(), slots->end(), [](const Box& slot) { return !slot; });
        const std::vector<Box> leading(slots->begin(), gap);
        if (!leading.empty()) out.Next(&leading);
      }));
    };
    return streams.SelectMany(join).Untyped();
  });
}

}  // namespace lw
