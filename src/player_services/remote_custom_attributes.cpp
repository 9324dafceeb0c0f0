/*
 * Keeps the values recorded last in typed lists of the savegame record: one each for bools, ints,
 * floats, texts and lists of texts. The overloads do no more than pick the list that fits the
 * value's type; the templates at the top then search it, compare or write. The same key in two
 * lists would therefore be two independent entries.
 */
#include "player_services/remote_custom_attributes.h"

#include <algorithm>

#include "engine/container/container.h"
#include "savegame/model/service_records.h"

namespace lw {
namespace {

// Returns the first entry with the key, or null. The pointer leads to the entry in the list
// itself, not to a copy, which is what lets the writers below change it in place.
template <class T>
const CustomAttributeSavegame<T>* Find(const RecordList<CustomAttributeSavegame<T>>& list,
                                       RemoteCustomAttributeKey key) {
  const auto found = std::ranges::find_if(list, [key](const auto& entry) { return entry->Key == key; });
  return found == list.end() ? nullptr : found->get();
}

template <class T>
bool HoldsValue(const RecordList<CustomAttributeSavegame<T>>& list, RemoteCustomAttributeKey key, const T& value) {
  const CustomAttributeSavegame<T>* entry = Find(list, key);
  // A missing entry counts as a different value, so a first false or 0 is still recorded.
  return entry && entry->Value == value;
}

template <class T>
void SetValue(RecordList<CustomAttributeSavegame<T>>& list, RemoteCustomAttributeKey key, const T& value) {
  // Find hands out const access for readers and writers alike. The list is not const here, so the
  // cast only gives back the access this function already has.
  if (auto* entry = const_cast<CustomAttributeSavegame<T>*>(Find(list, key))) {
    entry->Value = value;
  } else {
    AddRecord(list, CustomAttributeSavegame<T>{key, value});
  }
}

}  // namespace

// A reference into the record: writing through it changes the savegame's data directly. Recording
// a balance does not move this timestamp.
SerializableTimestamp& RemoteCustomAttributePersistence::LastSuperCashBalanceSend() {
  return record_.LastSuperCashBalanceSend;
}

bool RemoteCustomAttributePersistence::IsSameAsCachedValue(RemoteCustomAttributeKey key, bool value) const {
  return HoldsValue(record_.BoolCustomAttributes, key, value);
}

bool RemoteCustomAttributePersistence::IsSameAsCachedValue(RemoteCustomAttributeKey key, int value) const {
  return HoldsValue(record_.IntCustomAttributes, key, value);
}

bool RemoteCustomAttributePersistence::IsSameAsCachedValue(RemoteCustomAttributeKey key, float value) const {
  return HoldsValue(record_.FloatCustomAttributes, key, value);
}

bool RemoteCustomAttributePersistence::IsSameAsCachedValue(RemoteCustomAttributeKey key,
                                                           const std::string& value) const {
  return HoldsValue(record_.StringCustomAttributes, key, value);
}

bool RemoteCustomAttributePersistence::ContainsArrayElement(RemoteCustomAttributeKey key,
                                                            const std::string& element) const {
  const ArrayCustomAttributeSavegame* entry = Find(record_.ArrayCustomAttributes, key);
  return entry && std::ranges::find(entry->Value, element) != entry->Value.end();
}

void RemoteCustomAttributePersistence::UpdateCustomAttribute(RemoteCustomAttributeKey key, bool value) {
  SetValue(record_.BoolCustomAttributes, key, value);
}

void RemoteCustomAttributePersistence::UpdateCustomAttribute(RemoteCustomAttributeKey key, int value) {
  SetValue(record_.IntCustomAttributes, key, value);
}

void RemoteCustomAttributePersistence::UpdateCustomAttribute(RemoteCustomAttributeKey key, float value) {
  SetValue(record_.FloatCustomAttributes, key, value);
}

void RemoteCustomAttributePersistence::UpdateCustomAttribute(RemoteCustomAttributeKey key, const std::string& value) {
  SetValue(record_.StringCustomAttributes, key, value);
}

// Appends without looking for the element, so a caller that wants no repeats has to ask
// ContainsArrayElement first. The first element of a key creates its entry.
void RemoteCustomAttributePersistence::AddElementToArrayCustomAttribute(RemoteCustomAttributeKey key,
                                                                        const std::string& element) {
  if (auto* entry = const_cast<ArrayCustomAttributeSavegame*>(Find(record_.ArrayCustomAttributes, key))) {
    entry->Value.push_back(element);
  } else {
    AddRecord(record_.ArrayCustomAttributes, ArrayCustomAttributeSavegame{key, {element}});
  }
}

void RemoteCustomAttributeModel::AddOfferPurchase(const std::string& offerName) {
  constexpr RemoteCustomAttributeKey Key = RemoteCustomAttributeKey::PurchasedRemoteOffers;
  // Buying "a", "b" and "a" again leaves the list at "a", "b".
  if (!persistence_.ContainsArrayElement(Key, offerName)) persistence_.AddElementToArrayCustomAttribute(Key, offerName);
}

void InstallRemoteCustomAttributes(Container& savegame) {
  savegame.BindSingle<RemoteCustomAttributePersistence>();
  savegame.BindSingle<RemoteCustomAttributeModel>();
}

}  // namespace lw
