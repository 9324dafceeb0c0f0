#pragma once

namespace lw {

// Writes the savegame at once, and tells whether it was written whole. A grant that the outside is told about (a
// store purchase finished, an item ticket or a code redeemed, a message marked taken) is told only after this has
// returned true: until then the grant is in memory alone, and a kill or a full disk would lose it.
class ISavegameSaving {
 public:
  virtual ~ISavegameSaving() = default;

  // False while saving is not allowed yet (before the game scene's first build), or when any of the files could not be
  // written; the reason has been logged, and the files on disk still hold the savegame of the last good save.
  [[nodiscard]] virtual bool SaveNow() = 0;
};

}  // namespace lw
