#pragma once

#include <functional>

namespace lw {

// Runs `noisy` with the standard error sent nowhere, for a library that cannot be told to keep quiet. The console's
// lines that other threads write meanwhile wait for it rather than being lost; `noisy` itself must not write one.
void WithoutTerminal(const std::function<void()>& noisy);

}  // namespace lw
