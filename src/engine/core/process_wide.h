#pragma once

namespace lw {

namespace detail {
template <class T>
inline T* processWideInstance = nullptr;
void RegisterProcessWide(void (*destroy)());
}  // namespace detail

// The process's one T, made on first use. This is the only home for mutable global state.
template <class T>
T& ProcessWide() {
  if (!detail::processWideInstance<T>) {
    detail::processWideInstance<T> = new T();
    detail::RegisterProcessWide([] {
      T* instance = detail::processWideInstance<T>;
      detail::processWideInstance<T> = nullptr;
      delete instance;
    });
  }
  return *detail::processWideInstance<T>;
}

// The same if it has been made, else null. For destructors, which should not bring it back.
template <class T>
T* ExistingProcessWide() {
  return detail::processWideInstance<T>;
}

// Destroys all process-wide state, last made first.
void ResetProcessWide();

}  // namespace lw
