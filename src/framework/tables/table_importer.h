#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "framework/tables/abstract_importer.h"

namespace lw {

// Reads a table by its name: Table::Load in the game, a test's own text in a test.
using TableLoader = Callback<Table(std::string_view)>;

// An importer whose tables come through a loader. A test hands its own loader to the constructor, which reads at
// once; otherwise the shipped tables are read when the project level sets the importer up.
//
//   class LampImporter final : public Implements<TableImporter, ILampData> {
//     LW_INJECT(LampImporter()) {}
//     explicit LampImporter(const TableLoader& load) { ReadFrom(load); }
//     void Read(const TableLoader& load) override { ReadLamps(load("Lamps")); }
//   };
class TableImporter : public Implements<AbstractImporter> {
 protected:
  // Reads through `load` now, in place of the shipped tables.
  void ReadFrom(const TableLoader& load);

 private:
  virtual void Read(const TableLoader& load) = 0;
  void Setup() final;

  bool read_ = false;
};

}  // namespace lw
