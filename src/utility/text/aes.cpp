/*
 * Encrypts and decrypts single blocks of 16 bytes with AES, working out its tables by field
 * arithmetic instead of listing them. The constructor stretches the key into one round key more
 * than there are rounds; both directions only read that buffer, and its size tells Rounds() how
 * many rounds to run. Decrypt undoes the steps of Encrypt in reverse order, so a change to one
 * direction needs its counterpart in the other.
 */
#include "utility/text/aes.h"

#include <utility>

namespace lw {
namespace {

using Byte = std::uint8_t;

// Multiplication in the field of 256 elements that AES computes in.
constexpr Byte Times(Byte a, Byte b) {
  Byte product = 0;
  // Adds up a shifted copy of a for each set bit of b. Doubling a value of 0x80 or more overflows
  // the byte and is folded back with 0x1b: Times(0x80, 2) is 0x1b.
  for (; b; b >>= 1) {
    if (b & 1) product ^= a;
    a = static_cast<Byte>((a << 1) ^ (a & 0x80 ? 0x1b : 0));
  }
  return product;
}

constexpr Byte Inverse(Byte a) {
  if (a == 0) return 0;
  Byte candidate = 1;
  while (Times(a, candidate) != 1) ++candidate;
  return candidate;
}

constexpr Byte RotateLeft(Byte a, int bits) {
  return static_cast<Byte>((a << bits) | (a >> (8 - bits)));
}

// The substitution is the field's inverse followed by a fixed affine map; the tables are worked out when compiling.
struct Substitution {
  std::array<Byte, 256> Forward{};
  std::array<Byte, 256> Backward{};
};

constexpr Substitution MakeSubstitution() {
  Substitution table;
  for (int value = 0; value < 256; ++value) {
    const Byte inverse = Inverse(static_cast<Byte>(value));
    // 0 has no inverse and counts as 0, so it maps to 0x63; 1 is its own inverse and maps to 0x1f
    // ^ 0x63 = 0x7c.
    const Byte substituted = inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^ RotateLeft(inverse, 3) ^
                             RotateLeft(inverse, 4) ^ 0x63;
    table.Forward[value] = substituted;
    table.Backward[substituted] = static_cast<Byte>(value);
  }
  return table;
}

constexpr Substitution Boxes = MakeSubstitution();

void Substitute(AesKey::Block& block, const std::array<Byte, 256>& box) {
  for (Byte& byte : block) byte = box[byte];
}

// The block is four columns of four bytes; row r turns r places to the left, or to the right going back.
void ShiftRows(AesKey::Block& block, bool backward) {
  const AesKey::Block before = block;
  for (int row = 1; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The 4 keeps the remainder from going negative: row 1, column 0 reads column 3 when going
      // back.
      const int from = backward ? (column + 4 - row) % 4 : (column + row) % 4;
      block[row + 4 * column] = before[row + 4 * from];
    }
  }
}

// Each column is multiplied by a fixed polynomial, given by its first row: (2 3 1 1), or (14 11 13 9) going back.
void MixColumns(AesKey::Block& block, const std::array<Byte, 4>& factors) {
  for (int column = 0; column < 4; ++column) {
    Byte* cells = block.data() + 4 * column;
    const std::array<Byte, 4> before{cells[0], cells[1], cells[2], cells[3]};
    for (int row = 0; row < 4; ++row) {
      Byte mixed = 0;
      // Each row uses the factors turned one place further to the right: row 1 of Mixing is (1 2 3
      // 1).
      for (int term = 0; term < 4; ++term) mixed ^= Times(before[term], factors[(term - row + 4) % 4]);
      cells[row] = mixed;
    }
  }
}

constexpr std::array<Byte, 4> Mixing{2, 3, 1, 1};
constexpr std::array<Byte, 4> Unmixing{14, 11, 13, 9};

}  // namespace

AesKey::AesKey(std::string_view key) {
  const std::size_t words = key.size() / 4;
  const std::size_t rounds = words + 6;
  roundKeys_.assign(key.begin(), key.end());
  Byte constant = 1;
  // A key of 16 bytes has 4 words and 10 rounds, so it grows to 44 words, or 176 bytes.
  for (std::size_t word = words; word < 4 * (rounds + 1); ++word) {
    std::array<Byte, 4> next{};
    for (int i = 0; i < 4; ++i) next[i] = roundKeys_[4 * (word - 1) + i];
    if (word % words == 0) {
      next = {Boxes.Forward[next[1]], Boxes.Forward[next[2]], Boxes.Forward[next[3]], Boxes.Forward[next[0]]};
      // The current constant is used and left doubled in the field for next time: 1, 2, 4 up to
      // 128, then 0x1b.
      next[0] ^= std::exchange(constant, Times(constant, 2));
    } else if (words > 6 && word % words == 4) {
      for (Byte& byte : next) byte = Boxes.Forward[byte];
    }
    for (int i = 0; i < 4; ++i) roundKeys_.push_back(roundKeys_[4 * (word - words) + i] ^ next[i]);
  }
}

void AesKey::AddRoundKey(Block& block, int round) const {
  for (std::size_t i = 0; i < BlockBytes; ++i) block[i] ^= roundKeys_[round * BlockBytes + i];
}

void AesKey::Encrypt(Block& block) const {
  AddRoundKey(block, 0);
  for (int round = 1; round <= Rounds(); ++round) {
    Substitute(block, Boxes.Forward);
    ShiftRows(block, false);
    // The last round leaves out the mixing, so Decrypt must skip it for that same round, which it
    // undoes first.
    if (round < Rounds()) MixColumns(block, Mixing);
    AddRoundKey(block, round);
  }
}

void AesKey::Decrypt(Block& block) const {
  for (int round = Rounds(); round >= 1; --round) {
    AddRoundKey(block, round);
    if (round < Rounds()) MixColumns(block, Unmixing);
    ShiftRows(block, true);
    Substitute(block, Boxes.Backward);
  }
  AddRoundKey(block, 0);
}

}  // namespace lw
