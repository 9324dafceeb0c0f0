/*
 * Turns the text of a CSV table into ranges of cells and reads single cells as numbers, flags or
 * text. The constructor drives the reader by turns: FindRow stops at the start of a row, then
 * ReadRow appends its cells, first for the header and then for each row below it. All rows share
 * one flat list of cells, which works because a row whose cell count differs from the header's is
 * refused. A parallel list keeps each row's starting line, so that a bad cell found much later can
 * still be reported where it stands.
 */
#include "engine/tables/table.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/content_files.h"
#include "engine/core/errors.h"

namespace lw {

// Cuts the text into cells, row by row. Quoted cells are unescaped in place.
class Table::Reader {
 public:
  explicit Reader(Table& table) : table_(table), text_(table.text_.data()), end_(table.text_.size()) {
    // Steps over a UTF-8 byte order mark, which would otherwise become part of the first column's
    // name.
    if (table.text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  int Line() const { return line_; }

  // Moves over blank lines and comments; false at the end of the text.
  bool FindRow() {
    // Spaces go first, so a line of nothing but spaces counts as blank and an indented '#' still
    // starts a comment.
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
      // Runs at least once and again after each comma, so "a,b," gives three cells, the last one
      // empty.
      cells.push_back(at_ < end_ && text_[at_] == '"' ? ReadQuoted() : ReadPlain());
    } while (at_ < end_ && text_[at_++] == ',');
    // Counts the line break that the loop condition has just consumed, so Line() must be asked
    // before the row is read.
    ++line_;
  }

 private:
  // A carriage return counts as a space, so lines that end in "\r\n" leave no trace in their last
  // cell.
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
    // Trimming moves a separate end back, while at_ stays on the separator that ReadRow looks at
    // next.
    std::size_t end = at_;
    while (end > start && IsSpace(text_[end - 1])) --end;
    return Between(start, end);
  }

