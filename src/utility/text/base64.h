#pragma once

#include <string>
#include <string_view>

namespace lw {

// Standard Base64 with padding. Decoding ignores white space, and throws FormatError for anything else that is foreign.
std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);

}  // namespace lw
