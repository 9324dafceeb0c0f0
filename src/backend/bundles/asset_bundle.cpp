/*
 * Parses a bundle file held in memory into a table of entries and hands out its records, pictures
 * and sounds by name. The constructor reads the table through BundleReader, where a fault in the
 * structure throws, and then drops single entries whose content does not fit their kind. Entry
 * data are views into one shared byte string, which pictures keep alive after Unload. The free
 * functions compute a file's checksum and decide which texts may serve as bundle keys.
 */
#include "backend/bundles/asset_bundle.h"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/assets/picture.h"
#include "engine/audio/audio.h"
#include "engine/core/engine_log.h"
#include "engine/json/json.h"
#include "engine/json/read_text.h"

namespace lw {
namespace {

constexpr std::string_view Magic = "LWBUNDLE";
constexpr uint32_t FormatVersion = 1;

// Reads the little-endian numbers and texts of a bundle file, refusing to read past its end.
class BundleReader {
 public:
  // The reader copies neither the bytes nor the key, so both have to outlive it.
  BundleReader(std::string_view bytes, const std::string& key) : bytes_(bytes), key_(key) {}

  template <class T>
  T Number() {
    const std::string_view raw = Take(sizeof(T));
    T value = 0;
    // The first byte is the lowest: 0x01 0x02 read as a 16-bit number gives 0x0201, which is 513.
    // The cast to uint8_t comes first because a char may be signed, and a byte of 0x80 or more
    // would then fill the higher bits with ones.
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<uint8_t>(raw[i])) << (8 * i);
    return value;
  }
  std::string_view Take(size_t count) {
    // Compares with what is left instead of adding to the position, as a sum could wrap around.
    // The position never passes the end, so the subtraction cannot go below zero.
    if (count > bytes_.size() - position_) Fail("ends early");
    const std::string_view taken = bytes_.substr(position_, count);
    position_ += count;
    return taken;
  }
  std::string_view Slice(uint32_t offset, uint32_t size) const {
    // The offset counts from the start of the file and leaves the reading position alone, so the
    // table can be read on afterwards. An empty slice exactly at the end is allowed.
    if (offset > bytes_.size() || size > bytes_.size() - offset) Fail("has an entry beyond its end");
    return bytes_.substr(offset, size);
  }
  [[noreturn]] void Fail(std::string_view problem) const {
    throw BundleFormatError(fmt::format("The bundle {} {}", key_, problem));
  }

 private:
  std::string_view bytes_;
  const std::string& key_;
  size_t position_ = 0;
};

// Decodes an image of a bundle when it is first drawn. It shares the bundle's bytes, so it outlives an unload.
class BundleImage final : public SpriteSource {
 public:
  // The view points into the string that the shared pointer owns. Moving the pointer does not move
  // that string, so the view stays valid as long as this object lives.
  BundleImage(std::shared_ptr<const std::string> bytes, std::string_view data, std::string name)
      : bytes_(std::move(bytes)), data_(data), name_(std::move(name)) {}

  Bitmap HighDefinition() const override { return DecodePng(data_, name_); }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::string_view data_;
  std::string name_;
};

// Only these eight leading bytes are compared when a bundle is opened; damage further on shows
// when the picture is decoded.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// Why an entry cannot be what its kind says, or empty. A picture has to be a PNG and a record JSON; a sound is checked
// as it is first played.
std::string Defect(const AssetBundle::Entry& entry) {
  switch (entry.Kind) {
    case BundleEntryKind::Image:
      return entry.Data.starts_with(PngSignature) ? std::string() : std::string("is no PNG picture");
    case BundleEntryKind::Record:
      // The bundle bounds its entries; checking builds nothing of the record.
      if (const std::optional<JsonError> fault = JsonFault(entry.Data, SIZE_MAX))
        return fmt::format("is no JSON record ({})", fault->what());
      return {};
    case BundleEntryKind::Sound: return {};
  }
  return {};
}

}  // namespace

uint32_t BundleCrc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB at a time.
  for (size_t done = 0; done < bytes.size();) {
    // The length parameter of crc32 is a 32-bit number, so longer input goes in by parts of 1 GiB,
    // each continuing the sum of the one before: 2.5 GiB takes three rounds. Empty input takes
    // none and gives 0.
    const size_t part = std::min<size_t>(bytes.size() - done, 1U << 30U);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(part));
    done += part;
  }
  return static_cast<uint32_t>(crc);
}

