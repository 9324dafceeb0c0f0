#include "player_services/player_tests.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "engine/json/read_text.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/player_records.h"
#include "utility/logging/logger.h"
#include "utility/timers/server_times.h"

namespace lw {

AbTestingTypes ToAbTestingTypes(std::string_view name) {
  for (const AbTestingTypes type :
       {AbTestingTypes::ShopReduction, AbTestingTypes::ExpeditionRemoval, AbTestingTypes::StarterPackageInterstitial}) {
    if (EnumName(type) == name) return type;
  }
  throw ArgumentError("AbTesting Type not found");
}

AbTestingService::AbTestingService(IInitialServerState& server, IDispatcher& dispatcher, ICustomLifecycle& endTimer,
                                   IDisposer& disposer, ILogger& logger)
    : server_(server), endTimer_(endTimer), logger_(logger) {
  server.IsInitialized().IfTrue().Subscribe(disposer, [this, &server] {
    if (server.AbTestGroup().Value()) Receive(*server.AbTestGroup().Value());
  });
  // Game time stands still in the background, the wall clock does not.
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] {
    if (end_ != DateTime{}) ArmEndTimer();
  });
}

void AbTestingService::UseSavegame(PlayerDataSavegame* player) {
  player_ = player;
  if (!player) return;
  if (waiting_) {
    Receive(*std::exchange(waiting_, std::nullopt));
  } else if (!server_.IsInitialized().Value() && player->EndTime.Time > Clock::LocalNow()) {
    SetUp(*player);
  }
}

void AbTestingService::Receive(const AbTestDto& assignment) {
  // A type that this version does not know must not keep the answer from those who read it after this service.
  AbTestingTypes type = AbTestingTypes::None;
  try {
    type = ToAbTestingTypes(assignment.AbTestType);
  } catch (const ArgumentError&) {
    logger_.Warning("The player test {0} is of the unknown type \"{1}\", and was left out", assignment.AbTestName,
                    assignment.AbTestType);
    return;
  }
  const std::optional<DateTime> end = TimeAfter(Clock::LocalNow(), assignment.SecondsRemaining);
  if (!end) {
    logger_.Warning("The player test {0} ends after {1} seconds, which is no time, and was left out",
                    assignment.AbTestName, assignment.SecondsRemaining);
    return;
  }
  if (!player_) {
    waiting_ = assignment;
    return;
  }
  PlayerDataSavegame& player = *player_;
  player.EndTime.Time = *end;
  player.AbTestType = type;
  player.AbTestGroup = assignment.AbTestGroup;
  player.AdditionalData = assignment.AdditionalData;
  player.AbTestName = assignment.AbTestName;
  SetUp(player);
}

void AbTestingService::SetUp(const PlayerDataSavegame& player) {
  end_ = player.EndTime.Time;
  data_ = player.AdditionalData;
  group_.Set(player.AbTestName + "_" + player.AbTestGroup);
  current_.Set(player.AbTestType);
  ArmEndTimer();
}

void AbTestingService::ArmEndTimer() {
  endTimer_.Reset();
  const double seconds = std::max(0.0, (end_ - Clock::LocalNow()).TotalSeconds());
  After(endTimer_, seconds, [this] {
    endTimer_.Reset();
    current_.Set(AbTestingTypes::None);
  });
}

void AbTestBase::Follow(AbTestingTypes type, IAbTestingService& tests, IDisposer& disposer) {
  tests.CurrentTest().Subscribe(disposer, [this, type, &tests](AbTestingTypes current) {
    if (current == type) {
      InitializeTest(tests.CurrentTestData());
    } else {
      FinalizeTest();
    }
  });
}

template <class Record>
Record AbTestBase::ReadData(const std::string& data) const {
  if (data.empty()) return {};
  try {
    return ReadWholeText<Record>(data);
  } catch (const JsonError& error) {
    logger_.Warning("The data of the player test could not be read, and counts as empty: {0}", error.what());
    return {};
  }
}

ShopReductionAbTest::ShopReductionAbTest(IAbTestingService& tests, IDisposer& disposer, ILogger& logger)
    : Implements(logger) {
  Follow(AbTestingTypes::ShopReduction, tests, disposer);
}

void ShopReductionAbTest::InitializeTest(const std::string& data) {
  disabled_.Clear();
  for (const std::string& storeId : ReadData<ShopReductionDataDeserializer>(data).OffersToHide) disabled_.Add(storeId);
}

ExpeditionRemovalAbTest::ExpeditionRemovalAbTest(IAbTestingService& tests, IDisposer& disposer, ILogger& logger)
    : Implements(logger) {
  Follow(AbTestingTypes::ExpeditionRemoval, tests, disposer);
}

void ExpeditionRemovalAbTest::InitializeTest(const std::string& data) {
  disabled_.Set(ReadData<ExpeditionRemovalDataDeserializer>(data).ExpeditionsDisabled);
}

StarterPackageInterstitialAbTest::StarterPackageInterstitialAbTest(IAbTestingService& tests, IDisposer& disposer,
                                                                   ILogger& logger)
    : Implements(logger) {
  Follow(AbTestingTypes::StarterPackageInterstitial, tests, disposer);
}

void StarterPackageInterstitialAbTest::InitializeTest(const std::string& data) {
  repeating_.Set(ReadData<StarterPackageInterstitialDataDeserializer>(data).StarterPackageInterstitial);
}

PlayerTestSavegame::PlayerTestSavegame(AbTestingService& tests, PlayerDataSavegame& player, IDisposer& disposer) {
  tests.UseSavegame(&player);
  disposer.OnDisposal([&tests] { tests.UseSavegame(nullptr); });
}

void AbTestingInstaller::InstallBindings(Container& project) {
  project.BindSingle<AbTestingService>().NonLazy();
  project.BindSingle<ShopReductionAbTest>().NonLazy();
  project.BindSingle<ExpeditionRemovalAbTest>().NonLazy();
  project.BindSingle<StarterPackageInterstitialAbTest>().NonLazy();
}

}  // namespace lw
