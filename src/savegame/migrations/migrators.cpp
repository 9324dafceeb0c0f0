/*
 * Takes a parsed savegame through the numbered migration steps in ascending order.
 * MigrateToCurrentVersion cuts the way into stretches, one for each migrator that is needed, and a
 * migrator passes its stretch and its step tables to RunSteps. That looks up one step for each
 * version and turns most failures into a SavegameLoadingMigrationError. The document is changed in
 * place, so an error in the middle leaves the earlier steps applied.
 */
#include "savegame/migrations/migrators.h"

#include <fmt/core.h>

#include <algorithm>

#include "savegame/migrations/steps.h"
#include "savegame/model/load_error.h"
#include "savegame/model/savegame.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

using StepTables = std::initializer_list<std::span<const migration::Step>>;
using FailureLog = void (*)(const std::exception& failure, int step, int savegameVersion);

const migration::Step* FindStep(StepTables tables, int version) {
  for (const auto table : tables) {
    if (const auto step = std::ranges::find(table, version, &migration::Step::Version); step != table.end())
      return &*step;
  }
  return nullptr;
}

// The step of `from` itself is not run, that of `to` is: from 34 to 36 runs steps 35 and 36. When
// both are equal, nothing is touched.
void RunSteps(StepTables tables, Json& document, int from, int to, FailureLog log) {
  if (from > to) throw SavegameLoadingMigrationError::SavegameVersionTooHigh(from, to, document);
  for (int version = from + 1; version <= to; ++version) {
    const migration::Step* step = FindStep(tables, version);
    if (!step) {
      const KeyNotFoundError failure(fmt::format("There is no migration to version {}", version));
      throw SavegameLoadingMigrationError::ErrorWhileMigrating(from, to, failure, &document);
    }
    try {
      const JsonMigrationObject root(document);
      // Looking up "Data" stays inside the try block, so a document without it fails like a broken
      // step.
      step->Apply(version <= migration::LastStepOnRoot ? root : root["Data"]);
    } catch (const ContentError&) {
      // Caught ahead of the general handler, so that it reaches the caller neither logged nor
      // wrapped.
      throw;
    } catch (const std::exception& failure) {
      if (log) log(failure, version, from);
      throw SavegameLoadingMigrationError::ErrorWhileMigrating(from, to, failure);
    }
  }
  // Stamped once, after the last step, so a failed run never claims the target version.
  if (from < to) document.Set("Version", to);
}

void LogFailedStep(const std::exception& failure, int step, int savegameVersion) {
  std::string cause;
  if (const auto* error = dynamic_cast<const ValueHasNoIndexerMigrationException*>(&failure)) {
    cause = fmt::format(" because property {} has no indexer", error->FailingMigrationObject);
  } else if (const auto* error = dynamic_cast<const PropertyDoesNotExistMigrationException*>(&failure)) {
    cause = fmt::format(" because property {} does not exist", error->MissingPropertyName);
  }
  // A savegame from elsewhere is its reader's to report.
  if (ForeignSavegameRead::Active()) return;
  QORLogger::Critical(failure, "Migration {0} failed{1}! SavegameVersion {2}, Target SavegameVersion {3}", step, cause,
                      savegameVersion, Savegame::CurrentVersion);
}

}  // namespace

void MigrateFromVersion001::Migrate(Json& document, int savegameVersion, int maxVersion) const {
  RunSteps({migration::Steps1To34()}, document, savegameVersion, maxVersion, nullptr);
}

void MigrateFromVersion034::Migrate(Json& document, int savegameVersion, int maxVersion) const {
  using namespace migration;
  RunSteps({Steps35To59(), Steps60To84(), Steps85To110(), Steps111To135(), Steps136To163(), Steps164To188()}, document,
           savegameVersion, maxVersion, LogFailedStep);
}

void MigrateToCurrentVersion(const All<IMigrator>& migrators, Json& document, int savegameVersion) {
  for (size_t i = 0; i < migrators.size(); ++i) {
    const bool isLast = i + 1 == migrators.size();
    // With lowest versions 1 and 34, a savegame of version 20 goes to 34 first and from there to
    // the current version.
    const int target = isLast ? Savegame::CurrentVersion : migrators[i + 1]->MinVersion();
    // The last migrator is never skipped, so a savegame newer than the current version still
    // reaches the check in RunSteps that rejects it.
    if (!isLast && savegameVersion >= target) continue;
    migrators[i]->Migrate(document, savegameVersion, target);
    savegameVersion = target;
  }
}

}  // namespace lw