bool IsBundleKey(std::string_view key) {
  // The limit of 200 counts bytes, not characters. Two dots in a row are refused anywhere, so
  // "a..b" is no key either.
  if (key.empty() || key.size() > 200 || key.front() == '.' || key.find("..") != std::string_view::npos) return false;
  return std::none_of(key.begin(), key.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

std::string BundleKeyOfUrl(std::string_view url) {
  // The query goes first because it may hold a slash: "files/mines?path=a/b" has to give "mines",
  // not "b". Without any slash, rfind gives npos, and adding 1 wraps to 0, so the whole text is
  // taken.
  url = url.substr(0, url.find_first_of("?#"));
  const std::string_view key = url.substr(url.rfind('/') + 1);
  return IsBundleKey(key) ? std::string(key) : std::string();
}

AssetBundle::AssetBundle(std::string key, uint32_t version, std::string bytes)
    : key_(std::move(key)), version_(version), bytes_(std::make_shared<const std::string>(std::move(bytes))) {
  BundleReader reader(*bytes_, key_);
  if (reader.Take(Magic.size()) != Magic) reader.Fail("is no bundle file");
  if (const auto format = reader.Number<uint32_t>(); format != FormatVersion) {
    reader.Fail(fmt::format("has the unknown format {}", format));
  }
  const auto count = reader.Number<uint32_t>();
  // An entry takes at least 13 bytes of the table, so a count above the file's size cannot be
  // true. Checked before the reserve, which would otherwise ask for memory for up to four billion
  // entries.
  if (count > bytes_->size()) reader.Fail("ends early");
  entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Entry& entry = entries_.emplace_back();
    const auto kind = reader.Number<uint8_t>();
    // Checked before the cast, so that Kind holds one of the named values. Record has to stay the
    // highest kind for this comparison to hold.
    if (kind > static_cast<uint8_t>(BundleEntryKind::Record)) reader.Fail(fmt::format("has an entry of kind {}", kind));
    entry.Kind = static_cast<BundleEntryKind>(kind);
    const auto nameLength = reader.Number<uint16_t>();
    const auto infoLength = reader.Number<uint16_t>();
    const auto offset = reader.Number<uint32_t>();
    const auto size = reader.Number<uint32_t>();
    entry.Name = reader.Take(nameLength);
    entry.Info = reader.Take(infoLength);
    // A range outside the file fails the whole bundle, while wrong content inside a valid range
    // costs only its own entry below. Name and info are copies; the data stay a view into bytes_.
    entry.Data = reader.Slice(offset, size);
  }
  // A bundle comes from outside: an entry that is not what its kind says is left out, with one line.
  std::erase_if(entries_, [this](const Entry& entry) {
    const std::string defect = Defect(entry);
    if (!defect.empty())
      EngineLog::Warning(fmt::format("The bundle {}'s entry {} {}; it is left out", key_, entry.Name, defect));
    return !defect.empty();
  });
}

const AssetBundle::Entry* AssetBundle::Find(BundleEntryKind kind, std::string_view name) const {
  // When two entries share kind and name, the first in the table is found.
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.Kind == kind && entry.Name == name; });
  return found == entries_.end() ? nullptr : &*found;
}

std::string AssetBundle::Record(std::string_view name) const {
  RequireLoaded();
  const Entry* entry = Find(BundleEntryKind::Record, name);
  if (!entry) throw KeyNotFoundError(fmt::format("The bundle {} has no record {}", key_, name));
  return std::string(entry->Data);
}

Sprite AssetBundle::Image(std::string_view name) const {
  RequireLoaded();
  const Entry* entry = Find(BundleEntryKind::Image, name);
  if (!entry) return {};
  const std::string spriteName = fmt::format("bundles/{}/{}/{}", key_, version_, name);
  // The picture gets its own share of the bytes, which keeps its view valid once the bundle has
  // let go of them.
  return Sprite::Provide(spriteName, entry->Info, std::make_shared<BundleImage>(bytes_, entry->Data, spriteName));
}

std::string AssetBundle::Sound(std::string_view name) const {
  RequireLoaded();
  const Entry* entry = Find(BundleEntryKind::Sound, name);
  if (!entry) return {};
  const std::string clip = fmt::format("bundles/{}/{}/{}", key_, version_, name);
  try {
    // The clip is provided under "sfx/" but returned without that prefix, so callers pass on the
    // shorter name.
    Audio::ProvideClip("sfx/" + clip, entry->Data);
  } catch (const ContentError& error) {
    EngineLog::Warning(error.what());
    return {};
  }
  return clip;
}

void AssetBundle::Unload() {
  // The entries point into the bytes, so they go first. Pointers got from Find end here too;
  // afterwards Find gives null, while Record, Image and Sound throw.
  entries_.clear();
  bytes_.reset();
}

void AssetBundle::RequireLoaded() const {
  if (!bytes_) throw InvalidOperationError(fmt::format("The bundle {} has been unloaded", key_));
}

}  // namespace lw
