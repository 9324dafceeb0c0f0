#pragma once

namespace lw {

// Teaches view templates the elements and attributes that docs/ui.md describes. The application calls it; a test that
// builds such a template by itself has to do so too.
void RegisterUiElements();

}  // namespace lw
