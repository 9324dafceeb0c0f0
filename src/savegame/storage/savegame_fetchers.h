#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/json.h"

namespace lw {

class ISavegameFileReader;
class ISerializer;
class SavegameFactory;

struct ReadRecords;

// A savegame's text, parsed, and the version that it says it has. A text of this version is read straight into its
// records, and has no document; an older one's document is migrated first.
struct SavegameFetchResult {
  int Version = 0;
  std::string JsonString;
  Json Document;
  std::shared_ptr<ReadRecords> Records;
  // The lists that reading left entries of out, by path and why: told once what was read is played, since a text that
  // does not read whole is read again around its damage, and that reading tells them itself.
  std::vector<std::pair<std::string, std::string>> ListsCut;
};

// Throws SavegameLoadingFetchingError unless the text is a JSON object with a version.
SavegameFetchResult FillInSavegameVersion(std::string json);

// One source of savegames.
class ISavegameFetcher {
 public:
  virtual ~ISavegameFetcher() = default;

  // Throws SavegameLoadingFetchingError.
  virtual SavegameFetchResult LoadSavegame() const = 0;
};

class LocalSavegameFetcher final : public ISavegameFetcher {
 public:
  explicit LocalSavegameFetcher(ISavegameFileReader& reader) : reader_(reader) {}
  SavegameFetchResult LoadSavegame() const override;

 private:
  ISavegameFileReader& reader_;
};

class LocalBackupSavegameFetcher final : public ISavegameFetcher {
 public:
  explicit LocalBackupSavegameFetcher(ISavegameFileReader& reader) : reader_(reader) {}
  SavegameFetchResult LoadSavegame() const override;

 private:
  ISavegameFileReader& reader_;
};

// For a first start, which takes the same way as a stored file.
class NewSavegameFetcher final : public ISavegameFetcher {
 public:
  LW_INJECT(NewSavegameFetcher(SavegameFactory& factory, ISerializer& serializer))
      : factory_(factory), serializer_(serializer) {}
  SavegameFetchResult LoadSavegame() const override;

 private:
  SavegameFactory& factory_;
  ISerializer& serializer_;
};

// For a text of StringCompressor's.
class CompressedSavegameFetcher final : public ISavegameFetcher {
 public:
  explicit CompressedSavegameFetcher(std::string toDecompress) : toDecompress_(std::move(toDecompress)) {}
  SavegameFetchResult LoadSavegame() const override;

 private:
  std::string toDecompress_;
};

// For a savegame's text that came from elsewhere, as from the cloud.
class TextSavegameFetcher final : public ISavegameFetcher {
 public:
  explicit TextSavegameFetcher(std::string json) : json_(std::move(json)) {}
  SavegameFetchResult LoadSavegame() const override;

 private:
  std::string json_;
};

}  // namespace lw
