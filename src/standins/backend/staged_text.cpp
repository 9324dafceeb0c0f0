/*
 * Walks a JSON text by its quotes and brackets, and parses pieces of it as they are needed.
 * StagedText moves one position, `at_`, forward; Members and Elements hand control to a callback,
 * which must take the value before the next comma or closing bracket is looked for. The
 * constructor of StagedSchedule drives that walk, reading plain members at once and noting where
 * each list entry lies. Its const methods then parse entries through List::ReadTo into mutable
 * members, so a later call goes on where the last one stopped.
 */
#include "standins/backend/staged_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "engine/json/json_apart.h"

namespace lw {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsPlainValue(char c) {
  return IsSpace(c) || c == ',' || c == ':' || c == ']' || c == '}';
}

}  // namespace

void LeaveOutUnread(Json& value, const std::string& path, const UnreadValue& unread) {
  if (value.IsArray()) {
    std::size_t index = 0;
    value.RemoveIf([&](Json& element) {
      const std::string at = path + "/" + std::to_string(index++);
      if (const std::string* why = UnreadableReason(element)) return unread(at, *why), true;
      LeaveOutUnread(element, at, unread);
      return false;
    });
  } else if (value.IsObject()) {
    // Keys are gathered first and removed after the loop, so that the members do not change while
    // they are walked.
    std::vector<std::string> leftOut;
    for (auto& [key, member] : value.Members()) {
      const std::string at = path + "/" + key;
      if (const std::string* why = UnreadableReason(member)) {
        unread(at, *why);
        leftOut.push_back(key);
      } else {
        LeaveOutUnread(member, at, unread);
      }
    }
    for (const std::string& key : leftOut) value.Remove(key);
  }
}

// Read within as many lists as enclose it in its file, so that it nests no deeper there than a document may.
std::optional<Json> ReadStandInValueApart(std::string_view text, const std::string& path, const UnreadValue& unread,
                                          int enclosing) {
  const std::string within = std::string(enclosing, '[') + std::string(text) + std::string(enclosing, ']');
  JsonApart read = ReadJsonApart(within);
  Json* value = &read.Value;
  // Takes off just the brackets added above: with `enclosing` 2, "[5]" is read as "[[[5]]]" and
  // comes out as [5], its own list kept.
  for (int depth = 0; depth < enclosing && value->IsArray() && value->Size() == 1; ++depth) value = &value->At(0);
  // A literal null counts as unread too, so a caller gets either a value that is not null or
  // nullopt.
  if (!read.Whole || value->IsNull() || UnreadableReason(*value)) {
    unread(path, read.Whole ? (value->IsNull() ? "no JSON value" : *UnreadableReason(*value)) : "a text cut short");
    return std::nullopt;
  }
  Json kept = std::move(*value);
  LeaveOutUnread(kept, path, unread);
  return kept;
}

char StagedText::Kind() {
  SkipSpace();
  return Next();
}

// The result is a view into the caller's text and is not checked as JSON: a bad literal passes
// here and fails once it is parsed.
std::string_view StagedText::Value() {
  SkipSpace();
  const std::size_t begin = at_;
  const char first = Next();
  if (first == '"') {
    SkipText();
  } else if (first == '{' || first == '[') {
    SkipContainer();
  } else {
    while (!AtEnd() && !EndsPlainValue(text_[at_])) ++at_;
    // Nothing was passed over, as at the comma of "[,1]" or at the end of the text.
    if (at_ == begin) Fail("expected a value");
  }
  return text_.substr(begin, at_ - begin);
}

void StagedText::Members(const Callback<void(const std::string&)>& member) {
  Take('{');
  if (TakeIf('}')) return;
  do {
    if (Kind() != '"') Fail("expected a key");
    // The key is parsed rather than cut out, so that escapes in it are decoded before names are
    // compared.
    const std::string key = Json::Parse(Value()).AsString();
    Take(':');
    member(key);
  } while (TakeIf(','));
  Take('}');
}

