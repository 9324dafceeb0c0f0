#pragma once

namespace lw {

// Hides the tap marker while a feature's own animation runs, and shows it again.
struct ChangeMouseClickVisibility {
  bool Visible = true;
};

}  // namespace lw
