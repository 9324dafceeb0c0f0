#pragma once

#include <optional>

#include "engine/core/type_name.h"
#include "utility/either/either.h"
#include "utility/promises/promise.h"

namespace lw {

// Resolved with the first case, or rejected with the second.
template <class A, class B>
Promise<A, B> ToPromise(const Either<A, B>& either) {
  return either.Unify(&Promise<A, B>::Resolved, &Promise<A, B>::Rejected);
}

// Resolved with the value, or rejected when there is none.
template <class T>
Promise<T> ToPromise(const std::optional<T>& optional, const std::optional<Failure>& ifNotPresent = std::nullopt) {
  if (optional) return Promise<T>::Resolved(*optional);
  return Promise<T>::Rejected(ifNotPresent.value_or(Error("Unable to Extract value of type: " + TypeName<T>())));
}

}  // namespace lw