void StagedText::Elements(const Callback<void()>& element) {
  Take('[');
  if (TakeIf(']')) return;
  do {
    element();
  } while (TakeIf(','));
  Take(']');
}

void StagedText::End() {
  SkipSpace();
  if (!AtEnd()) Fail("expected the end of the text");
}

void StagedText::Fail(std::string_view what) const {
  const std::size_t upTo = std::min(at_, text_.size());
  const int line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + upTo, '\n'));
  throw JsonError(fmt::format("{} at byte {}", what, upTo), line);
}

void StagedText::SkipSpace() {
  while (!AtEnd() && IsSpace(text_[at_])) ++at_;
}

// At the end of the text Kind gives '\0', so this fails there instead of stepping past it.
void StagedText::Take(char c) {
  if (Kind() != c) Fail(fmt::format("expected '{}'", c));
  ++at_;
}

bool StagedText::TakeIf(char c) {
  if (Kind() != c) return false;
  ++at_;
  return true;
}

// From the opening quote past the closing one. A quote closes the text unless an odd run of backslashes escapes it.
void StagedText::SkipText() {
  std::size_t from = at_ + 1;
  for (bool closed = false; !closed;) {
    const void* found = std::memchr(text_.data() + from, '"', text_.size() - from);
    // `at_` still stands on the opening quote, so the error names where the text began.
    if (!found) Fail("a text that is not closed");
    const std::size_t quote = static_cast<const char*>(found) - text_.data();
    // The count stops at the opening quote at the latest. One backslash before a quote escapes it;
    // two are an escaped backslash, and the quote closes.
    std::size_t backslashes = 0;
    while (text_[quote - 1 - backslashes] == '\\') ++backslashes;
    from = quote + 1;
    closed = backslashes % 2 == 0;
  }
  at_ = from;
}

// From the opening bracket past the one that closes it, by a stack of what each open one awaits.
void StagedText::SkipContainer() {
  std::string awaited;
  do {
    if (AtEnd()) Fail("a text cut short");
    const char c = text_[at_];
    if (c == '"') {
      // Brackets within a text must not reach the stack.
      SkipText();
      continue;
    }
    ++at_;
    if (c == '{' || c == '[') {
      awaited.push_back(c == '{' ? '}' : ']');
    } else if (c == '}' || c == ']') {
      // `awaited` is not empty here: the first character is an opening bracket, and the loop ends
      // once the stack is empty.
      if (awaited.back() != c) Fail("a bracket that closes another");
      awaited.pop_back();
    }
  } while (!awaited.empty());
}

StagedSchedule::List::List(std::string path, std::string_view text, const std::vector<std::string_view>& entries,
                           std::size_t listBytes, Unread unread)
    : path_(std::move(path)), text_(text), listBytes_(listBytes), unread_(std::move(unread)) {
  entries_.reserve(entries.size());
  // Offsets rather than views, since `text_` is a copy and may move with its List. In "[1, 23]"
  // the entries become {1, 1} and {4, 2}.
  for (const std::string_view entry : entries) entries_.emplace_back(entry.data() - text.data(), entry.size());
}

// An entry that does not parse counts its own text against the bound, so that a list of them ends as soon.
const Json& StagedSchedule::List::ReadTo(std::size_t count) const {
  // The bound is checked before each entry, so the one that passes it is still kept: with a bound
  // of 10 and entries of 5 bytes, `spent_` goes 6, 12, and two are read.
  while (read_.Size() < count && next_ < entries_.size() && spent_ <= listBytes_) {
    // `next_` moves on before the parse, so an entry that fails is not tried again.
    const auto [begin, size] = entries_[next_++];
    try {
      Json entry = Json::Parse(std::string_view(text_).substr(begin, size));
      // The extra byte stands for the comma between entries.
      spent_ += entry.ToString().size() + 1;
      read_.Append(std::move(entry));
    } catch (const JsonError& error) {
      spent_ += size + 1;
      if (!std::exchange(toldUnread_, true) && unread_)
        unread_(path_, fmt::format("left out the entry {}: {}", next_ - 1, error.what()));
    }
  }
  return read_;
}

