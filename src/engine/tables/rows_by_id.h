#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {

// A table's rows by their ids, in file order, as its reader made them. A second row with an id fails with its line;
// asking for an id that the table lacks fails naming the table and the id.
template <class Row>
class RowsById {
 public:
  // `file` and `what` name the table and its rows in that error: "No decoration with id 7".
  RowsById(std::string file, std::string what) : file_(std::move(file)), what_(std::move(what)) {}

  void Add(const TableRow& row, int id, Row value) {
    if (rows_.contains(id)) row.Fail("duplicate id");
    rows_.emplace(id, std::move(value));
    ids_.push_back(id);
  }

  const std::vector<int>& Ids() const { return ids_; }
  bool Contains(int id) const { return rows_.contains(id); }

  const Row& At(int id) const {
    const auto row = rows_.find(id);
    if (row == rows_.end()) throw ContentError(file_, 0, "No " + what_ + " with id " + std::to_string(id));
    return row->second;
  }

  // The first id, in file order, whose row `matches`.
  template <class Matches>
  std::optional<int> FindId(Matches matches) const {
    for (const int id : ids_) {
      if (matches(rows_.at(id))) return id;
    }
    return std::nullopt;
  }

 private:
  std::string file_;
  std::string what_;
  std::vector<int> ids_;
  std::map<int, Row> rows_;
};

// Adds a row under its key to a reader's own map, refusing a second row of the same key with an error that names the
// table.
template <class Map, class Value>
void AddUniqueRow(Map& map, std::string_view table, int key, Value value) {
  if (!map.emplace(key, std::move(value)).second) {
    throw ContentError("tables/" + std::string(table) + ".csv", 0, "the key " + std::to_string(key) + " stands twice");
  }
}

}  // namespace lw
