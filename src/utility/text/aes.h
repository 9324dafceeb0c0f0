#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lw {

// The AES block cipher, with a key of 16, 24 or 32 bytes. It only scrambles short texts beyond reading at a glance, so
// it is written for clarity rather than speed, and makes no claim against an attacker who times it.
class AesKey {
 public:
  static constexpr std::size_t BlockBytes = 16;
  using Block = std::array<std::uint8_t, BlockBytes>;

  static bool IsValidLength(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }
  // The key must have a valid length.
  explicit AesKey(std::string_view key);

  void Encrypt(Block& block) const;
  void Decrypt(Block& block) const;

 private:
  int Rounds() const { return static_cast<int>(roundKeys_.size() / BlockBytes) - 1; }
  void AddRoundKey(Block& block, int round) const;

  std::vector<std::uint8_t> roundKeys_;
};

}  // namespace lw
