/*
 * Reads tables through a loader; a finished `ReadFrom` makes the later `Setup` skip the shipped
 * ones.
 */
#include "framework/tables/table_importer.h"

#include "engine/tables/table.h"

namespace lw {

void TableImporter::ReadFrom(const TableLoader& load) {
  Read(load);
  read_ = true;
}

void TableImporter::Setup() {
  if (!read_) ReadFrom([](std::string_view name) { return Table::Load(name); });
}

}  // namespace lw
