#pragma once

#include <string>
#include <string_view>

#include "engine/container/inject.h"
#include "engine/core/errors.h"

namespace lw {

LW_ERROR(CryptographicError, Error);

enum class CipherMode { CBC, ECB, OFB, CFB };

// Makes a short text unreadable at a glance: AES without an initialization vector, written as Base64. The pass phrase
// is the key, of 16, 24 or 32 bytes. The last block is filled with zero bytes, which Decrypt leaves in place.
class ICipherService {
 public:
  virtual ~ICipherService() = default;
  virtual std::string Encrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) = 0;
  virtual std::string Decrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) = 0;
};

class CipherService final : public Implements<ICipherService> {
 public:
  std::string Encrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) override;
  std::string Decrypt(std::string_view text, std::string_view passPhrase, int blockSize, CipherMode mode) override;
};

}  // namespace lw
