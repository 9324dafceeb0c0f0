/*
 * Turns each reported player value into a fixed key and records it only on a change. The model
 * holds no values of its own: its setters hand key and value to Send, which asks the persistence
 * what was recorded last and writes only a difference. The persistence works straight on the
 * savegame record, so a write shows there at once. Offer purchases take their own path, because
 * they extend a list instead of replacing a value.
 */
#pragma once

#include <string>

#include "engine/container/inject.h"
#include "player_services/remote_custom_attribute_interfaces.h"

namespace lw {

class Container;
struct RemoteCustomAttributeSavegame;

class RemoteCustomAttributePersistence final : public Implements<IRemoteCustomAttributePersistence> {
 public:
  LW_INJECT(RemoteCustomAttributePersistence(RemoteCustomAttributeSavegame& record)) : record_(record) {}

  SerializableTimestamp& LastSuperCashBalanceSend() override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, bool value) const override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, int value) const override;
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, float value) const override;
  // A text has to arrive as std::string. A bare literal would convert to bool in overload
  // resolution and end up at the bool list.
  bool IsSameAsCachedValue(RemoteCustomAttributeKey key, const std::string& value) const override;
  bool ContainsArrayElement(RemoteCustomAttributeKey key, const std::string& element) const override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, bool value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, int value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, float value) override;
  void UpdateCustomAttribute(RemoteCustomAttributeKey key, const std::string& value) override;
  void AddElementToArrayCustomAttribute(RemoteCustomAttributeKey key, const std::string& element) override;

 private:
  // Borrowed, so the record has to outlive this object.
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
  // Nothing here keeps a maximum: after 5, a call with 3 records 3. The caller has to pass the
  // highest mine itself, and the same goes for the mine number below.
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
  // T follows the setter's parameter, so the check and the write pick overloads of the same type
  // and reach the same list. Badge counts of 3, 3 and 4 cause two writes: the second 3 equals the
  // recorded value and stops here.
  template <class T>
  void Send(RemoteCustomAttributeKey key, const T& value) {
    if (!persistence_.IsSameAsCachedValue(key, value)) persistence_.UpdateCustomAttribute(key, value);
  }

  IRemoteCustomAttributePersistence& persistence_;
};

// Binds the store at the savegame level. The features whose state the attributes describe bring their sources.
void InstallRemoteCustomAttributes(Container& savegame);

}  // namespace lw
