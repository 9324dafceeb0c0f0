#include "engine/platform/preferences_store.h"

#include <filesystem>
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

// The three sections, each of plain values under any key: where damage is, reading takes up again at the next
// preference of its section, or at the next section, whose name no preference has.
const JsonShape& FileShape() {
  static const std::unique_ptr<JsonShape> shape = [] {
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> sections;
    for (const char* section : {"Ints", "Floats", "Strings"})
      sections.emplace_back(section, JsonShape::Map(JsonShape::Plain()));
    return JsonShape::Sections(std::move(sections));
  }();
  return *shape;
}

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
  Json file;
  bool isDamaged = false;
  try {
    file = Json::Parse(*text);
  } catch (const JsonError&) {
    // Each value that does not parse costs itself; a cut costs what came after it, and a number that it shortened.
    file = ReadJsonApart(*text, FileShape()).Value;
    isDamaged = true;
  }
  if (isDamaged || !file.IsObject()) {
    const std::string kept = files::SetAside(path, std::filesystem::path(path).parent_path(), "damaged");
    EngineLog::Warning("The preferences were damaged, and are kept as " + kept + "; what reads of them is kept");
    changed_ = true;  // written again as read, since the file is gone
  }
  Parse(file);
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

// Each preference reads by itself: one that does not read, or a section that is not one, costs only itself.
void PreferencesStore::Parse(const Json& file) {
  EntryMisses misses;
  if (!file.IsObject()) return misses.Add("the file", "is not an object");
  const auto section = [&](const char* name, auto read) {
    const Json* members = file.Find(name);
    if (!members) return;
    if (!members->IsObject()) return misses.Add(name, "is not an object");
    for (const auto& [key, value] : members->Members()) {
      try {
        values_[key] = read(value);
      } catch (const Error& error) {
        misses.Add(std::string(name) + "/" + key, error.what());
      }
    }
  };
  section("Ints", [](const Json& value) -> Value { return value.AsInt(); });
  section("Floats", [](const Json& value) -> Value { return static_cast<float>(value.AsDouble()); });
  section("Strings", [](const Json& value) -> Value { return value.AsString(); });
  if (misses.Count() > 0) changed_ = true;  // written again without them
}

void PreferencesStore::Save() {
  if (!changed_ || path_.empty()) return;
  // One section for each alternative of Value, in the same order.
  static constexpr const char* Sections[] = {"Ints", "Floats", "Strings"};
  // Written as it goes, in the order of the keys: a document built member by member would search its members for
  // each key, and a file of many keys would take quadratic time at every change.
  JsonWriter writer(JsonWriter::Style::Indented);
  writer.BeginObject();
  for (size_t section = 0; section < std::size(Sections); ++section) {
    writer.PlainKey(Sections[section]);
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
