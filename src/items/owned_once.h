#pragma once

namespace lw {

// An item of a thing that a player owns once, as a super manager: granted while the player has it already, it gives
// nothing. Whatever pays one as a reward asks first, so that a reward is never marked given while nothing was given.
class IOwnedOnce {
 public:
  virtual ~IOwnedOnce() = default;
  virtual bool IsOwned() const = 0;
};

// Whether granting the item now would give nothing: it is a thing owned once, and the player has it.
template <class Item>
bool IsOwnedAlready(const Item& item) {
  const auto* once = dynamic_cast<const IOwnedOnce*>(&item);
  return once && once->IsOwned();
}

}  // namespace lw
