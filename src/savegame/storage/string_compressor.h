#pragma once

#include <string>
#include <string_view>

namespace lw {

// A savegame as one line of printable text: Base64 of the text's length (4 bytes, little-endian) and a gzip member.
// An empty input is an ArgumentError; damaged data, or a length beyond MaxSavegameSize, a FormatError.
class StringCompressor {
 public:
  static std::string CompressString(std::string_view text);
  static std::string DecompressString(std::string_view compressedText);

  // The same without the Base64.
  static std::string Compress(std::string_view bytes);
  static std::string Decompress(std::string_view bytes);
};

}  // namespace lw
