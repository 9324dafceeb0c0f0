// libFuzzer's entry for a savegame file's text: it is read as a start reads the file, whole where it reads, and
// otherwise for what reads of it, with the store's granted transactions taken out beside; what reads of a text of this
// version, its syntax damaged or cut short or not, is read both as it comes and as a document, and the two must agree.
// Each read either gives a savegame or refuses the text with the error the loader expects; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/core/console.h"
#include "framework/events/event_bus.h"
#include "framework/platform/build_info.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/load_error.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/partial_savegame.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loaders.h"
#include "support/granted_in_document.h"
#include "support/standard_mines.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// What a reader says of the text goes nowhere: a damaged text is the common case here.
struct Unheard final : ILogger {
  void Log(LogLevel, const std::string&, const std::exception*) override {}
  bool LogEnabled(LogLevel) const override { return false; }
};

class TextFetcher final : public ISavegameFetcher {
 public:
  explicit TextFetcher(std::string text) : text_(std::move(text)) {}
  SavegameFetchResult LoadSavegame() const override { return FillInSavegameVersion(text_); }

 private:
  std::string text_;
};

// The loading stages of the game's savegame system, made once for the whole run.
struct Readers {
  Readers() {
    // A new game's times are the clock's: one that stands still lets two readings of a text compare.
    Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
    Console::SetTerminalLevel(LogLevel::None);
    QORLogger::Factory().UpdateLogLevel(LogLevel::None);
    project.BindInstance<IMineIdentifierData>(mines);
    project.BindInstance<IEventBus>(GlobalBus());
    project.BindSingle<BuildInfoProvider>(CurrentVersion{.Version = "1.0", .BuildNumber = 1});
    project.BindSingle<MineSavegameFactory>();
    project.BindSingle<SavegameFactory>();
    project.BindSingle<MigrateFromVersion001>();
    project.BindSingle<MigrateFromVersion034>();
    project.BindSingle<DtoCreatorFromVersion035>();
    project.BindSingle<SavegameLoaderService>();
    project.BindSingle<PartialSavegameReader>();
  }

  FakeMineIdentity mines;
  Container project;
};

void ReadWhole(Readers& readers, const std::string& text) {
  try {
    readers.project.Resolve<SavegameLoaderService>().ReadSavegame(TextFetcher(text));
  } catch (const LoadError&) {
  }
}

// What a reading of what reads says, with the id that a new game draws in place of one that did not read left out, so
// that two readings compare.
struct Heard final : ILogger {
  void Log(LogLevel, const std::string& message, const std::exception*) override { Lines += message + "\n"; }
  bool LogEnabled(LogLevel) const override { return true; }
  std::string Lines;
};

std::string Told(const std::optional<PartialSavegame>& read, std::string lines) {
  if (!read) return lines;
  std::string told = JsonSerializer().Serialize(*read->Savegame).value_or("") + "\n" + lines;
  for (const std::string& lost : read->Lost) told += lost + "\n";
  told += std::to_string(read->Kept);
  const std::string& id = read->Savegame->Id;
  for (std::size_t at = told.find(id); !id.empty() && at != std::string::npos; at = told.find(id, at))
    told.replace(at, id.size(), "<id>");
  return told;
}

// A text read as it parses reads as its document does: the same savegame, lines, losses and kept values.
void CompareReadings(const PartialSavegameReader& reader, const std::string& text) {
  Heard asItComes, fromTheDocument;
  const std::optional<std::optional<PartialSavegame>> streamed = reader.ReadAsItComes(text, asItComes);
  if (!streamed) return;
  const std::optional<PartialSavegame> built = reader.ReadFromDocument(text, fromTheDocument);
  const std::string streamedTold = Told(*streamed, asItComes.Lines);
  const std::string builtTold = Told(built, fromTheDocument.Lines);
  if (streamedTold == builtTold) return;
  // With SAVEGAME_FUZZ_SHOW set, a finding shows both readings, to see where they part.
  if (std::getenv("SAVEGAME_FUZZ_SHOW"))
    std::fprintf(stderr, "as it comes:\n%s\n\nfrom the document:\n%s\n", streamedTold.c_str(), builtTold.c_str());
  __builtin_trap();
}

void ReadWhatReads(Readers& readers, const std::string& text) {
  Unheard unheard;
  const PartialSavegameReader& reader = readers.project.Resolve<PartialSavegameReader>();
  reader.Read(text, unheard);
  // The granted store transactions gathered alone are those that the document lists.
  if (GrantedTransactionIdsIn(text) != GrantedInTheDocument(text)) __builtin_trap();
  CompareReadings(reader, text);
}

}  // namespace
}  // namespace lw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lw::Readers readers;
  const std::string text(reinterpret_cast<const char*>(data), size);
  lw::ReadWhole(readers, text);
  lw::ReadWhatReads(readers, text);
  return 0;
}
