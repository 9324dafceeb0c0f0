#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lw {

class Table;

// A column looked up once, so that reading it from many rows does not compare names.
struct TableColumn {
  std::size_t Index = 0;
};

// One row of a table, valid while the table lives. A missing column or a cell of the wrong kind throws an error that
// names the file, the line and the column.
class TableRow {
 public:
  TableRow(const Table& table, std::size_t index) : table_(&table), index_(index) {}

  // The cell under a column name. An empty cell reads as 0, false or "". A bool is true, false, 1 or 0.
  int Int(std::string_view column) const { return Int(ColumnOf(column)); }
  double Double(std::string_view column) const { return Double(ColumnOf(column)); }
  float Float(std::string_view column) const { return static_cast<float>(Double(column)); }
  bool Bool(std::string_view column) const { return Bool(ColumnOf(column)); }
  std::string Text(std::string_view column) const { return std::string(Cell(ColumnOf(column))); }

  int Int(TableColumn column) const;
  double Double(TableColumn column) const;
  bool Bool(TableColumn column) const;

  // An enumeration, written as its number.
  template <class E>
  E Enum(std::string_view column) const {
    return static_cast<E>(Int(column));
  }

  // Rejects the row for a reason of the reader's own, such as a duplicate key.
  [[noreturn]] void Fail(std::string_view reason) const;

 private:
  TableColumn ColumnOf(std::string_view column) const;
  std::string_view Cell(TableColumn column) const;
  template <class Number>
  Number Parse(TableColumn column, std::string_view kind) const;

  const Table* table_;
  std::size_t index_;
};

// A CSV table. The first line names the columns; blank lines and lines that start with '#' are skipped; spaces around a
// cell are dropped. A cell in double quotes may hold commas, line breaks and doubled quotes.
//
//   for (TableRow row : Table::Load("Elevator")) costs.push_back(row.Double("Cost"));
class Table {
 public:
  // Reads tables/<name>.csv of the content folder.
  static Table Load(std::string_view name);
  // Reads `text`; `fileName` only appears in errors.
  Table(std::string fileName, std::string text);

  bool HasColumn(std::string_view column) const;
  // A missing column fails as reading it from the first row would.
  TableColumn Column(std::string_view column) const;

  // The rows below the header, in file order.
  std::size_t size() const { return lines_.size(); }
  TableRow operator[](std::size_t index) const { return {*this, index}; }

  struct Iterator {
    const Table* Owner;
    std::size_t Index;
    TableRow operator*() const { return {*Owner, Index}; }
    void operator++() { ++Index; }
    bool operator==(const Iterator&) const = default;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // One record per row, as made by `read(TableRow)`.
  template <class Read>
  auto Select(Read read) const {
    std::vector<std::invoke_result_t<Read, TableRow>> records;
    records.reserve(size());
    for (TableRow row : *this) records.push_back(read(row));
    return records;
  }

 private:
  friend class TableRow;
  class Reader;

  // Cells are ranges of `text_`, so that a long table costs a handful of allocations.
  struct Range {
    std::uint32_t Start;
    std::uint32_t Length;
  };

  std::string_view TextOf(Range range) const { return {text_.data() + range.Start, range.Length}; }
  std::optional<TableColumn> Find(std::string_view column) const;
  [[noreturn]] void Fail(int line, std::string_view reason) const;

  std::string fileName_;
  std::string text_;
  std::vector<std::string> columns_;
  std::vector<Range> cells_;
  std::vector<int> lines_;
};

}  // namespace lw
