#include "standins/backend/staged_schedule.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/json/file_apart.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "standins/backend/object_at_top.h"

namespace lw {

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

void LeaveOutCutRecord(Json& value, const std::vector<std::string>& openPath) {
  Json* container = &value;
  Json* parent = nullptr;
  std::string last;
  for (const std::string& step : openPath) {
    Json* next = nullptr;
    if (container->IsArray()) {
      const std::size_t index = std::strtoul(step.c_str(), nullptr, 10);
      if (index < container->Size()) next = &container->At(index);
    } else if (container->IsObject()) {
      next = container->Find(step);
    }
    if (!next) return;
    parent = container;
    last = step;
    container = next;
  }
  if (!parent || !container->IsObject()) return;
  if (parent->IsArray()) {
    parent->RemoveAt(std::strtoul(last.c_str(), nullptr, 10));
  } else {
    parent->Remove(last);
  }
}

// The entries of a list among a part's members: each kept as its text once the reader says where it lay, and built
// not at all.
class StagedSchedule::EntriesFiller final : public JsonFiller {
 public:
  EntriesFiller(List& list, std::string_view text) : list_(list), text_(text) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override {
    ++seen_;
    if (const std::string* why = UnreadableReason(value)) return list_.AddUnread(*why);
    awaiting_ = true;
  }
  std::unique_ptr<JsonFiller> Open(bool, int) override {
    ++seen_;
    awaiting_ = true;
    return PassOverApart();
  }
  void Spans(std::size_t begin, std::size_t end) override {
    if (std::exchange(awaiting_, false)) list_.Add(text_.substr(begin, end - begin));
  }
  void Fail(const JsonError& error) override {
    if (std::exchange(awaiting_, false)) return list_.AddUnread(error.what());
    list_.UnreadLast(error.what());
  }
  // An entry that a cut went into is none.
  void Close() override {}
  std::string Step() const override { return std::to_string(seen_ - 1); }

 private:
  List& list_;
  std::string_view text_;
  std::size_t seen_ = 0;
  bool awaiting_ = false;
};

// The members of an object part: a list is kept by its entries' texts, anything else built.
class StagedSchedule::MembersFiller final : public JsonFiller {
 public:
  MembersFiller(Held& part, std::string_view text, std::size_t listBytes, const Unread& unread)
      : part_(part), text_(text), listBytes_(listBytes), unread_(unread) {}

  void Key(std::string& key) override {
    key_ = std::move(key);
    std::erase_if(part_.Lists, [this](const auto& list) { return list.first == key_; });
  }
  void Plain(Json&& value) override {
    if (const std::string* why = UnreadableReason(value)) return LeaveOut(*why);
    part_.Plain.Set(key_, std::move(value));
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (isObject) {
      return BuildApart(true, line, &JsonShape::Whole(), [this](Json&& built) {
        LeaveOutUnread(built, Path(), unread_);
        part_.Plain.Set(key_, std::move(built));
      });
    }
    List& list = part_.Lists.emplace_back(key_, List(Path(), listBytes_, unread_)).second;
    part_.Plain.Set(key_, Json());
    return std::make_unique<EntriesFiller>(list, text_);
  }
  void Fail(const JsonError& error) override {
    std::erase_if(part_.Lists, [this](const auto& list) { return list.first == key_; });
    LeaveOut(error.what());
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  std::string Path() const { return part_.Name + "/" + key_; }
  void LeaveOut(const std::string& why) {
    unread_(Path(), why);
    part_.Plain.Remove(key_);
  }

  Held& part_;
  std::string_view text_;
  std::size_t listBytes_;
  const Unread& unread_;
  std::string key_;
};

// The parts, each in place of one of the same name before it. A part that does not read is left out, so that the
// content's serves.
class StagedSchedule::PartsFiller final : public JsonFiller {
 public:
  PartsFiller(StagedSchedule& schedule, std::string_view text, std::size_t listBytes, Unread unread)
      : parts_(schedule.parts_), text_(text), listBytes_(listBytes), unread_(std::move(unread)) {
    parts_.clear();
  }

