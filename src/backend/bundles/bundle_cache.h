#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"

namespace lw {

class ILogger;

// The bundles on this device: the file "<folder>/<key>/<version>" for each, so that several versions of one key can
// lie side by side. Every key is checked with IsBundleKey; another one is an ArgumentError. A stored file appears
// whole or not at all.
class VersionedBundleCache {
 public:
  // "<data folder>/bundles".
  LW_INJECT(VersionedBundleCache(std::string folder));
  static std::string FolderIn(const std::string& dataFolder) { return dataFolder + "/bundles"; }

  bool Contains(std::string_view key, uint32_t version) const;
  std::optional<std::string> Read(std::string_view key, uint32_t version) const;
  void Store(std::string_view key, uint32_t version, std::string_view bytes);

  // The versions of a key, in no particular order; and removing one (false when it was not there).
  std::vector<uint32_t> Versions(std::string_view key) const;
  bool Clear(std::string_view key, uint32_t version);
  void ClearKey(std::string_view key);
  void ClearAll();

  // The keys that have a version, and the bytes of all the files.
  std::vector<std::string> Keys() const;
  uint64_t TotalBytes() const;

 private:
  std::string PathOf(std::string_view key) const;
  std::string PathOf(std::string_view key, uint32_t version) const;

  std::string folder_;
};

// One downloaded bundle, as the download cache records it.
struct LocalAssetBundleCache {
  std::string Key;
  uint32_t Version = 0;
  uint32_t Crc = 0;

  bool operator==(const LocalAssetBundleCache&) const = default;
  LW_FIELDS(Key, Version, Crc)
};

// Which bundles this device has downloaded, with the version and checksum of each.
class IAssetBundleDownloadCache {
 public:
  virtual ~IAssetBundleDownloadCache() = default;

  virtual void AddCache(const std::string& key, uint32_t version, uint32_t crc) = 0;
  virtual void RemoveCache(const std::string& key) = 0;
  // Keys are compared exactly, letter case included. The other two need a recorded key.
  virtual bool IsCached(const std::string& key) const = 0;
  virtual uint32_t GetVersion(const std::string& key) const = 0;
  virtual uint32_t GetCrc(const std::string& key) const = 0;
};

// For the developer tools: the records as the file holds them now.
class ICheatAssetBundleDownloadCache {
 public:
  virtual ~ICheatAssetBundleDownloadCache() = default;
  virtual std::vector<LocalAssetBundleCache> GetCache() const = 0;
};

// The record lives in the file "assetBundleDownloadCache" of the data folder, a compact JSON object a line, and in
// memory. Each change starts from the file as it is then, so that another writer's change is kept, and replaces it
// whole; with nothing recorded there is no file. A line that cannot be read costs only its bundle, which is then
// downloaded again.
class AssetBundleDownloadCache final : public Implements<IAssetBundleDownloadCache, ICheatAssetBundleDownloadCache> {
 public:
  static constexpr const char* FileName = "assetBundleDownloadCache";

  LW_INJECT(AssetBundleDownloadCache(std::string path, ILogger& logger));

  void AddCache(const std::string& key, uint32_t version, uint32_t crc) override;
  void RemoveCache(const std::string& key) override;
  bool IsCached(const std::string& key) const override;
  uint32_t GetVersion(const std::string& key) const override;
  uint32_t GetCrc(const std::string& key) const override;

  std::vector<LocalAssetBundleCache> GetCache() const override { return ReadFile(); }

 private:
  std::vector<LocalAssetBundleCache> ReadFile() const;
  void WriteFile() const;
  const LocalAssetBundleCache& Recorded(const std::string& key) const;

  std::string path_;
  ILogger& logger_;
  std::vector<LocalAssetBundleCache> records_;
};

}  // namespace lw
