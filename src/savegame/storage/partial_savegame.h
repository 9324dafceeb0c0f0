#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class ILogger;
class IMigrator;
class IMineIdentifierData;
class SavegameFactory;
struct Savegame;

// A savegame of which some fields could not be read, and their names: "Resources/Gems/0/GemAmount" for a field that
// takes its default, "Mines/2" for an entry left out of its list, "Mine 3" for a mine that read but cannot be played.
// `Kept` counts the plain values of the text (numbers, texts, flags, at every depth) that the savegame holds: what is
// there, less what was lost. Of two damaged copies it tells which keeps more.
struct PartialSavegame {
  std::shared_ptr<lw::Savegame> Savegame;
  std::vector<std::string> Lost;
  std::size_t Kept = 0;
};

// Reads what can be read of a savegame text that does not read whole, so that a damaged field costs that field and no
// more. Every field, at every depth, reads by itself: one that does not read keeps the value of a new game, and an
// entry of a list of records that does not read is left out (a list of places, as the skill points per continent, keeps
// the place at its default). A value that no JSON reader takes (1e400, a byte that is no UTF-8, NaN) costs only its
// field; a text cut short keeps what came before the cut, less the list entry that the cut left incomplete. Each loss
// is logged, one warning a field.
//
// The store's granted transactions are never lost with the rest of the purchases' record: the ids that read are kept.
class PartialSavegameReader {
 public:
  LW_INJECT(PartialSavegameReader(All<IMigrator> migrators, SavegameFactory& factory,
                                  const IMineIdentifierData& identity))
      : migrators_(std::move(migrators)), factory_(factory), identity_(identity) {}

  // Nothing when not even that much can be used: not an object, of a version that cannot be migrated, or without a
  // playable mine.
  std::optional<PartialSavegame> Read(const std::string& text) const;
  // The same, with its lines to that logger.
  std::optional<PartialSavegame> Read(const std::string& text, ILogger& logger) const;
  // The same, of a document built of the text first: only for an older savegame, whose migrations change the whole
  // document before its records read it. A savegame of this version reads as it comes, as this reads it.
  std::optional<PartialSavegame> ReadFromDocument(const std::string& text, ILogger& logger) const;
  // A savegame of this version, or one that names no version, read into its records as it is parsed, or as it is read
  // apart where its syntax is damaged or it is cut short; of two members with one key the later holds. Nothing where
  // it has to be read as a document: an older version, or data that does not read as a record at all.
  std::optional<std::optional<PartialSavegame>> ReadAsItComes(const std::string& text, ILogger& logger) const;

 private:
  All<IMigrator> migrators_;
  SavegameFactory& factory_;
  const IMineIdentifierData& identity_;
};

// The store's transaction ids that a savegame text names as granted, from whatever of the text reads.
std::vector<std::string> GrantedTransactionIdsIn(const std::string& text);

}  // namespace lw