StagedSchedule::StagedSchedule(StagedText& text, std::size_t listBytes, Unread unread) {
  text.Members([&](const std::string& key) {
    // Of a part given twice the last one holds, which also keeps the names unique for Find.
    std::erase_if(parts_, [&key](const Held& part) { return part.Name == key; });
    parts_.push_back(ReadPart(text, key, listBytes, unread));
  });
}

StagedSchedule::Held StagedSchedule::ReadPart(StagedText& text, std::string name, std::size_t listBytes,
                                              const Unread& unread) {
  Held part{.Name = std::move(name)};
  if (text.Kind() != '{') {
    // A part that does not read is still held, as null, so Has says true for it.
    part.Plain = ReadStandInValueApart(text.Value(), part.Name, unread, 2).value_or(Json());
    return part;
  }
  part.Plain = Json::Object();
  text.Members([&](const std::string& key) {
    // An earlier list under this key must go, or Part and Member would put it before the later
    // value.
    std::erase_if(part.Lists, [&key](const auto& list) { return list.first == key; });
    if (text.Kind() != '[') {
      if (auto member = ReadStandInValueApart(text.Value(), part.Name + "/" + key, unread))
        part.Plain.Set(key, std::move(*member));
      return;
    }
    // Kind has skipped the space, so this is the place of the opening bracket.
    const std::size_t begin = text.Position();
    std::vector<std::string_view> entries;
    text.Elements([&] { entries.push_back(text.Value()); });
    part.Lists.emplace_back(
        key, List(part.Name + "/" + key, text.Between(begin, text.Position()), entries, listBytes, unread));
    part.Plain.Set(key, Json());
  });
  return part;
}

const StagedSchedule::Held* StagedSchedule::Find(std::string_view part) const {
  const auto found = std::ranges::find(parts_, part, &Held::Name);
  return found == parts_.end() ? nullptr : &*found;
}

bool StagedSchedule::Has(std::string_view part) const {
  return Find(part) != nullptr;
}

const Json* StagedSchedule::Part(std::string_view name) const {
  const Held* part = Find(name);
  if (!part) return nullptr;
  if (part->Lists.empty()) return &part->Plain;
  if (!part->Whole) {
    // Built at the first call and kept; ReadTo with SIZE_MAX leaves `listBytes_` as the one limit.
    part->Whole = part->Plain;
    for (const auto& [key, list] : part->Lists) part->Whole->Set(key, list.ReadTo(SIZE_MAX));
  }
  return &*part->Whole;
}

const Json* StagedSchedule::Member(std::string_view name, std::string_view member) const {
  const Held* part = Find(name);
  if (!part || !part->Plain.IsObject()) return nullptr;
  // Lists come first, since Plain holds just a null under their keys.
  for (const auto& [key, list] : part->Lists) {
    if (key == member) return &list.ReadTo(SIZE_MAX);
  }
  return part->Plain.Find(member);
}

Json StagedSchedule::Entries(std::string_view name, std::string_view member, std::size_t most) const {
  Json entries = Json::Array();
  const Held* part = Find(name);
  if (!part) return entries;
  for (const auto& [key, list] : part->Lists) {
    if (key != member) continue;
    const Json& read = list.ReadTo(most);
    // An earlier call may have read more than `most` entries, hence the smaller of the two.
    for (std::size_t index = 0; index < std::min(most, read.Size()); ++index) entries.Append(read.At(index));
  }
  return entries;
}

Json StagedSchedule::All() const {
  Json all = Json::Object();
  for (const Held& part : parts_) all.Set(part.Name, *Part(part.Name));
  return all;
}

}  // namespace lw
