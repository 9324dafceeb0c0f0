#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace lw {

// Exactly one of two values; by convention A is a result and B an error. A chain of SelectManyA runs its steps until
// one of them gives a B, which then reaches the end unchanged.
template <class A, class B>
class Either {
 public:
  static Either CreateA(A value) { return Either(Cases(std::in_place_index<0>, std::move(value))); }
  static Either CreateB(B value) { return Either(Cases(std::in_place_index<1>, std::move(value))); }

  // Each of these calls only the function of the case that is held.
  template <class IfA, class IfB>
  void Handle(IfA ifA, IfB ifB) const {
    Unify([&](const A& a) { ifA(a); }, [&](const B& b) { ifB(b); });
  }
  template <class IfB>
  void HandleB(IfB ifB) const {
    Handle([](const A&) {}, std::move(ifB));
  }
  template <class MapA, class MapB>
  auto Unify(MapA mapA, MapB mapB) const {
    return cases_.index() == 0 ? mapA(std::get<0>(cases_)) : mapB(std::get<1>(cases_));
  }

  // Mapping both cases, or only the first. The function of SelectManyA returns an Either with the same B.
  template <class MapA, class MapB>
  auto Select(MapA mapA, MapB mapB) const {
    using Result = Either<Mapped<MapA, A>, Mapped<MapB, B>>;
    return Unify([&](const A& a) { return Result::CreateA(mapA(a)); },
                 [&](const B& b) { return Result::CreateB(mapB(b)); });
  }
  template <class MapA>
  auto SelectA(MapA mapA) const {
    return Select(std::move(mapA), [](const B& b) { return b; });
  }
  template <class MapA>
  auto SelectManyA(MapA mapA) const {
    return Unify(std::move(mapA), &Mapped<MapA, A>::CreateB);
  }

 private:
  using Cases = std::variant<A, B>;
  template <class F, class T>
  using Mapped = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;

  explicit Either(Cases cases) : cases_(std::move(cases)) {}

  Cases cases_;
};

}  // namespace lw
