/*
 * Keeps bundle files on the device and, separately, a text file that records one version and
 * checksum per key. VersionedBundleCache works straight on the folders, one per key with one file
 * per version, and holds no list in memory. AssetBundleDownloadCache answers from memory and, for
 * each change, reads its file again, alters the list and writes it back under a process-wide lock.
 * Neither class updates the other, so callers have to store or clear in both.
 */
#include "backend/bundles/bundle_cache.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>

#include "backend/bundles/asset_bundle.h"
#include "engine/core/process_wide.h"
#include "engine/files/files.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// A line holds one bundle's key, version and checksum.
constexpr std::size_t MostLineBytes = 4 << 10;

std::optional<uint32_t> VersionOfFileName(const std::string& name) {
  uint32_t version = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), version);
  // The whole name has to be a number that fits 32 bits: "12" gives 12, while "12.tmp", "-1",
  // "4294967296" and an empty name give nothing. Other files in a key's folder are thus not taken
  // for versions.
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return version;
}

// Every download cache shares one lock: the file is one, however many objects read it.
std::recursive_mutex& DownloadCacheLock() {
  // Recursive because AddCache and RemoveCache hold it while they call ReadFile and WriteFile,
  // which lock it again. A plain mutex would block there for good.
  return ProcessWide<std::recursive_mutex>();
}

}  // namespace

VersionedBundleCache::VersionedBundleCache(std::string folder) : folder_(std::move(folder)) {}

std::string VersionedBundleCache::PathOf(std::string_view key) const {
  // The methods that take a key build their paths here, so none of them leaves the cache folder.
  // An empty key would name that folder itself, and ClearKey would then delete all bundles.
  if (!IsBundleKey(key)) throw ArgumentError(Format("'{0}' cannot name a bundle", key));
  return folder_ + '/' + std::string(key);
}

std::string VersionedBundleCache::PathOf(std::string_view key, uint32_t version) const {
  // Version 7 of "mines" is the file "mines/7" in the cache folder; VersionOfFileName reads the
  // number back.
  return PathOf(key) + '/' + std::to_string(version);
}

bool VersionedBundleCache::Contains(std::string_view key, uint32_t version) const {
  return files::Exists(PathOf(key, version));
}

std::optional<std::string> VersionedBundleCache::Read(std::string_view key, uint32_t version) const {
  return files::ReadIfExists(PathOf(key, version));
}

void VersionedBundleCache::Store(std::string_view key, uint32_t version, std::string_view bytes) {
  // Built before anything is created, so a key that is refused leaves no trace on the disk.
  const std::string path = PathOf(key, version);
  files::CreateFolder(PathOf(key));
  try {
    files::Replace(path, bytes);
  } catch (const IoError&) {
    // Written aside and renamed, so nothing of it is there; nor is a folder that held nothing else.
    std::error_code error;
    // Other versions of the key keep the folder. The error code keeps a failed clean-up from
    // throwing, so the caller gets the first error.
    if (Versions(key).empty()) fs::remove_all(PathOf(key), error);
    throw;
  }
}

std::vector<uint32_t> VersionedBundleCache::Versions(std::string_view key) const {
  std::vector<uint32_t> versions;
  std::error_code error;
  // With the error code, a key that has no folder yet gives an empty list instead of an exception.
  // The order is that of the file system, so callers that need the newest have to sort.
  for (const auto& file : fs::directory_iterator(PathOf(key), error)) {
    if (const auto version = VersionOfFileName(file.path().filename().string()); version && file.is_regular_file()) {
      versions.push_back(*version);
    }
  }
  return versions;
}

bool VersionedBundleCache::Clear(std::string_view key, uint32_t version) {
  const std::string path = PathOf(key, version);
  // The result tells whether there was a file to remove. The key's folder stays behind even when
  // empty, and Keys leaves such folders out.
  if (!files::Exists(path)) return false;
  files::Remove(path);
  return true;
}

void VersionedBundleCache::ClearKey(std::string_view key) {
  std::error_code error;
  fs::remove_all(PathOf(key), error);
}

void VersionedBundleCache::ClearAll() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

