#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class IMigrator;
class IMineIdentifierData;
class Json;
class SavegameFactory;
struct Savegame;

// A savegame of which some records could not be read, and the names of those records ("Mines/2", "Iaps", "Mine 3"
// for one that read but cannot be played).
struct PartialSavegame {
  std::shared_ptr<lw::Savegame> Savegame;
  std::vector<std::string> LostRecords;
};

// Reads what can be read of a savegame text that does not read whole, so that a damaged field costs no more than the
// record that holds it. Each record of the root, and each element of a list of records, reads by itself: one that does
// not read keeps the value of a new game, and a list drops the element. A text cut short, or broken at a value that is
// no JSON (NaN, Infinity), keeps the records before the fault. Each loss is logged, one warning a record.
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

 private:
  All<IMigrator> migrators_;
  SavegameFactory& factory_;
  const IMineIdentifierData& identity_;
};

// The store's transaction ids that a savegame text names as granted, from whatever of the text reads.
std::vector<std::string> GrantedTransactionIdsIn(const std::string& text);

// The text with each bare NaN, Infinity and -Infinity, which no JSON reader takes, made a string in its place, so that
// the rest of the text parses and only the field that holds one is refused.
std::string QuoteNonNumbers(std::string_view text);

}  // namespace lw
