#pragma once

#include <string_view>

#include "engine/container/inject.h"
#include "engine/tables/table.h"

namespace lw {

// The base of every class that turns a table into the lookups of its feature.
//
//   class IdleImporter final : public Implements<AbstractImporter, IIdleData> {
//     void Setup() override { idleFactor_ = MiscDoubleParam("IdleFactor"); }
//   };
class AbstractImporter : public Implements<IInitializable> {
 public:
  // Runs `Setup` the first time it is called. The project level calls it at start; an importer that is needed earlier,
  // by another one or by a test, may be initialized by whoever needs it, or from its own constructor.
  void Initialize() final;

  // The `value` and the `valueDouble` of a key of the table "Misc", which is read once per run. An unknown key throws.
  static int MiscParam(std::string_view key);
  static double MiscDoubleParam(std::string_view key);

 protected:
  // Reads the importer's tables.
  virtual void Setup() = 0;

 private:
  bool isSetUp_ = false;
};

}  // namespace lw
