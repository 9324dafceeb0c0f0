#pragma once

#include <cstdint>
#include <optional>

#include "backend/connections/backend_exceptions.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"

// The forge's calls of the server, and how it refuses to take keys.

namespace lw {

class KeyForgeErrorException;

// Why the server refused to take keys. Only NotEnoughKeys is known.
struct KeyForgeError final : AbstractCloudScriptFailureDto<KeyForgeErrorException, KeyForgeError> {
  std::optional<bool> NotEnoughKeys;
  LW_FIELDS(NotEnoughKeys)
};

// What a refused ConsumeKeys rejects with; the island tells the player from it.
class KeyForgeErrorException final : public AbstractCloudScriptFailure<KeyForgeError, KeyForgeErrorException> {};

// Whether a rejection of ConsumeKeys was the server saying that the player lacks keys.
bool IsNotEnoughKeys(const Failure& failure);

// The answer of "consumeKeys": the forge state after the call, and the reason when it took nothing.
using ConsumeKeysAnswer = FailableCall<ForgingStateDto, KeyForgeError>;

// The forge's six calls of the server (project level). Each rejects when no state comes back.
class IKeyForgeBackend {
 public:
  virtual ~IKeyForgeBackend() = default;
  virtual Promise<ForgingStateDto> StartForgingProcess(KeyResourceType keyType,
                                                       std::int64_t totalDurationInSeconds) = 0;
  virtual Promise<ForgingStateDto> SpeedUpForgingProcess(std::int64_t reductionInSeconds) = 0;
  virtual Promise<ForgingStateDto> CancelForgingProcess() = 0;
  virtual Promise<ForgingStateDto> FinishForgingProcess() = 0;
  virtual Promise<ConsumeKeysAnswer> ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) = 0;
};

}  // namespace lw
