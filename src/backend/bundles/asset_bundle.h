#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/errors.h"

namespace lw {

// Bytes that are not a whole bundle file.
LW_ERROR(BundleFormatError, Error);

// The checksum of a bundle file: the CRC-32 of all its bytes, as zlib and Python's zlib.crc32 compute it.
uint32_t BundleCrc(std::string_view bytes);

// Whether a text can name a bundle, and so a file and a folder of the bundle cache: a plain file name, without "/",
// "\", "..", a leading dot or control characters, and not empty. Keys come from the server, so nothing else is used.
bool IsBundleKey(std::string_view key);
// The key of a download address: its path's last segment, without query or fragment. Empty when that is no key.
std::string BundleKeyOfUrl(std::string_view url);

// What a bundle holds. The kinds are stored as these numbers.
enum class BundleEntryKind : uint8_t { Image = 0, Sound = 1, Record = 2 };

// One content bundle, read whole from its file: a table of contents, then the images (PNG at twice their size in
// design pixels), the sounds (WAV) and the records (JSON). The file, written by tools/content/pack_bundles.py:
//
//   "LWBUNDLE", u32 format 1, u32 entry count, then per entry u8 kind, u16 name length, u16 info length, u32 offset
//   and u32 size (of its data, from the file's start), the name and the info; then the data. All little-endian. An
//   image's info is its metrics, as art/index.tsv gives them.
//
// Unloading ends the bundle; sprites already taken from it go on drawing.
class AssetBundle {
 public:
  struct Entry {
    BundleEntryKind Kind = BundleEntryKind::Record;
    std::string Name;
    std::string Info;
    std::string_view Data;
  };

  // Throws BundleFormatError naming the key when the bytes are not a bundle file. A picture that is no PNG and a
  // record that is no JSON are left out of the entries, with one warning each.
  AssetBundle(std::string key, uint32_t version, std::string bytes);

  const std::string& Key() const { return key_; }
  uint32_t Version() const { return version_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The entry of that kind and name, or null.
  const Entry* Find(BundleEntryKind kind, std::string_view name) const;

  // The record's JSON text. Throws KeyNotFoundError when there is none, and InvalidOperationError once unloaded.
  std::string Record(std::string_view name) const;
  // The image as a sprite, named "bundles/<key>/<version>/<name>", so that a newer version never meets an older one's
  // pictures. The empty sprite for an unknown name.
  Sprite Image(std::string_view name) const;

  // The sound as a clip of the sound effects, "bundles/<key>/<version>/<name>" (SoundService::PlaySfx plays it); empty
  // for an unknown name or a sound that cannot be read, which is logged.
  std::string Sound(std::string_view name) const;

  bool IsLoaded() const { return bytes_ != nullptr; }
  void Unload();

 private:
  void RequireLoaded() const;

  std::string key_;
  uint32_t version_;
  std::shared_ptr<const std::string> bytes_;
  std::vector<Entry> entries_;
};

}  // namespace lw
