#pragma once

namespace lw {

class IMineIdentifierData;
struct MineSavegame;
struct Savegame;

// Throws FormatError for a savegame that no game can have written and that the game scene could not be built from: one
// without a normal mine, or with a million miners in a shaft. Refusing it lets the backup take its place, where
// accepting it would fail every start alike. Play cannot exceed any of the limits.
void RequirePlayable(const Savegame& savegame, const IMineIdentifierData& identity);
// The same for one mine.
void RequirePlayableMine(const MineSavegame& mine);

}  // namespace lw