  void Key(std::string& key) override { key_ = std::move(key); }
  void Plain(Json&& value) override {
    if (const std::string* why = UnreadableReason(value)) return Fail(JsonError(*why, value.Line()));
    Begin().Plain = std::move(value);
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    Held& part = Begin();
    if (isObject) {
      part.Plain = Json::Object();
      return std::make_unique<MembersFiller>(part, text_, listBytes_, unread_);
    }
    return BuildApart(false, line, &JsonShape::Whole(), [this, &part](Json&& built) {
      LeaveOutUnread(built, part.Name, unread_);
      part.Plain = std::move(built);
    });
  }
  void Fail(const JsonError& error) override {
    unread_(key_, error.what());
    std::erase_if(parts_, [this](const Held& part) { return part.Name == key_; });
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  Held& Begin() {
    std::erase_if(parts_, [this](const Held& part) { return part.Name == key_; });
    return parts_.emplace_back(Held{.Name = key_});
  }

  std::vector<Held>& parts_;
  std::string_view text_;
  std::size_t listBytes_;
  Unread unread_;
  std::string key_;
};

std::unique_ptr<JsonFiller> StagedSchedule::Filler(std::string_view text, std::size_t listBytes, Unread unread) {
  return std::make_unique<PartsFiller>(*this, text, listBytes, std::move(unread));
}

void StagedSchedule::LeaveOutCut(const std::vector<std::string>& openPath) {
  if (openPath.empty()) return parts_.clear();
  const auto part = std::ranges::find(parts_, openPath.front(), &Held::Name);
  if (part == parts_.end()) return;
  const std::vector<std::string> within(openPath.begin() + 1, openPath.end());
  if (part->Plain.IsObject() && within.empty()) {
    parts_.erase(part);
  } else if (within.empty() ||
             std::ranges::none_of(part->Lists, [&](const auto& list) { return list.first == within.front(); })) {
    // A list among the members kept only the entries that were whole before the cut.
    LeaveOutCutRecord(part->Plain, within);
  }
}

void StagedSchedule::List::Add(std::string_view text) {
  entries_.emplace_back(text_.size(), text.size());
  text_.append(text);
}

void StagedSchedule::List::AddUnread(std::string why) {
  unreadEntries_.emplace_back(entries_.size(), std::move(why));
  entries_.emplace_back(text_.size(), 0);
}

void StagedSchedule::List::UnreadLast(std::string why) {
  if (entries_.empty()) return;
  text_.resize(entries_.back().first);
  entries_.back().second = 0;
  unreadEntries_.emplace_back(entries_.size() - 1, std::move(why));
}

// An entry that does not parse counts its own text against the bound, so that a list of them ends as soon.
const Json& StagedSchedule::List::ReadTo(std::size_t count) const {
  const auto tell = [this](std::size_t index, std::string_view why) {
    if (!std::exchange(toldUnread_, true) && unread_)
      unread_(path_, fmt::format("left out the entry {}: {}", index, why));
  };
  while (read_.Size() < count && next_ < entries_.size() && spent_ <= listBytes_) {
    const std::size_t index = next_++;
    const auto [begin, size] = entries_[index];
    if (size == 0) {
      spent_ += 1;
      const auto unread = std::ranges::find(unreadEntries_, index, &std::pair<std::size_t, std::string>::first);
      tell(index, unread == unreadEntries_.end() ? "no JSON value" : unread->second);
      continue;
    }
    try {
      Json entry = Json::Parse(std::string_view(text_).substr(begin, size));
      spent_ += entry.ToString().size() + 1;
      read_.Append(std::move(entry));
    } catch (const JsonError& error) {
      spent_ += size + 1;
      tell(index, error.what());
    }
  }
  return read_;
}

ObjectAtTop::ObjectAtTop(std::function<std::unique_ptr<JsonFiller>()> open) : open_(std::move(open)) {}

std::unique_ptr<JsonFiller> ObjectAtTop::Open(bool isObject, int) {
  opened_ = isObject;
  return isObject ? open_() : PassOverApart();
}

StagedSchedule ReadStagedSchedule(std::string_view text, std::size_t listBytes, StagedSchedule::Unread unread,
                                  std::string_view what, const Callback<void(const std::string&)>& tell) {
  StagedSchedule schedule;
  ObjectAtTop top([&] { return schedule.Filler(text, listBytes, unread); });
  const JsonApart read = ReadFileApartInto(text, JsonShape::Whole(), top, what, tell);
  if (!top.Opened()) throw JsonError("expected an object of the schedule's parts", 1);
  if (!read.Whole) schedule.LeaveOutCut(read.OpenPath);
  return schedule;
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
    part->Whole = part->Plain;
    for (const auto& [key, list] : part->Lists) part->Whole->Set(key, list.ReadTo(SIZE_MAX));
  }
  return &*part->Whole;
}

const Json* StagedSchedule::Member(std::string_view name, std::string_view member) const {
  const Held* part = Find(name);
  if (!part || !part->Plain.IsObject()) return nullptr;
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
