#pragma once

#include <memory>

namespace lw {

// A fixed piece of work of the kind that the game's logic does: it follows pointers among small objects scattered
// over the heap, calls a virtual function and looks a key up in a hash table for each, and does a little arithmetic.
// Its time on this processor, measured beside the game's in the same run, is the floor of the budgets that would
// otherwise hold only on a machine as fast as the one they were set on: a slower processor or memory slows both.
class ReferenceWork {
 public:
  ReferenceWork();
  ~ReferenceWork();
  ReferenceWork(const ReferenceWork&) = delete;
  ReferenceWork& operator=(const ReferenceWork&) = delete;

  // Does the work once, and answers its processor time in milliseconds.
  double Milliseconds();

 private:
  struct Parts;

  void Visit(int rounds) const;

  std::unique_ptr<Parts> parts_;
};

}  // namespace lw
