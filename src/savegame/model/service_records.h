#pragma once

#include "domain/service_types.h"
#include "savegame/model/record.h"

namespace lw {

template <class T>
struct CustomAttributeSavegame {
  RemoteCustomAttributeKey Key{};
  T Value{};
  LW_FIELDS(Key, Value)
  static constexpr FieldBound ListBounds[] = {{"Value", 32}};
};

using BoolCustomAttributeSavegame = CustomAttributeSavegame<bool>;
using IntCustomAttributeSavegame = CustomAttributeSavegame<int>;
using FloatCustomAttributeSavegame = CustomAttributeSavegame<float>;
using StringCustomAttributeSavegame = CustomAttributeSavegame<std::string>;
using ArrayCustomAttributeSavegame = CustomAttributeSavegame<std::vector<std::string>>;

// The custom attributes as they were last reported.
struct RemoteCustomAttributeSavegame {
  SerializableTimestamp LastSuperCashBalanceSend;
  RecordList<BoolCustomAttributeSavegame> BoolCustomAttributes;
  RecordList<IntCustomAttributeSavegame> IntCustomAttributes;
  RecordList<FloatCustomAttributeSavegame> FloatCustomAttributes;
  RecordList<StringCustomAttributeSavegame> StringCustomAttributes;
  RecordList<ArrayCustomAttributeSavegame> ArrayCustomAttributes;
  LW_FIELDS(LastSuperCashBalanceSend, BoolCustomAttributes, IntCustomAttributes, FloatCustomAttributes,
            StringCustomAttributes, ArrayCustomAttributes)
  static constexpr FieldBound ListBounds[] = {{"BoolCustomAttributes", 64},
                                              {"IntCustomAttributes", 64},
                                              {"FloatCustomAttributes", 64},
                                              {"StringCustomAttributes", 64},
                                              {"ArrayCustomAttributes", 16}};
};

struct PushNotificationSavegame {
  std::string Id;
  NotificationSource Source{};
  int MineId = 0;
  LW_FIELDS(Id, Source, MineId)
};

// Only carried along for the savegames that have it.
struct PushNotificationSystemSavegame {
  RecordList<PushNotificationSavegame> NotificationSavegames;
  LW_FIELDS(NotificationSavegames)
  static constexpr FieldBound ListBounds[] = {{"NotificationSavegames", 100}};
};

// A player test that the backend assigned.
struct AbTestDataSavegame {
  // Each is kept by its name until the server names it again: a few dozen in a game's life. Those that came first go
  // beyond these, so that no server can make the savegame grow without end.
  static constexpr size_t MostKept = 100;
  std::string Name;
  std::string Group;
  SerializableTimestamp SampleStartDate;
  SerializableTimestamp SampleEndDate;
  SerializableTimestamp StartDate;
  bool StartImmediately = false;
  SerializableTimestamp EndDate;
  bool DisableFeatureOnEnd = false;
  bool ContainsFeatureData = false;  // the next two fields count only when this is set
  AbTestFeatureType Feature{};
  bool FeatureEnabled = false;
  std::string FeaturePayload;
  std::string MainResponse;
  std::string TargetResponseValue;
  std::string TargetSampleSize;
  std::string SignificanceCriteria;
  int UpdateNumber = 0;
  SerializableTimestamp TimeOfArrival;
  LW_FIELDS(Name, Group, SampleStartDate, SampleEndDate, StartDate, StartImmediately, EndDate, DisableFeatureOnEnd,
            ContainsFeatureData, Feature, FeatureEnabled, FeaturePayload, MainResponse, TargetResponseValue,
            TargetSampleSize, SignificanceCriteria, UpdateNumber, TimeOfArrival)
  static constexpr FieldBound TextBounds[] = {{"FeaturePayload", 4096}};
  static constexpr const char* EntryId = "Name";
};

// A call that changes what the server keeps, from before it is asked until the save that holds its answer. The note is
// the feature's own record of what the call is for, as JSON text.
struct PendingServerCallSavegame {
  std::string Id;
  std::string Function;
  std::string Note;
  LW_FIELDS(Id, Function, Note)
  static constexpr FieldBound TextBounds[] = {{"Note", 4096}};
};

struct PendingServerCallsSavegame {
  std::vector<PendingServerCallSavegame> Calls;
  LW_FIELDS(Calls)
  static constexpr FieldBound ListBounds[] = {{"Calls", 16}};
};

}  // namespace lw