std::vector<std::string> VersionedBundleCache::Keys() const {
  std::vector<std::string> keys;
  std::error_code error;
  for (const auto& folder : fs::directory_iterator(folder_, error)) {
    const std::string key = folder.path().filename().string();
    // The order of the tests matters: Versions throws for a name that is no key, so IsBundleKey
    // has to come before it.
    if (folder.is_directory() && IsBundleKey(key) && !Versions(key).empty()) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

uint64_t VersionedBundleCache::TotalBytes() const {
  uint64_t total = 0;
  std::error_code error;
  for (const auto& file : fs::recursive_directory_iterator(folder_, error)) {
    // Counts each regular file below the folder, including those whose names are no versions. A
    // missing folder gives 0.
    if (file.is_regular_file()) total += file.file_size();
  }
  return total;
}

AssetBundleDownloadCache::AssetBundleDownloadCache(std::string path, ILogger& logger)
    : path_(std::move(path)), logger_(logger), records_(ReadFile()) {}

void AssetBundleDownloadCache::AddCache(const std::string& key, uint32_t version, uint32_t crc) {
  const std::scoped_lock lock(DownloadCacheLock());
  // Another object may have written the file since this one last read it. Changing the older list
  // and writing it back would lose those records, so the lock covers reading, changing and writing
  // together.
  records_ = ReadFile();
  const auto known =
      std::find_if(records_.begin(), records_.end(), [&](const auto& record) { return record.Key == key; });
  if (known != records_.end()) {
    // A key has one record, so a newer version replaces the older one's numbers instead of adding
    // a line.
    known->Version = version;
    known->Crc = crc;
  } else {
    records_.push_back({key, version, crc});
  }
  WriteFile();
}

void AssetBundleDownloadCache::RemoveCache(const std::string& key) {
  const std::scoped_lock lock(DownloadCacheLock());
  records_ = ReadFile();
  const auto known =
      std::find_if(records_.begin(), records_.end(), [&](const auto& record) { return record.Key == key; });
  // The file is left as it is for an unknown key, though the list in memory has been refreshed.
  if (known == records_.end()) return;
  records_.erase(known);
  WriteFile();
}

bool AssetBundleDownloadCache::IsCached(const std::string& key) const {
  // Answers from the list as this object last read or changed it, without a look at the file.
  return std::any_of(records_.begin(), records_.end(), [&](const auto& record) { return record.Key == key; });
}

uint32_t AssetBundleDownloadCache::GetVersion(const std::string& key) const {
  return Recorded(key).Version;
}

uint32_t AssetBundleDownloadCache::GetCrc(const std::string& key) const {
  return Recorded(key).Crc;
}

const LocalAssetBundleCache& AssetBundleDownloadCache::Recorded(const std::string& key) const {
  const auto known =
      std::find_if(records_.begin(), records_.end(), [&](const auto& record) { return record.Key == key; });
  // Callers that are not sure of a record ask IsCached first. The reference points into records_
  // and holds only until the next change, so the getters copy their number out at once.
  if (known == records_.end()) throw KeyNotFoundError(Format("The bundle '{0}' is not recorded", key));
  return *known;
}

std::vector<LocalAssetBundleCache> AssetBundleDownloadCache::ReadFile() const {
  const std::scoped_lock lock(DownloadCacheLock());
  std::vector<LocalAssetBundleCache> records;
  std::optional<std::string> text;
  try {
    text = files::ReadIfExists(path_);
  } catch (const IoError& error) {
    logger_.Critical(error, "Error reading the local cache {0}", path_);
  }
  // A missing file and one that could not be read both count as an empty list; only the second is
  // logged.
  if (!text) return records;
  // A line that does not read costs itself; one line of the log says how many did not.
  std::size_t damaged = 0;
  std::optional<JsonError> first;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    try {
      records.push_back(ReadWholeText<LocalAssetBundleCache>(line, MostLineBytes));
    } catch (const JsonError& error) {
      // Keeps the first error as the example for the log and counts them all: with 3 bad lines
      // among 10, 7 records are returned and one message names 3.
      if (damaged++ == 0) first = error;
    }
  }
  if (first) {
    logger_.Critical(*first,
                     "{0} lines of the local cache {1} do not read, possible data corruption; they are left out",
                     damaged, path_);
  }
  return records;
}

void AssetBundleDownloadCache::WriteFile() const {
  const std::scoped_lock lock(DownloadCacheLock());
  try {
    // An empty list is stored as no file at all, which ReadFile takes as empty again.
    if (records_.empty()) {
      files::Remove(path_);
      return;
    }
    std::string text;
    // ReadFile splits the text at line ends, so a record has to stay on one line.
    for (const auto& record : records_) text += ToJsonText(record) + '\n';
    files::Replace(path_, text);
  } catch (const IoError& error) {
    // The memory stays ahead of the file until the next change writes it.
    logger_.Warning(error, "Could not write the local cache {0}", path_);
  }
}

}  // namespace lw
