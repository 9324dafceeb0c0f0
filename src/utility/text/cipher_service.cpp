/*
 * Encrypts a text to Base64 and back by running AES over it block by block. Both public methods go
 * through RunCipher, which checks the sizes and hands one chain block from call to call of
 * RunBlock, so the blocks must be processed in order from the start. A wrong size throws
 * CryptographicError, while Decrypt decodes the text before that and lets a FormatError pass.
 */
#include "utility/text/cipher_service.h"

#include <algorithm>

#include "utility/text/aes.h"
#include "utility/text/base64.h"

namespace lw {
namespace {

constexpr std::size_t BlockBytes = AesKey::BlockBytes;
using Block = AesKey::Block;

void Xor(Block& block, const Block& with) {
  for (std::size_t i = 0; i < BlockBytes; ++i) block[i] ^= with[i];
}

// Each mode starts from a vector of zeros. Output and cipher feedback turn the cipher into a stream of their own, so
// they only ever encrypt.
void RunBlock(const AesKey& key, CipherMode mode, bool encrypt, Block& block, Block& chain) {
  // Decrypting overwrites block, but CBC and CFB still need its cipher text as the chain for the
  // next block.
  const Block input = block;
  switch (mode) {
    case CipherMode::ECB: return encrypt ? key.Encrypt(block) : key.Decrypt(block);
    case CipherMode::CBC:
      if (encrypt) {
        Xor(block, chain);
        key.Encrypt(block);
        chain = block;
      } else {
        key.Decrypt(block);
        Xor(block, chain);
        chain = input;
      }
      return;
    case CipherMode::OFB: key.Encrypt(chain); return Xor(block, chain);
    case CipherMode::CFB:
      key.Encrypt(chain);
      Xor(block, chain);
      chain = encrypt ? block : input;
      return;
  }
}

std::string RunCipher(std::string bytes, std::string_view passPhrase, int blockSize, CipherMode mode, bool encrypt) {
  // blockSize counts bits, so only 128 is accepted.
  if (blockSize != BlockBytes * 8 || !AesKey::IsValidLength(passPhrase.size())) {
    throw CryptographicError("The size of the key or of the block is not supported");
  }
  // Encrypt pads beforehand, so only Decrypt can fail here.
  if (bytes.size() % BlockBytes != 0) throw CryptographicError("The cipher text is not a whole number of blocks");
  const AesKey key(passPhrase);
  Block chain{};
  for (std::size_t at = 0; at < bytes.size(); at += BlockBytes) {
    Block block;
    std::copy_n(bytes.begin() + at, BlockBytes, block.begin());
    RunBlock(key, mode, encrypt, block, chain);
    std::copy(block.begin(), block.end(), bytes.begin() + at);
  }
  return bytes;
}

}  // namespace

std::string CipherService::Encrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) {
  std::string padded(text);
  // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and an empty text stays empty.
  padded.resize((text.size() + BlockBytes - 1) / BlockBytes * BlockBytes);
  return ToBase64(RunCipher(std::move(padded), passPhrase, blockSize, mode, true));
}

std::string CipherService::Decrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) {
  return RunCipher(FromBase64(text), passPhrase, blockSize, mode, false);
}

}  // namespace lw
