/*
 * Maps typed preferences onto a store of ints, floats and texts, through one pair of functions
 * that must agree on the format of each type. Reads go to the store every time. Writes go to the
 * store, are saved, and only then reach watchers, so a subscriber that calls Get sees the new
 * value.
 */
#include "utility/preferences/player_prefs.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "utility/collections/sequences.h"

namespace lw {
namespace {

// The store knows ints, floats and texts. These say how each kind of preference is kept in it.
template <class T>
T ReadStored(const PreferencesStore& store, const std::string& key, const T& fallback) {
  // Kept as an int: a positive number reads as true, 0 or a negative one as false.
  if constexpr (std::is_same_v<T, bool>) {
    return store.GetInt(key, fallback) > 0;
  } else if constexpr (std::is_same_v<T, int>) {
    return store.GetInt(key, fallback);
  } else if constexpr (std::is_same_v<T, float>) {
    return store.GetFloat(key, fallback);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    // Kept as text; if that does not parse, the fallback is returned.
    return ParseInt64(store.GetString(key)).value_or(fallback);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return store.GetString(key, fallback);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    // Brackets are dropped and unreadable pieces skipped, so "[3,x,7]" gives 3 and 7. Split
    // returns views, so the text needs a local that outlives them.
    const std::string text = ReplaceAll(ReplaceAll(store.GetString(key), "[", ""), "]", "");
    T numbers;
    for (const std::string_view piece : Split(text, ',')) {
      if (const auto number = ParseInt(piece)) numbers.push_back(*number);
    }
    return numbers;
  } else {
    const std::string text = store.GetString(key);
    const std::vector<std::string_view> pieces = Split(text, '|');
    return T(pieces.begin(), pieces.end());
  }
}

template <class T>
void WriteStored(PreferencesStore& store, const std::string& key, const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
    store.SetInt(key, value);
  } else if constexpr (std::is_same_v<T, float>) {
    store.SetFloat(key, value);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    store.SetString(key, ToPrettyString(value));
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    // "|" separates the entries when they are read back, so no entry may contain it.
    store.SetString(key, Join(value, "|"));
  } else {
    store.SetString(key, ToText(value));
  }
}

}  // namespace

template <class T>
Preference<T>::Preference(std::string key, T fallback) : key_(std::move(key)), fallback_(std::move(fallback)) {
  if (key_.empty()) throw ArgumentError("A preference needs a key");
}

template <class T>
T Preference<T>::Get() const {
  // The list branches of ReadStored ignore the fallback, so a missing key has to be caught here.
  return Exists() ? ReadStored(PreferencesStore::Get(), key_, fallback_) : fallback_;
}

template <class T>
void Preference<T>::Set(const T& value) {
  WriteStored(PreferencesStore::Get(), key_, value);
  PreferencesStore::Get().Save();
  if (watched_) watched_->Set(value);
}

template <class T>
bool Preference<T>::Exists() const {
  return PreferencesStore::Get().HasKey(key_);
}

template <class T>
std::optional<T> Preference<T>::Find() const {
  return Exists() ? std::optional(Get()) : std::nullopt;
}

template <class T>
void Preference<T>::Delete() {
  PreferencesStore::Get().DeleteKey(key_);
  PreferencesStore::Get().Save();
  // Watchers get the fallback because Get returns it from now on.
  if (watched_) watched_->Set(fallback_);
}

template <class T>
ReadOnlyProperty<T> Preference<T>::Watch() {
  // Seeded from the store once; after that only Set and Delete on this object move it.
  if (!watched_) watched_.emplace(Get());
  return *watched_;
}

// The member bodies live in this .cpp, so another T needs a line here as well as fitting branches
// in ReadStored and WriteStored.
template class Preference<bool>;
template class Preference<int>;
template class Preference<float>;
template class Preference<std::int64_t>;
template class Preference<std::string>;
template class Preference<std::vector<int>>;
template class Preference<std::vector<std::string>>;

std::uint64_t detail::PreferencesRevision() {
  return PreferencesStore::Get().Revision();
}

std::string IPlayerPrefs::InstallationId() {
  // A stored empty text counts as no id and is replaced too.
  if (installationId_.Get().empty()) installationId_.Set(Random::NewGuid());
  return installationId_.Get();
}

ReadOnlyProperty<bool> IPlayerPrefs::CloudSaveDisabled() {
  if (!cloudSaveDisabled_) cloudSaveDisabled_.emplace(cloudSaveSwitch_.Exists());
  return *cloudSaveDisabled_;
}

void IPlayerPrefs::SetCloudSaveIsDisabled(bool disabled) {
  disabled ? cloudSaveSwitch_.Set(1) : cloudSaveSwitch_.Delete();
  // Before the first CloudSaveDisabled call there is nothing to update; that call reads the key
  // itself.
  if (cloudSaveDisabled_) cloudSaveDisabled_->Set(disabled);
}

void IPlayerPrefs::SetConsistentPlatformConnectionState(int state) {
  consistentPlatformConnectionState_.Set(std::max(state, 0));
}

Preference<int> IPlayerPrefs::MineAdsCount(int mineId) const {
  // Mine 12 uses the key "ads_count_mine_12". Each call returns a separate object, so a Watch on
  // one misses a Set on another.
  return Preference<int>("ads_count_mine_" + std::to_string(mineId));
}

// This default depends on the build, but a stored value still wins over it.
ICheatPlayerPrefs::ICheatPlayerPrefs() : ColorizedLogs("ColorizedLogs", Platform::Get().IsDevelopmentBuild()) {}

std::vector<Observable<bool>> ICheatPlayerPrefs::PersistentCheats() {
  return {FallbackAdDisabled.Watch(), LogsDisabled.Watch(), SimulateIPhoneXSafeArea.Watch()};
}

PlayerPrefsManager& PlayerPrefsManager::Instance() {
  return ProcessWide<PlayerPrefsManager>();
}

}  // namespace lw
