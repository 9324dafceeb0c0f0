#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {

// What `read` makes of each row, under the number in the row's `keyColumn`. A key that comes twice is an error.
template <class Read>
auto IndexRows(const Table& table, std::string_view keyColumn, Read read) {
  std::map<int, std::invoke_result_t<Read, TableRow>> rows;
  for (const TableRow row : table) {
    if (!rows.emplace(row.Int(keyColumn), read(row)).second) row.Fail("duplicate " + std::string(keyColumn));
  }
  return rows;
}

// `what` names the key in the KeyNotFoundError.
template <class Value>
const Value& RowAt(const std::map<int, Value>& rows, int key, std::string_view what) {
  const auto found = rows.find(key);
  if (found == rows.end())
    throw KeyNotFoundError("The tables have no " + std::string(what) + ' ' + std::to_string(key));
  return found->second;
}

// An enumeration that is written as its name.
template <class E>
E NamedCell(const TableRow& row, std::string_view column) {
  const std::string name = row.Text(column);
  const std::optional<E> value = ParseEnum<E>(name);
  if (!value) row.Fail("unknown " + std::string(column) + " \"" + name + '"');
  return *value;
}

}  // namespace lw
