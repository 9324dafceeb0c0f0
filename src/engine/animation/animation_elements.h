#pragma once

namespace lw {

// Teaches view templates <Character>, <Particles> and the attributes `animator` and `bone`. The engine calls it; a test
// that builds such a template without an engine has to do so itself.
void RegisterAnimationElements();

}  // namespace lw
