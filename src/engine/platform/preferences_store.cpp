#include "engine/platform/preferences_store.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/background.h"
#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/json_writer.h"

namespace lw {
namespace {

// Says of the preferences that did not read the first few, one line each, and how many more there were.
class EntryMisses {
 public:
  ~EntryMisses() {
    if (count_ > Shown) EngineLog::Warning(std::to_string(count_ - Shown) + " more preferences could not be read");
  }

  void Add(const std::string& name, const std::string& reason) {
    if (++count_ <= Shown)
      EngineLog::Warning("The preference " + name + " could not be read, and is left out: " + reason);
  }
  size_t Count() const { return count_; }

 private:
  static constexpr size_t Shown = 5;
  size_t count_ = 0;
};

void WriteValue(JsonWriter& writer, int value) {
  writer.Integer(value);
}
void WriteValue(JsonWriter& writer, float value) {
  writer.Double(value);
}
void WriteValue(JsonWriter& writer, const std::string& value) {
  writer.String(value);
}

// The three sections, one for each alternative of Value in the same order, each of plain values under any key: where
// damage is, reading takes up again at the next preference of its section, or at the next section, whose name no
// preference has.
constexpr const char* SectionNames[] = {"Ints", "Floats", "Strings"};

const JsonShape& FileShape() {
  static const std::unique_ptr<JsonShape> shape = [] {
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> sections;
    for (const char* section : SectionNames) sections.emplace_back(section, JsonShape::Map(JsonShape::Plain()));
    return JsonShape::Sections(std::move(sections));
  }();
  return *shape;
}

bool IsSection(std::string_view name) {
  return std::ranges::find(SectionNames, name) != std::end(SectionNames);
}

// What the file's preferences go to as the reader meets them: each value with its section and key, and each that
// does not read, by its path, with why.
struct PreferenceSink {
  std::function<void(std::string_view section, std::string key, const Json& value)> Take;
  EntryMisses& Misses;
};

// The preferences of one section. A list or object in place of a value is built empty, and fails as a value of the
// wrong kind does.
class SectionFiller final : public JsonFiller {
 public:
  SectionFiller(std::string section, PreferenceSink& sink) : section_(std::move(section)), sink_(sink) {}

  void Key(std::string& key) override { key_ = std::move(key); }
  void Plain(Json&& value) override { Take(value); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    return BuildApart(isObject, line, nullptr, [this](Json&& built) { Take(built); });
  }
  // A list or object that failed once it had closed was already said.
  void Fail(const JsonError& error) override {
    if (missedKey_ != key_) Miss(error.what());
  }
  void Close() override {}
  std::string Step() const override { return key_; }

 private:
  void Take(const Json& value) {
    if (const std::string* reason = UnreadableReason(value)) return Miss(*reason);
    try {
      sink_.Take(section_, key_, value);
    } catch (const Error& error) {
      Miss(error.what());
    }
  }

  void Miss(const std::string& reason) {
    missedKey_ = key_;
    sink_.Misses.Add(section_ + "/" + key_, reason);
  }

  std::string section_;
  PreferenceSink& sink_;
  std::string key_;
  std::optional<std::string> missedKey_;
};

// The file's object, section by section; a section that is no object costs itself.
class SectionsFiller final : public JsonFiller {
 public:
  explicit SectionsFiller(PreferenceSink& sink) : sink_(sink) {}

  void Key(std::string& key) override { section_ = std::move(key); }
  void Plain(Json&&) override { NotASection(); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (isObject && IsSection(section_)) return std::make_unique<SectionFiller>(section_, sink_);
    NotASection();
    return PassOverApart();
  }
  void Fail(const JsonError& error) override {
    if (IsSection(section_)) sink_.Misses.Add(section_, error.what());
  }
  void Close() override {}
  std::string Step() const override { return section_; }

 private:
  void NotASection() {
    if (IsSection(section_)) sink_.Misses.Add(section_, "is not an object");
  }

  PreferenceSink& sink_;
  std::string section_;
};

// The value at the top of the file, which must be an object.
class FileFiller final : public JsonFiller {
 public:
  explicit FileFiller(PreferenceSink& sink) : sink_(sink) {}

  void Key(std::string&) override {}
  void Plain(Json&&) override { NotAnObject(); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (!isObject) {
      NotAnObject();
      return PassOverApart();
    }
    isObject_ = true;
    return std::make_unique<SectionsFiller>(sink_);
  }
  void Fail(const JsonError& error) override { sink_.Misses.Add("the file", error.what()); }
  void Close() override {}
  std::string Step() const override { return {}; }

  bool WasObject() const { return isObject_; }

 private:
  void NotAnObject() { sink_.Misses.Add("the file", "is not an object"); }

  PreferenceSink& sink_;
  bool isObject_ = false;
};

}  // namespace

// Has a file reach the disk on a thread of its own, as often as it is asked, each time after the file was last
// replaced.
class PreferencesStore::DiskFlush {
 public:
  explicit DiskFlush(std::string path) : path_(std::move(path)) {}

  void Request() {
    const std::lock_guard lock(mutex_);
    isDue_ = true;
    if (std::exchange(isRunning_, true)) return;
    if (running_.Valid()) running_.Take();
    running_ = BackgroundThreads::Get().Run([this] { FlushWhileDue(); });
  }

  // Waits for the flush under way, and gives the error of the last one that failed, once.
  std::optional<std::string> Wait() {
    if (running_.Valid()) running_.Take();
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
  }

