/*
 * Turns the key forge's operations into named requests whose answers arrive as promises.
 * KeyForgeBackend takes plain values, packs them into a request struct and hands it to
 * KeyForgeConnection, where every operation goes through Call.
 */
#include "features/impossible_island/forge/key_forge_backend.h"

namespace lw {

// The one place where the disposer and the time limit are applied, so a new operation should go
// through it to get both. Answer is given by the caller, while Request is deduced from the
// argument.
template <class Answer, class Request>
Promise<Answer> KeyForgeConnection::Call(const char* function, const Request& request) {
  return GetRequest<Answer>(disposer_, function, request).Timeout(disposer_, Timeout);
}

Promise<ForgingStateDto> KeyForgeConnection::StartForgingProcess(const StartForgingProcessRequest& request) {
  return Call<ForgingStateDto>("startForgingProcess", request);
}

Promise<ForgingStateDto> KeyForgeConnection::SpeedUpForgingProcess(const SpeedUpForgingProcessRequest& request) {
  return Call<ForgingStateDto>("speedUpForgingProcess", request);
}

Promise<ForgingStateDto> KeyForgeConnection::CancelForgingProcess() {
  return Call<ForgingStateDto>("cancelForgingProcess");
}

Promise<ForgingStateDto> KeyForgeConnection::FinishForgingProcess() {
  return Call<ForgingStateDto>("finishForgingProcess");
}

Promise<ConsumeKeysAnswer> KeyForgeConnection::ConsumeKeys(const ConsumeKeysRequest& request) {
  return Call<ConsumeKeysAnswer>("consumeKeys", request);
}

Promise<ForgingStateDto> KeyForgeConnection::SetKeyAmounts(const SetKeyAmountsRequest& request) {
  return Call<ForgingStateDto>("setKeyAmounts", request);
}

Promise<ForgingStateDto> KeyForgeBackend::StartForgingProcess(KeyResourceType keyType,
                                                              std::int64_t totalDurationInSeconds) {
  // The key type travels as its number, so renumbering KeyResourceType changes what is sent.
  return connection_.StartForgingProcess({static_cast<int>(keyType), totalDurationInSeconds});
}

Promise<ForgingStateDto> KeyForgeBackend::SpeedUpForgingProcess(std::int64_t reductionInSeconds) {
  return connection_.SpeedUpForgingProcess({reductionInSeconds});
}

Promise<ConsumeKeysAnswer> KeyForgeBackend::ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) {
  // The struct is filled by position: bronze, silver, gold. All three are ints, so a swapped pair
  // would still compile.
  return connection_.ConsumeKeys({bronzeKeys, silverKeys, goldKeys});
}

Promise<ForgingStateDto> KeyForgeBackend::SetKeys(std::int64_t bronzeKeys, std::int64_t silverKeys,
                                                  std::int64_t goldKeys) {
  return connection_.SetKeyAmounts({bronzeKeys, silverKeys, goldKeys});
}

}  // namespace lw
