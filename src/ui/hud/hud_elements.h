#pragma once

namespace lw {

// Teaches templates the attribute `resource-bar`.
void RegisterHudElements();

}  // namespace lw
