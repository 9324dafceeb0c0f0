/*
 * Turns a text into Base64 of a gzip stream with the text's length in front, and back again. The
 * length lets Decompress allocate its output once and check the result against it. Empty input is
 * refused in both directions, and damaged data ends in a FormatError instead of a partial text.
 */
#include "savegame/storage/string_compressor.h"

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/errors.h"
#include "savegame/storage/savegame_json.h"
#include "utility/text/base64.h"

namespace lw {
namespace {

constexpr size_t PrefixSize = 4;
// Adding 16 to the window bits makes zlib use the gzip format rather than its own, so packing and
// unpacking must share this value.
constexpr int GzipWindowBits = MAX_WBITS + 16;

void PointStreamAt(z_stream& stream, std::string_view input, char* output, size_t room) {
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output);
  stream.avail_out = static_cast<uInt>(room);
}

void RequireInput(std::string_view text) {
  if (text.empty()) throw ArgumentError("Input cannot be empty");
}

}  // namespace

std::string StringCompressor::CompressString(std::string_view text) {
  RequireInput(text);
  return ToBase64(Compress(text));
}

std::string StringCompressor::DecompressString(std::string_view compressedText) {
  RequireInput(compressedText);
  return Decompress(FromBase64(compressedText));
}

std::string StringCompressor::Compress(std::string_view bytes) {
  constexpr int Level = 6;
  constexpr int MemoryLevel = 8;
  z_stream stream{};
  if (deflateInit2(&stream, Level, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();

  // With deflateBound's room, one call always finishes.
  std::string packed(PrefixSize + deflateBound(&stream, bytes.size()), '\0');
  // The lowest byte comes first, whatever the machine's byte order: a length of 300 is stored as
  // 44, 1, 0, 0.
  for (size_t i = 0; i < PrefixSize; ++i) packed[i] = static_cast<char>(bytes.size() >> (8 * i));
  PointStreamAt(stream, bytes, packed.data() + PrefixSize, packed.size() - PrefixSize);
  deflate(&stream, Z_FINISH);
  packed.resize(PrefixSize + stream.total_out);
  deflateEnd(&stream);
  return packed;
}

std::string StringCompressor::Decompress(std::string_view bytes) {
  if (bytes.size() < PrefixSize) throw FormatError("The compressed data has no length");
  size_t length = 0;
  // Without the cast to unsigned char, a byte of 200 could be sign-extended and set all the higher
  // bits of the length.
  for (size_t i = 0; i < PrefixSize; ++i) length |= size_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  // Comes before the allocation, because four bytes can claim almost 4 GiB.
  if (length > MaxSavegameSize) throw FormatError("The compressed data claims an impossible length");

  std::string text(length, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw std::bad_alloc();
  PointStreamAt(stream, bytes.substr(PrefixSize), text.data(), length);
  // A text longer than claimed runs out of room before the stream ends, and a shorter one fails
  // the comparison of lengths. The result is kept in a variable so that inflateEnd frees the
  // stream before anything is thrown.
  const bool isWhole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == length;
  inflateEnd(&stream);
  if (!isWhole) throw FormatError("The compressed data is damaged, or not of the length that it claims");
  return text;
}

}  // namespace lw
