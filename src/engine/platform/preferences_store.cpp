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

namespace lw {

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
  try {
    if (const std::optional<std::string> text = files::ReadIfExists(path)) Parse(*text);
  } catch (const Error& error) {
    values_.clear();
    const std::string kept = files::SetAside(path, std::filesystem::path(path).parent_path(), "damaged");
    EngineLog::Warning("The preferences were damaged (" + std::string(error.what()) + ") and are kept as " + kept);
  }
}

void PreferencesStore::Parse(const std::string& text) {
  const Json file = Json::Parse(text);
  for (const auto& [key, value] : file.At("Ints").Members()) values_[key] = value.AsInt();
  for (const auto& [key, value] : file.At("Floats").Members()) values_[key] = static_cast<float>(value.AsDouble());
  for (const auto& [key, value] : file.At("Strings").Members()) values_[key] = value.AsString();
}

void PreferencesStore::Save() {
  if (!changed_ || path_.empty()) return;
  // One section for each alternative of Value, in the same order.
  static constexpr const char* Sections[] = {"Ints", "Floats", "Strings"};
  Json file = Json::Object();
  for (const char* section : Sections) file.Set(section, Json::Object());
  for (const auto& [key, value] : values_) {
    file.At(Sections[value.index()]).Set(key, std::visit([](const auto& plain) { return Json(plain); }, value));
  }
  try {
    files::Replace(path_, file.ToIndentedString(), files::Outlasting::Kill);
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
