/*
 * Runs an importer's setup at most once, and answers parameter lookups from one table shared by
 * the whole process.
 */
#include "framework/tables/abstract_importer.h"

#include <fmt/core.h>

#include <map>

#include "engine/core/errors.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

class MiscTable {
 public:
  struct Values {
    int Int;
    double Double;
  };

  MiscTable() {
    for (TableRow row : Table::Load("Misc")) {
      const std::string key = row.Text("key");
      const bool isNew = values_.emplace(key, Values{row.Int("value"), row.Double("valueDouble")}).second;
      // `emplace` keeps the first row of a key and reports the second, which is then refused.
      if (!isNew) row.Fail(fmt::format("the key \"{}\" occurs twice", key));
    }
  }

  const Values& At(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) throw ContentError("tables/Misc.csv", 0, fmt::format("there is no key \"{}\"", key));
    return found->second;
  }

 private:
  // The transparent comparison lets `At` search by string_view without building a string.
  std::map<std::string, Values, std::less<>> values_;
};

}  // namespace

void AbstractImporter::Initialize() {
  // The flag is set before `Setup` runs, so a nested call does not start it again.
  if (!std::exchange(isSetUp_, true)) Setup();
}

int AbstractImporter::MiscParam(std::string_view key) {
  return ProcessWide<MiscTable>().At(key).Int;
}

double AbstractImporter::MiscDoubleParam(std::string_view key) {
  return ProcessWide<MiscTable>().At(key).Double;
}

}  // namespace lw
