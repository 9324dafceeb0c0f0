#pragma once

#include <string>
#include <vector>

namespace lw {

// The system's clipboard, or one of the game's own while it has no window.
class Clipboard {
 public:
  static std::string Text();
  static void SetText(const std::string& text);
};

// Hands an http, https, mailto or market address to the user's browser or mail program, without a shell and without
// waiting for it. Any other address is refused with a warning. While the game has no window, nothing is started.
bool OpenAddress(const std::string& address);
// The addresses that have been accepted so far.
const std::vector<std::string>& OpenedAddresses();

}  // namespace lw
