#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class IPremiumCurrencyProvider;
class IRemoteCustomAttributeModel;
class IRemoteCustomAttributePersistence;

// Records the super cash balance, at most once a day: the first value of the balance after a day has passed since the
// last record. The moment is recorded even when the balance is the same.
class RemoteSuperCashCurrencyCustomAttributeService final : public Implements<IInitializable> {
 public:
  LW_INJECT(RemoteSuperCashCurrencyCustomAttributeService(IRemoteCustomAttributeModel& attributes,
                                                          IRemoteCustomAttributePersistence& persistence,
                                                          IPremiumCurrencyProvider& superCash, IDisposer& disposer))
      : attributes_(attributes), persistence_(persistence), superCash_(superCash), disposer_(disposer) {}

  void Initialize() override;

 private:
  // A day has passed since the balance was last recorded.
  bool CanUpdateSuperCashBalance() const;
  // Notes the moment first, then the balance.
  void SendSuperCashBalance(double balance);

  IRemoteCustomAttributeModel& attributes_;
  IRemoteCustomAttributePersistence& persistence_;
  IPremiumCurrencyProvider& superCash_;
  IDisposer& disposer_;
};

}  // namespace lw
