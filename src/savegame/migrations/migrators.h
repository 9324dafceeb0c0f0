#pragma once

#include <vector>

#include "engine/container/inject.h"

namespace lw {

class Json;

// Brings a savegame document from one version up to another, a step at a time, and stamps it with the new one.
class IMigrator {
 public:
  virtual ~IMigrator() = default;

  // The lowest version that it is meant for.
  virtual int MinVersion() const = 0;

  // Throws SavegameLoadingMigrationError, and then leaves the document half done.
  virtual void Migrate(Json& document, int savegameVersion, int maxVersion) const = 0;
};

// The early formats, up to version 34.
class MigrateFromVersion001 final : public Implements<IMigrator> {
 public:
  int MinVersion() const override { return 1; }
  void Migrate(Json& document, int savegameVersion, int maxVersion) const override;
};

// All later ones. It also logs the step that fails.
class MigrateFromVersion034 final : public Implements<IMigrator> {
 public:
  int MinVersion() const override { return 34; }
  void Migrate(Json& document, int savegameVersion, int maxVersion) const override;
};

// Hands a document through the migrators that it needs, which are in ascending order, up to the current version.
void MigrateToCurrentVersion(const All<IMigrator>& migrators, Json& document, int savegameVersion);

}  // namespace lw