  Range ReadQuoted() {
    const int firstLine = line_;
    const std::size_t start = ++at_;
    // The write position, which never overtakes at_ because unescaping only shortens the text. For
    // "a""b" in quotes, the doubled quote is written once and the range covers the three
    // characters a"b.
    std::size_t end = start;
    for (;; ++at_) {
      // Reports the line of the opening quote, since by now line_ has run on to the end of the
      // text.
      if (at_ == end_) table_.Fail(firstLine, "a quote is never closed");
      // Steps past the quote before looking at the next character: a second quote stays in the
      // cell as one, anything else ends it with at_ already behind the closing quote.
      if (text_[at_] == '"' && (++at_ == end_ || text_[at_] != '"')) break;
      // Line breaks inside a cell count too, or errors in later rows would name the wrong line.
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
  // The constructor accepts a table with a header alone; only loading by name insists on a row.
  if (table.size() == 0) table.Fail(1, "no row follows the line of column names");
  return table;
}

Table::Table(std::string fileName, std::string text) : fileName_(std::move(fileName)), text_(std::move(text)) {
  // The reader writes into text_ through a raw pointer, so text_ must not be changed or moved
  // while it runs.
  Reader reader(*this);
  if (!reader.FindRow()) Fail(1, "the line of column names is missing");
  const int headerLine = reader.Line();
  std::vector<Range> header;
  reader.ReadRow(header);
  for (Range cell : header) {
    // Looks among the columns added so far, so the check has to come before the name is added.
    if (HasColumn(TextOf(cell))) Fail(headerLine, fmt::format("two columns are named \"{}\"", TextOf(cell)));
    columns_.emplace_back(TextOf(cell));
  }

  while (reader.FindRow()) {
    lines_.push_back(reader.Line());
    const std::size_t before = cells_.size();
    reader.ReadRow(cells_);
    const std::size_t count = cells_.size() - before;
    // Cell() finds a cell by multiplication alone, so one row with a cell too many or too few
    // would shift every row after it.
    if (count != columns_.size()) Fail(lines_.back(), fmt::format("{} cells for {} columns", count, columns_.size()));
  }
}

bool Table::HasColumn(std::string_view column) const {
  return Find(column).has_value();
}

std::optional<TableColumn> Table::Find(std::string_view column) const {
  const auto found = std::ranges::find(columns_, column);
  if (found == columns_.end()) return std::nullopt;
  return TableColumn{static_cast<std::size_t>(found - columns_.begin())};
}

TableColumn Table::Column(std::string_view column) const {
  if (const std::optional<TableColumn> found = Find(column)) return *found;
  Fail(lines_.empty() ? 1 : lines_.front(), fmt::format("there is no column \"{}\"", column));
}

void Table::Fail(int line, std::string_view reason) const {
  throw ContentError(fileName_, line, std::string(reason));
}

namespace {

// Most cells are short decimals such as 12.9 or 2.2289e+17. Digits below 10^15 and a power of ten up to 10^22 are both
// exact in a double, so one multiplication or division gives the correctly rounded value without the general reader.
// Few digits leave room to take a larger power partly into them, exactly.
std::optional<double> ReadShortDecimal(std::string_view cell) {
  static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int MostExactPower = 22;
  // Whole numbers up to 2^53, about 9.007 * 10^15, are exact in a double, so anything below this
  // limit converts without rounding.
  constexpr std::uint64_t MostDigits = 1'000'000'000'000'000;
  const char* at = cell.data();
  const char* const end = at + cell.size();
  const bool negative = at != end && *at == '-';
  at += negative ? 1 : 0;

  std::uint64_t digits = 0;
  int power = 0;
  // Gathers digits as one whole number and lowers the power for each one after the point: 12.9
  // becomes 129 with power -1. Fails when there is no digit or there are too many, which leaves
  // the cell to the general reader.
  const auto readDigits = [&](bool fraction) {
    const char* const start = at;
    for (; at != end && *at >= '0' && *at <= '9'; ++at) {
      digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
      if (digits >= MostDigits) return false;
      power -= fraction ? 1 : 0;
    }
    return at != start;
  };
  if (!readDigits(false)) return std::nullopt;
  if (at != end && *at == '.' && (++at, !readDigits(true))) return std::nullopt;
  if (at != end && (*at == 'e' || *at == 'E')) {
    const char* const sign = at + 1;
    const char* const first = sign + (sign != end && (*sign == '+' || *sign == '-'));
    int exponent = 0;
    const auto [next, error] = std::from_chars(first, end, exponent);
    // The sign was skipped by hand because from_chars takes no '+'. It does take a '-', so without
    // the check for a digit "1e+-5" would pass as a number.
    if (first == end || *first < '0' || *first > '9' || error != std::errc() || next != end) return std::nullopt;
    if (*sign == '-') exponent = -exponent;
    power += exponent;
    at = end;
  }
  if (at != end) return std::nullopt;

  // For 5e30, eight steps turn 5 and power 30 into 500000000 and power 22. Stopping at a tenth of
  // the limit keeps the digits below it after each step.
  for (; power > MostExactPower && digits < MostDigits / 10; --power) digits *= 10;
  if (power < -MostExactPower || power > MostExactPower) return std::nullopt;
  const double mantissa = static_cast<double>(digits);
  // Negative powers divide, because 0.1 and its like are not exact in a double and multiplying by
  // them would round twice.
  const double value = power < 0 ? mantissa / PowersOfTen[-power] : mantissa * PowersOfTen[power];
  return negative ? -value : value;
}

}  // namespace

TableColumn TableRow::ColumnOf(std::string_view column) const {
  if (const std::optional<TableColumn> found = table_->Find(column)) return *found;
  // Fails with this row's line, whereas Table::Column names the first row's.
  Fail(fmt::format("there is no column \"{}\"", column));
}

std::string_view TableRow::Cell(TableColumn column) const {
  // In a table of five columns, column 3 of row 2 is cell 2 * 5 + 3 = 13, all counted from 0.
  return table_->TextOf(table_->cells_[index_ * table_->columns_.size() + column.Index]);
}

template <class Number>
Number TableRow::Parse(TableColumn column, std::string_view kind) const {
  const std::string_view cell = Cell(column);
  Number value{};
  if (cell.empty()) return value;
  if constexpr (std::is_same_v<Number, double>) {
    if (const std::optional<double> decimal = ReadShortDecimal(cell)) return *decimal;
  }
  const char* end = cell.data() + cell.size();
  const auto result = std::from_chars(cell.data(), end, value);
  // The whole cell must be consumed, so "12.5" is no whole number. The last test refuses "inf" and
  // "nan", which from_chars reads as doubles.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(static_cast<double>(value))) {
    Fail(fmt::format("\"{}\" in column \"{}\" is not {}", cell, table_->columns_[column.Index], kind));
  }
  return value;
}

int TableRow::Int(TableColumn column) const {
  return Parse<int>(column, "a 32-bit whole number");
}

double TableRow::Double(TableColumn column) const {
  return Parse<double>(column, "a number");
}

bool TableRow::Bool(TableColumn column) const {
  const std::string_view cell = Cell(column);
  // The comparison is exact, so "True" is an error and not a flag.
  if (cell == "true" || cell == "1") return true;
  if (cell == "false" || cell == "0" || cell.empty()) return false;
  Fail(fmt::format("\"{}\" in column \"{}\" is not true or false", cell, table_->columns_[column.Index]));
}

void TableRow::Fail(std::string_view reason) const {
  table_->Fail(table_->lines_[index_], reason);
}

}  // namespace lw
