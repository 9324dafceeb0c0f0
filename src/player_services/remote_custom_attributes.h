#pragma once

#include <string>

#include "domain/service_types.h"
#include "engine/container/inject.h"

// Named values that describe the player for a player-relationship service. Each is recorded only when it differs from
// the value recorded last, which the savegame keeps; so a value that comes again unchanged, at every start or reload,
// is dropped. Whoever hands the values on would take exactly what is recorded here.

namespace lw {

class Container;
class IMineUnlockProvider;
class IPremiumCurrencyProvider;
class ISelectedSavegameService;
struct RemoteCustomAttributeSavegame;
struct SerializableTimestamp;

class IRemoteCustomAttributeModel {
 public:
  virtual ~IRemoteCustomAttributeModel() = default;

  virtual void SetSkillTreeUnlocked(bool unlocked) = 0;
  virtual void SetCollectiblesUnlocked(bool unlocked) = 0;
  virtual void SetEventMinesUnlocked(bool unlocked) = 0;
  virtual void SetPushNotificationSubscribed(bool subscribed) = 0;
  virtual void SetUnlockedImpossibleIsland(bool unlocked) = 0;
  virtual void SetEliteBadgesCollected(int count) = 0;
  virtual void SetGoldBadgesCollected(int count) = 0;
  virtual void SetSilverBadgesCollected(int count) = 0;
  virtual void SetHighestUnlockedMainlandMine(int superMineId) = 0;
  virtual void SetHighestUnlockedMine(int mineNumber) = 0;
  virtual void SetSuperCashBalance(float balance) = 0;
  virtual void SetAbTest(const std::string& testName) = 0;
  // An offer's name is listed once, however often it is bought.
  virtual void AddOfferPurchase(const std::string& offerName) = 0;
};

// The values as recorded last, in the savegame's record. A key is looked up only among the values of its type.
class IRemoteCustomAttributePersistence {
 public:
  virtual ~IRemoteCustomAttributePersistence() = default;

  virtual SerializableTimestamp& LastSuperCashBalanceSend() = 0;

  // False when the key has no value yet. Floats compare exactly, texts by their bytes.
  virtual bool IsSameAsCachedValue(RemoteCustomAttributeKey key, bool value) const = 0;
  virtual bool IsSameAsCachedValue(RemoteCustomAttributeKey key, int value) const = 0;
  virtual bool IsSameAsCachedValue(RemoteCustomAttributeKey key, float value) const = 0;
  virtual bool IsSameAsCachedValue(RemoteCustomAttributeKey key, const std::string& value) const = 0;
  virtual bool ContainsArrayElement(RemoteCustomAttributeKey key, const std::string& element) const = 0;

  // Sets the key's value, or adds it.
  virtual void UpdateCustomAttribute(RemoteCustomAttributeKey key, bool value) = 0;
  virtual void UpdateCustomAttribute(RemoteCustomAttributeKey key, int value) = 0;
  virtual void UpdateCustomAttribute(RemoteCustomAttributeKey key, float value) = 0;
  virtual void UpdateCustomAttribute(RemoteCustomAttributeKey key, const std::string& value) = 0;
  virtual void AddElementToArrayCustomAttribute(RemoteCustomAttributeKey key, const std::string& element) = 0;
};

class RemoteCustomAttributePersistence final : public Implements<IRemoteCustomAttributePersistence> {
 public:
  LW_INJECT(RemoteCustomAttributePersistence(RemoteCustomAttributeSavegame& record)) : record_(record) {}

  SerializableTimestamp& LastSuperCashBalanceSend() override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, bool value) const override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, int value) const override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, float value) const override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, const std::string& value) const override;
  bool ContainsArrayElement(RemoteCustomAttributeKey key, const std::string& element) const override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, bool value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, int value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, float value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, const std::string& value) override;
  void AddElementToArrayCustomAttribute(RemoteCustomAttributeKey key, const std::string& element) override;

 private:
  RemoteCustomAttributeSavegame& record_;
};

class RemoteCustomAttributeModel final : public Implements<IRemoteCustomAttributeModel> {
 public:
  LW_INJECT(RemoteCustomAttributeModel(IRemoteCustomAttributePersistence& persistence)) : persistence_(persistence) {}

  void SetSkillTreeUnlocked(bool unlocked) override { Send(RemoteCustomAttributeKey::SkillTreeUnlocked, unlocked); }
  void SetCollectiblesUnlocked(bool unlocked) override {
    Send(RemoteCustomAttributeKey::CollectiblesUnlocked, unlocked);
  }
  void SetEventMinesUnlocked(bool unlocked) override { Send(RemoteCustomAttributeKey::EventMinesUnlocked, unlocked); }
  void SetPushNotificationSubscribed(bool subscribed) override {
    Send(RemoteCustomAttributeKey::PushNotificationSubscribed, subscribed);
  }
  void SetUnlockedImpossibleIsland(bool unlocked) override {
    Send(RemoteCustomAttributeKey::UnlockedImpossibleIsland, unlocked);
  }
  void SetEliteBadgesCollected(int count) override { Send(RemoteCustomAttributeKey::EliteBadgesCollected, count); }
  void SetGoldBadgesCollected(int count) override { Send(RemoteCustomAttributeKey::GoldBadgesCollected, count); }
  void SetSilverBadgesCollected(int count) override { Send(RemoteCustomAttributeKey::SilverBadgesCollected, count); }
  void SetHighestUnlockedMainlandMine(int superMineId) override {
    Send(RemoteCustomAttributeKey::HighestUnlockedMainlandMine, superMineId);
  }
  void SetHighestUnlockedMine(int mineNumber) override {
    Send(RemoteCustomAttributeKey::HighestUnlockedMine, mineNumber);
  }
  void SetSuperCashBalance(float balance) override { Send(RemoteCustomAttributeKey::SuperCashBalance, balance); }
  void SetAbTest(const std::string& testName) override { Send(RemoteCustomAttributeKey::AbTest, testName); }
  void AddOfferPurchase(const std::string& offerName) override;

 private:
  template <class T>
  void Send(RemoteCustomAttributeKey key, const T& value) {
    if (!persistence_.IsSameAsCachedValue(key, value)) persistence_.UpdateCustomAttribute(key, value);
  }

  IRemoteCustomAttributePersistence& persistence_;
};

// Records the highest normal mine at start and after each unlock.
class HighestUnlockedMineRemoteCustomAttributeService final : public Implements<IInitializable> {
 public:
  LW_INJECT(HighestUnlockedMineRemoteCustomAttributeService(IRemoteCustomAttributeModel& attributes,
                                                            IMineUnlockProvider& unlocks,
                                                            ISelectedSavegameService& selected, IDisposer& disposer))
      : attributes_(attributes), unlocks_(unlocks), selected_(selected), disposer_(disposer) {}

  void Initialize() override;

 private:
  IRemoteCustomAttributeModel& attributes_;
  IMineUnlockProvider& unlocks_;
  ISelectedSavegameService& selected_;
  IDisposer& disposer_;
};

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
  IRemoteCustomAttributeModel& attributes_;
  IRemoteCustomAttributePersistence& persistence_;
  IPremiumCurrencyProvider& superCash_;
  IDisposer& disposer_;
};

// Binds the store and the sources above at the savegame level. The sources of the other attributes come with their
// features.
void InstallRemoteCustomAttributes(Container& savegame);

}  // namespace lw
