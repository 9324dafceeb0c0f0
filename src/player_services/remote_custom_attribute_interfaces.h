#pragma once

#include <string>

#include "domain/service_types.h"

// Named values that describe the player for a player-relationship service. Each is recorded only when it differs from
// the value recorded last, which the savegame keeps; so a value that comes again unchanged, at every start or reload,
// is dropped. Whoever hands the values on would take exactly what is recorded here. The features whose state they
// describe feed them.

namespace lw {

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

}  // namespace lw
