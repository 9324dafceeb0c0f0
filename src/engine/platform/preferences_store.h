#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace lw {

// The device's preferences: one integer, float or text under each key. Changes reach the file on Save, which the engine
// also calls on pause and on quit. Until a file is opened, the store lives in memory only.
class PreferencesStore {
 public:
  static PreferencesStore& Get();

  // Replaces the content with that of the file, if there is one. A damaged file is set aside, and the store is empty.
  void Open(const std::string& path);
  // Writes the file if anything has changed. A failure is logged, the first of a row of them alone, and the next Save
  // tries again.
  void Save();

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
  void Parse(const std::string& text);

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool changed_ = false;
  bool isFailing_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace lw
