#include "utility/text/cipher_service.h"

#include <openssl/evp.h>

#include <memory>

#include "utility/text/base64.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr int AesBlockBytes = 16;

std::string RunCipher(std::string bytes, std::string_view key, int blockSize, CipherMode mode, bool encrypt) {
  constexpr const char* ModeNames[] = {"cbc", "ecb", "ofb", "cfb"};
  const std::string name = Format("aes-{0}-{1}", key.size() * 8, ModeNames[static_cast<int>(mode)]);
  const EVP_CIPHER* cipher = blockSize == AesBlockBytes * 8 ? EVP_get_cipherbyname(name.c_str()) : nullptr;
  if (!cipher) throw CryptographicError("The size of the key or of the block is not supported");
  if (bytes.size() % AesBlockBytes != 0) throw CryptographicError("The cipher text is not a whole number of blocks");

  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const unsigned char noVector[AesBlockBytes] = {};
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  int written = 0;
  if (!EVP_CipherInit(context.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()), noVector, encrypt) ||
      !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
      !EVP_CipherUpdate(context.get(), data, &written, data, static_cast<int>(bytes.size()))) {
    throw CryptographicError("The cipher failed");
  }
  return bytes;
}

}  // namespace

std::string CipherService::Encrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) {
  std::string padded(text);
  padded.resize((text.size() + AesBlockBytes - 1) / AesBlockBytes * AesBlockBytes);
  return ToBase64(RunCipher(std::move(padded), passPhrase, blockSize, mode, true));
}

std::string CipherService::Decrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) {
  return RunCipher(FromBase64(text), passPhrase, blockSize, mode, false);
}

}  // namespace lw
