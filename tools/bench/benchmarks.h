#pragma once

namespace lw {

// Tells Google Benchmark of all the measurements that docs/performance.md describes.
void RegisterBenchmarks();

}  // namespace lw
