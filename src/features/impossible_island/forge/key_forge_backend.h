#pragma once

#include "backend/connections/backend_connection.h"
#include "engine/container/inject.h"
#include "features/impossible_island/forge/key_forge_calls.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"

namespace lw {

struct StartForgingProcessRequest {
  int KeyType = 0;
  std::int64_t TotalDurationInSeconds = 0;
  LW_FIELDS(KeyType, TotalDurationInSeconds)
};

struct SpeedUpForgingProcessRequest {
  std::int64_t ReductionInSeconds = 0;
  LW_FIELDS(ReductionInSeconds)
};

struct ConsumeKeysRequest {
  int BronzeKeys = 0;
  int SilverKeys = 0;
  int GoldKeys = 0;
  LW_FIELDS(BronzeKeys, SilverKeys, GoldKeys)
};

struct SetKeyAmountsRequest {
  std::int64_t BronzeKeys = 0;
  std::int64_t SilverKeys = 0;
  std::int64_t GoldKeys = 0;
  LW_FIELDS(BronzeKeys, SilverKeys, GoldKeys)
};

// The forge's functions of the server: "startForgingProcess", "speedUpForgingProcess", "cancelForgingProcess",
// "finishForgingProcess", "consumeKeys" and "setKeyAmounts". Each answers with the whole forge state after it.
class IKeyForgeConnection {
 public:
  virtual ~IKeyForgeConnection() = default;
  virtual Promise<ForgingStateDto> StartForgingProcess(const StartForgingProcessRequest& request) = 0;
  virtual Promise<ForgingStateDto> SpeedUpForgingProcess(const SpeedUpForgingProcessRequest& request) = 0;
  virtual Promise<ForgingStateDto> CancelForgingProcess() = 0;
  virtual Promise<ForgingStateDto> FinishForgingProcess() = 0;
  virtual Promise<ConsumeKeysAnswer> ConsumeKeys(const ConsumeKeysRequest& request) = 0;
  virtual Promise<ForgingStateDto> SetKeyAmounts(const SetKeyAmountsRequest& request) = 0;
};

// A call that fails, times out, or answers with nothing that reads as a forge state, rejects.
class KeyForgeConnection final : public Implements<AbstractBackendConnection, IKeyForgeConnection> {
 public:
  static constexpr double Timeout = 10;

  LW_INJECT(KeyForgeConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger, IDisposer& disposer))
      : Implements(client, analytics, logger), disposer_(disposer) {}

  Promise<ForgingStateDto> StartForgingProcess(const StartForgingProcessRequest& request) override;
  Promise<ForgingStateDto> SpeedUpForgingProcess(const SpeedUpForgingProcessRequest& request) override;
  Promise<ForgingStateDto> CancelForgingProcess() override;
  Promise<ForgingStateDto> FinishForgingProcess() override;
  Promise<ConsumeKeysAnswer> ConsumeKeys(const ConsumeKeysRequest& request) override;
  Promise<ForgingStateDto> SetKeyAmounts(const SetKeyAmountsRequest& request) override;

 private:
  template <class Answer, class Request = std::nullptr_t>
  Promise<Answer> Call(const char* function, const Request& request = nullptr);

  IDisposer& disposer_;
};

// What the game asks of the forge's server (project level).
class KeyForgeBackend final : public Implements<IKeyForgeBackend, ICheatsKeyForgeBackend> {
 public:
  LW_INJECT(KeyForgeBackend(IKeyForgeConnection& connection)) : connection_(connection) {}

  Promise<ForgingStateDto> StartForgingProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds) override;
  Promise<ForgingStateDto> SpeedUpForgingProcess(std::int64_t reductionInSeconds) override;
  Promise<ForgingStateDto> CancelForgingProcess() override { return connection_.CancelForgingProcess(); }
  Promise<ForgingStateDto> FinishForgingProcess() override { return connection_.FinishForgingProcess(); }
  Promise<ConsumeKeysAnswer> ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) override;
  Promise<ForgingStateDto> SetKeys(std::int64_t bronzeKeys, std::int64_t silverKeys, std::int64_t goldKeys) override;

 private:
  IKeyForgeConnection& connection_;
};

}  // namespace lw
