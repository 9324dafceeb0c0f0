#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lw {

class Json;

// The device's preferences: one integer, float or text under each key. Changes reach the file on Save, which the engine
// also calls on pause and on quit. Until a file is opened, the store lives in memory only.
class PreferencesStore {
 public:
  static PreferencesStore& Get();
  PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  ~PreferencesStore();

  // Replaces the content with that of the file, if there is one. Each preference reads by itself: one of the wrong
  // kind, or a section that is none, is left out with a line, and the rest is kept. A file that does not parse is set
  // aside, and what reads of it is kept: a value that is no JSON value costs itself, and a cut what came after it.
  void Open(const std::string& path);
  // Writes the file if anything has changed, whole, so that it outlasts the game's being killed as Save returns; it
  // reaches the disk beside this thread, and so outlasts the power failing a moment later. A first start sets some
  // twenty preferences one by one, and waiting for the disk each time took 12 ms of it. A failure is logged, the first
  // of a row of them alone, and the next Save tries again.
  void Save();
  // Waits until what Save wrote is on the disk, as the engine does on pause, after which the game may be stopped.
  void WaitForDisk();

  // A key that is missing, or holds another kind of value, gives the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const { return values_.contains(key); }
  // Grows with every change of content, so that what is worked out from the preferences can be kept until it does.
  std::uint64_t Revision() const { return revision_; }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T ValueOr(std::string_view key, T fallback) const;
  void Set(std::string_view key, Value value);
  void NoteChange(bool changed);
  static std::optional<std::string> ReadText(const std::string& path);
  // Reads the file's preferences into the store; false where the file was damaged.
  bool Read(std::string_view text);
  static Value ValueIn(std::string_view section, const Json& value);

  class DiskFlush;

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool changed_ = false;
  bool isFailing_ = false;
  std::uint64_t revision_ = 0;
  std::unique_ptr<DiskFlush> flush_;
};

}  // namespace lw
