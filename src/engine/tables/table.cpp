#include "engine/tables/table.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/content_files.h"
#include "engine/core/errors.h"

namespace lw {

// Cuts the text into cells, row by row. Quoted cells are unescaped in place.
class Table::Reader {
 public:
  explicit Reader(Table& table) : table_(table), text_(table.text_.data()), end_(table.text_.size()) {
    if (table.text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  int Line() const { return line_; }

  // Moves over blank lines and comments; false at the end of the text.
  bool FindRow() {
    for (SkipSpaces(); at_ < end_; SkipSpaces()) {
      if (text_[at_] != '#' && text_[at_] != '\n') return true;
      while (at_ < end_ && text_[at_++] != '\n') {
      }
      ++line_;
    }
    return false;
  }

  void ReadRow(std::vector<Range>& cells) {
    do {
      SkipSpaces();
      cells.push_back(at_ < end_ && text_[at_] == '"' ? ReadQuoted() : ReadPlain());
    } while (at_ < end_ && text_[at_++] == ',');
    ++line_;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  static Range Between(std::size_t start, std::size_t end) {
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
  }

  bool AtCellEnd() const { return at_ == end_ || text_[at_] == ',' || text_[at_] == '\n'; }

  void SkipSpaces() {
    while (at_ < end_ && IsSpace(text_[at_])) ++at_;
  }

  Range ReadPlain() {
    const std::size_t start = at_;
    while (!AtCellEnd()) ++at_;
    std::size_t end = at_;
    while (end > start && IsSpace(text_[end - 1])) --end;
    return Between(start, end);
  }

  Range ReadQuoted() {
    const int firstLine = line_;
    const std::size_t start = ++at_;
    std::size_t end = start;
    for (;; ++at_) {
      if (at_ == end_) table_.Fail(firstLine, "a quote is never closed");
      if (text_[at_] == '"' && (++at_ == end_ || text_[at_] != '"')) break;
      if (text_[at_] == '\n') ++line_;
      text_[end++] = text_[at_];
    }
    SkipSpaces();
    if (!AtCellEnd()) table_.Fail(line_, "text follows a closing quote");
    return Between(start, end);
  }

  Table& table_;
  char* text_;
  std::size_t end_;
  std::size_t at_ = 0;
  int line_ = 1;
};

Table Table::Load(std::string_view name) {
  const std::string fileName = fmt::format("tables/{}.csv", name);
  Table table(fileName, ReadContent(fileName));
  if (table.size() == 0) table.Fail(1, "no row follows the line of column names");
  return table;
}

Table::Table(std::string fileName, std::string text) : fileName_(std::move(fileName)), text_(std::move(text)) {
  Reader reader(*this);
  if (!reader.FindRow()) Fail(1, "the line of column names is missing");
  const int headerLine = reader.Line();
  std::vector<Range> header;
  reader.ReadRow(header);
  for (Range cell : header) {
    if (HasColumn(TextOf(cell))) Fail(headerLine, fmt::format("two columns are named \"{}\"", TextOf(cell)));
    columns_.emplace_back(TextOf(cell));
  }

  while (reader.FindRow()) {
    lines_.push_back(reader.Line());
    const std::size_t before = cells_.size();
    reader.ReadRow(cells_);
    const std::size_t count = cells_.size() - before;
    if (count != columns_.size()) Fail(lines_.back(), fmt::format("{} cells for {} columns", count, columns_.size()));
  }
}

bool Table::HasColumn(std::string_view column) const {
  return std::ranges::find(columns_, column) != columns_.end();
}

void Table::Fail(int line, std::string_view reason) const {
  throw ContentError(fileName_, line, std::string(reason));
}

std::string_view TableRow::Cell(std::string_view column) const {
  const std::vector<std::string>& columns = table_->columns_;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == column) return table_->TextOf(table_->cells_[index_ * columns.size() + i]);
  }
  Fail(fmt::format("there is no column \"{}\"", column));
}

template <class Number>
Number TableRow::Parse(std::string_view column, std::string_view kind) const {
  const std::string_view cell = Cell(column);
  Number value{};
  if (cell.empty()) return value;
  const char* end = cell.data() + cell.size();
  const auto result = std::from_chars(cell.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(static_cast<double>(value))) {
    Fail(fmt::format("\"{}\" in column \"{}\" is not {}", cell, column, kind));
  }
  return value;
}

int TableRow::Int(std::string_view column) const {
  return Parse<int>(column, "a 32-bit whole number");
}

double TableRow::Double(std::string_view column) const {
  return Parse<double>(column, "a number");
}

bool TableRow::Bool(std::string_view column) const {
  const std::string_view cell = Cell(column);
  if (cell == "true" || cell == "1") return true;
  if (cell == "false" || cell == "0" || cell.empty()) return false;
  Fail(fmt::format("\"{}\" in column \"{}\" is not true or false", cell, column));
}

void TableRow::Fail(std::string_view reason) const {
  table_->Fail(table_->lines_[index_], reason);
}

}  // namespace lw