  std::optional<std::string> TakeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
  }

 private:
  void FlushWhileDue() {
    std::unique_lock lock(mutex_);
    while (std::exchange(isDue_, false)) {
      lock.unlock();
      std::optional<std::string> failure;
      try {
        files::FlushToDisk(path_);
      } catch (const IoError& error) {
        // A file removed since, with its folder, needs no flush.
        if (files::Exists(path_)) failure = error.what();
      }
      lock.lock();
      if (failure) failure_ = std::move(failure);
    }
    isRunning_ = false;
  }

  const std::string path_;
  std::mutex mutex_;
  bool isDue_ = false;
  bool isRunning_ = false;
  std::optional<std::string> failure_;
  // Last, so that ending waits for the flush before what it uses goes.
  BackgroundResult<void> running_;
};

PreferencesStore& PreferencesStore::Get() {
  return ProcessWide<PreferencesStore>();
}

PreferencesStore::PreferencesStore() = default;
PreferencesStore::~PreferencesStore() = default;

void PreferencesStore::WaitForDisk() {
  if (!flush_) return;
  if (const std::optional<std::string> failure = flush_->Wait()) {
    EngineLog::Error("The preferences could not be flushed to the disk: " + *failure);
  }
}

void PreferencesStore::Open(const std::string& path) {
  WaitForDisk();
  flush_ = std::make_unique<DiskFlush>(path);
  path_ = path;
  values_.clear();
  changed_ = false;
  ++revision_;
  const std::optional<std::string> text = ReadText(path);
  if (!text) return;
  if (!Read(*text)) {
    const std::string kept = files::SetAside(path, std::filesystem::path(path).parent_path(), "damaged");
    EngineLog::Warning("The preferences were damaged, and are kept as " + kept + "; what reads of them is kept");
    changed_ = true;  // written again as read, since the file is gone
  }
}

std::optional<std::string> PreferencesStore::ReadText(const std::string& path) {
  try {
    return files::ReadIfExists(path);
  } catch (const Error& error) {
    const std::string kept = files::SetAside(path, std::filesystem::path(path).parent_path(), "damaged");
    EngineLog::Warning("The preferences could not be read (" + std::string(error.what()) + ") and are kept as " + kept);
    return std::nullopt;
  }
}

// Each preference reads by itself, straight from the text: one that does not read, or a section that is not one, costs
// only itself. A value that is no JSON costs itself too, and a cut what came after it; the file is damaged then.
bool PreferencesStore::Read(std::string_view text) {
  EntryMisses misses;
  PreferenceSink sink{.Take = [this](std::string_view section, std::string key,
                                     const Json& value) { values_[std::move(key)] = ValueIn(section, value); },
                      .Misses = misses};
  FileFiller file(sink);
  const JsonApart read = ReadJsonApartInto(text, FileShape(), file);
  if (misses.Count() > 0) changed_ = true;  // written again without them
  return file.WasObject() && read.Whole && read.Damaged == 0;
}

PreferencesStore::Value PreferencesStore::ValueIn(std::string_view section, const Json& value) {
  if (section == "Ints") return value.AsInt();
  if (section == "Floats") return static_cast<float>(value.AsDouble());
  return value.AsString();
}

void PreferencesStore::Save() {
  if (!changed_ || path_.empty()) return;
  // Written as it goes, in the order of the keys: a document built member by member would search its members for
  // each key, and a file of many keys would take quadratic time at every change.
  JsonWriter writer(JsonWriter::Style::Indented);
  writer.BeginObject();
  for (size_t section = 0; section < std::size(SectionNames); ++section) {
    writer.PlainKey(SectionNames[section]);
    writer.BeginObject();
    for (const auto& [key, value] : values_) {
      if (value.index() != section) continue;
      writer.Key(key);
      std::visit([&writer](const auto& plain) { WriteValue(writer, plain); }, value);
    }
    writer.EndObject();
  }
  writer.EndObject();
  try {
    files::Replace(path_, writer.TakeText(), files::Outlasting::Kill);
    changed_ = false;
    flush_->Request();
    if (const std::optional<std::string> failure = flush_->TakeFailure()) {
      EngineLog::Error("The preferences could not be flushed to the disk: " + *failure);
    }
    if (std::exchange(isFailing_, false)) EngineLog::Info("The preferences are saved again");
  } catch (const IoError& error) {
    // A full disk fails every save until there is room again: once is enough to say so.
    if (!std::exchange(isFailing_, true)) {
      EngineLog::Error(std::string("The preferences could not be saved: ") + error.what());
    }
  }
}

template <class T>
T PreferencesStore::ValueOr(std::string_view key, T fallback) const {
  const auto found = values_.find(key);
  const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
  return ValueOr(key, fallback);
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
  return ValueOr(key, fallback);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
  return ValueOr(key, std::string(fallback));
}

void PreferencesStore::Set(std::string_view key, Value value) {
  const auto [entry, isNew] = values_.try_emplace(std::string(key));
  NoteChange(isNew || entry->second != value);
  entry->second = std::move(value);
}

void PreferencesStore::DeleteKey(std::string_view key) {
  NoteChange(values_.erase(std::string(key)) > 0);
}

void PreferencesStore::DeleteAll() {
  NoteChange(!values_.empty());
  values_.clear();
}

void PreferencesStore::NoteChange(bool changed) {
  changed_ |= changed;
  revision_ += changed;
}

}  // namespace lw
