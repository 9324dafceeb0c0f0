/*
 * Feeds server states to the forge's client model and checks what it shows, stores and reports.
 * The fixture builds the model over plain savegame records with real persistence, while the fake
 * backend returns promises that the test settles by hand. A state arrives through UpdateState or
 * as the answer to a call, and either way it sets the keys and the running process. Time is
 * virtual, so stored end times can be compared exactly.
 */
#include "features/impossible_island/forge/key_forge_state.h"

#include <gtest/gtest.h>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/runtime/app_events.h"
#include "features/impossible_island/forge/key_persistence.h"
#include "framework/events/dispatcher.h"
#include "savegame/model/island_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/tutorial_records.h"
#include "support/analytics_recorder.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "support/transaction_log.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {
namespace {

const DateTime Now = DateTime::FromCivil(2026, 3, 2, 9);

// The server's side: each call waits until the test answers it.
struct FakeForgeBackend final : Implements<IKeyForgeBackend> {
  Promise<ForgingStateDto> StartForgingProcess(KeyResourceType, std::int64_t) override { return Next(); }
  Promise<ForgingStateDto> SpeedUpForgingProcess(std::int64_t) override { return Next(); }
  Promise<ForgingStateDto> CancelForgingProcess() override { return Next(); }
  Promise<ForgingStateDto> FinishForgingProcess() override { return Next(); }
  // Has a promise of its own because its answer is of another type, a state or a failure or
  // neither.
  Promise<ConsumeKeysAnswer> ConsumeKeys(int, int, int) override { return consume; }

  // The four process calls share one promise. The returned copy shares its state with pending, so
  // the test can settle a call after making it, and has to assign a new promise before the next
  // call.
  Promise<ForgingStateDto> Next() {
    ++calls;
    return pending;
  }
  int calls = 0;
  PromiseFacade<ForgingStateDto, Failure> pending;
  PromiseFacade<ConsumeKeysAnswer, Failure> consume;
};

// Counts the asks for the server's state anew.
struct CountingRequests final : Implements<IServerStateRequests> {
  void AskAgain() override { ++asked; }
  int asked = 0;
};

// The key type is the server's plain number, so that a test can also send one that the game has no
// key for: 2 is silver, 3 is gold, 4 is unknown. Leaving out bronze sends 0 and takes away the
// bronze keys held before.
ForgingStateDto Forging(int keyType, double remaining, int bronze = 0) {
  return {.RunningProcess = ForgingProcessDto{keyType, 7200, remaining}, .BronzeKeys = bronze};
}

class KeyForgeState : public testing::Test {
 protected:
  KeyForgeState() {
    Clock::UseVirtual(Now);
    resources_.Keys.clear();
    // One record for each key type in the enum's order; the tests count on bronze at index 0 and
    // silver at index 1.
    for (const KeyResourceType type : EnumValues<KeyResourceType>()) AddRecord(resources_.Keys, type);
  }

  // Builds the persistence and the model on demand rather than in the constructor, so that a test
  // can first spoil the stored records. Until it has run keys_ is null, so Keys must not be called
  // before it.
  KeyForgeServerStateModel& Model() {
    keys_ = &Make<KeyCurrencyPersistence>(owner_, resources_, logs_, owner_);
    persistence_ = &Make<KeyForgePersistence>(owner_, forge_, logs_, owner_);
    tutorial_ = &Make<GeneralTutorialPersistence>(owner_, tutorialRecord_, owner_);
    // The model calls this when it needs a process, and each one is made with the fixture's
    // backend, requests and logs, where the tests look for its effects.
    const Factory<ForgingProcessModel(IForgingProcessPersistence&, IKeyForgeServerStateUpdater&)> processes(
        [this](IForgingProcessPersistence& process, IKeyForgeServerStateUpdater& updater) -> ForgingProcessModel& {
          return Make<ForgingProcessModel>(owner_, process, updater, backend_, requests_, dispatcher_, analytics_,
                                           transactions_, owner_);
        });
    return Make<KeyForgeServerStateModel>(owner_, *persistence_, *keys_, backend_, processes, analytics_, *tutorial_,
                                          server_, requests_, logs_, owner_);
  }
  std::int64_t Keys(KeyResourceType type) const { return keys_->GetKeys(type).Value(); }

  CompositeDisposable owner_;
  ReactiveDispatcher dispatcher_;
  ResourcesSavegame resources_;
  KeyForgeSavegame forge_;
  GeneralTutorialSavegame tutorialRecord_;
  FakeForgeBackend backend_;
  AnalyticsRecorder analyticsBus_;
  KeyForgeAnalyticsService analytics_{analyticsBus_};
  TransactionLog transactions_;
  FakeServerState server_;
  CountingRequests requests_;
  LogLines logs_;
  KeyCurrencyPersistence* keys_ = nullptr;
  KeyForgePersistence* persistence_ = nullptr;
  GeneralTutorialPersistence* tutorial_ = nullptr;
};

TEST_F(KeyForgeState, StatesAreAppliedWholeAndOneProcessGoesOnAcrossThem) {
  KeyForgeServerStateModel& model = Model();
  EXPECT_TRUE(model.CanBeAccessedByThisClient().Value());
  model.UpdateState({.BronzeKeys = 5, .SilverKeys = -2, .GoldKeys = 1});
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 5);
  EXPECT_EQ(Keys(KeyResourceType::Silver), 0);  // held at 0, with a line
  // The savegame's record changes together with the value shown, without a separate save step.
  EXPECT_EQ(resources_.Keys[0]->KeyAmount, 5);
  EXPECT_FALSE(model.RunningProcess().Value());

  model.UpdateState(Forging(1, 3600));
  ASSERT_TRUE(model.RunningProcess().Value());
  IForgingProcessModel* process = *model.RunningProcess().Value();
  EXPECT_EQ(process->RemainingSeconds().Value(), 3600);
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 0);  // lower than before, as sent
  ASSERT_TRUE(forge_.HasRunningProcess);

  RunSeconds(2.5);
  // The fraction is dropped, 120.7 becoming 120, and the stored end is the present time plus 120
  // seconds. The process object stays the same, so whoever watches it need not subscribe again.
  model.UpdateState(Forging(1, 120.7));
  EXPECT_EQ(*model.RunningProcess().Value(), process);
  EXPECT_EQ(process->RemainingSeconds().Value(), 120);
  const DateTime end = Clock::UtcNow() + TimeSpan::FromSeconds(120);
  EXPECT_EQ(forge_.RunningProcess->EndTime.Time, end);
  // The server's whole seconds place one end up to a second apart from one answer to the next: it stays.
  RunSeconds(0.75);
  // With the end at 120 seconds from the last answer and 0.75 passed, 119 would place it at
  // 119.75. That is 0.25 off, within the second allowed, so the stored end does not move.
  model.UpdateState(Forging(1, 119));
  EXPECT_EQ(forge_.RunningProcess->EndTime.Time, end);
  // Now 118 would place it at 118.75, which is 1.25 seconds off and more than rounding explains,
  // so the new end is taken.
  model.UpdateState(Forging(1, 118));
  EXPECT_EQ(forge_.RunningProcess->EndTime.Time, Clock::UtcNow() + TimeSpan::FromSeconds(118));

  // A state without a process ends the running one, and both the flag and the record have to go.
  model.UpdateState({});
  EXPECT_FALSE(model.RunningProcess().Value());
  EXPECT_FALSE(forge_.HasRunningProcess);
  EXPECT_EQ(forge_.RunningProcess, nullptr);
}

TEST_F(KeyForgeState, AKeyThisGameDoesNotKnowBlocksTheForgeUntilAKnownOneComes) {
  KeyForgeServerStateModel& model = Model();
  model.UpdateState(Forging(1, 600, 3));
  const DateTime end = forge_.RunningProcess->EndTime.Time;
  // The state is refused as a whole: bronze stays 3 rather than 9, and the end stays where the 600
  // seconds put it.
  model.UpdateState(Forging(4, 10, 9));
  EXPECT_FALSE(model.CanBeAccessedByThisClient().Value());
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 3);
  EXPECT_EQ(forge_.RunningProcess->EndTime.Time, end);
  // The next state with a known key opens the forge again and is applied in full, with no trace of
  // the refused one.
  model.UpdateState(Forging(2, 60, 9));
  EXPECT_TRUE(model.CanBeAccessedByThisClient().Value());
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 9);
  EXPECT_EQ((*model.RunningProcess().Value())->KeyType().Value(), KeyResourceType::Silver);
}

TEST_F(KeyForgeState, TheCountdownFollowsTheStoredEndAcrossAPause) {
  KeyForgeServerStateModel& model = Model();
  // Less than a second is cut to 0, so the key counts as ready without any time passing.
  model.UpdateState(Forging(1, 0.4));
  IForgingProcessModel& process = **model.RunningProcess().Value();
  EXPECT_EQ(process.RemainingSeconds().Value(), 0);  // ready at once

  model.UpdateState(Forging(1, 900));
  RunSeconds(3);
  EXPECT_EQ(process.RemainingSeconds().Value(), 897);
  AppEvents::Get().RaisePause(true);
  // The clock jumps while no frames run. The countdown is worked out from the stored end, 897 -
  // 600 = 297; one that counted frames would still show 897.
  Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromMinutes(10));
  AppEvents::Get().RaisePause(false);
  RunFrames();
  EXPECT_EQ(process.RemainingSeconds().Value(), 297);
}

TEST_F(KeyForgeState, AFinishNotesTheKeyOnceTheServerHasAnswered) {
  KeyForgeServerStateModel& model = Model();
  model.UpdateState(Forging(3, 0));
  IForgingProcessModel& process = **model.RunningProcess().Value();
  int finished = 0;
  process.OnFinish().Subscribe(owner_, [&] { ++finished; });

  bool failed = false;
  process.Finish().Handle(owner_, [&] { failed = true; });
  // A failure leaves the process running and raises no OnFinish, so the player can try again.
  backend_.pending.Reject(BackendException("offline"));
  EXPECT_TRUE(failed);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(model.RunningProcess().Value());
  EXPECT_EQ(requests_.asked, 1) << "a failed call may have run: the server's state is asked anew";

  // The first promise is already rejected, and a second call would get that same rejection.
  backend_.pending = {};
  bool done = false;
  process.Finish().Then(owner_, [&] { done = true; });
  // The answer has a gold key and no process: applying it both gives the key and ends the forging.
  backend_.pending.Resolve({.GoldKeys = 1});
  EXPECT_TRUE(done);
  EXPECT_EQ(requests_.asked, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Keys(KeyResourceType::Gold), 1);
  EXPECT_FALSE(model.RunningProcess().Value());
  // One report and one analytics event after two attempts, so the failed one noted nothing.
  ASSERT_EQ(transactions_.Reports.size(), 1u);
  EXPECT_EQ(transactions_.Reports[0].Source, TransactionSource::CollectKey);
  ASSERT_EQ(transactions_.Reports[0].Received.size(), 1u);
  EXPECT_EQ(transactions_.Reports[0].Received[0].Type, "Key");
  EXPECT_EQ(transactions_.Reports[0].Received[0].Context->At("KeyType"), "Gold");
  ASSERT_EQ(analyticsBus_.Payloads.size(), 1u);
  EXPECT_EQ(analyticsBus_.Payloads[0].At("ForgingState").AsString(), "Finish");
}

TEST_F(KeyForgeState, ConsumingKeysAppliesOnlyAnAnswerThatHoldsAState) {
  KeyForgeServerStateModel& model = Model();
  model.UpdateState(Forging(1, 600, 2));

  struct Case {
    ConsumeKeysAnswer answer;
    std::int64_t bronzeAfter;
    bool notEnoughKeys;
    bool rejected;
  };
  KeyForgeError refusal;
  refusal.NotEnoughKeys = true;
  // An answer with neither a state nor a failure is still rejected, but not as too few keys. Only
  // the third resolves, and its state brings bronze from 2 to 1.
  const Case cases[] = {
      {{.Result = ForgingStateDto{.BronzeKeys = 2}, .Failure = refusal}, 2, true, true},
      {{.Result = std::nullopt, .Failure = std::nullopt}, 2, false, true},  // the process is kept too
      {{.Result = Forging(1, 500, 1), .Failure = std::nullopt}, 1, false, false},
  };
  // The cases share one model, so their order matters: each starts from the keys that the one
  // before left.
  for (const Case& c : cases) {
    backend_.consume = {};
    std::optional<Failure> rejection;
    bool resolved = false;
    model.ConsumeKeys(1, 0, 0).Then(
        owner_, [&] { resolved = true; }, [&](const Failure& failure) { rejection = failure; });
    backend_.consume.Resolve(c.answer);
    EXPECT_EQ(Keys(KeyResourceType::Bronze), c.bronzeAfter);
    EXPECT_EQ(rejection.has_value(), c.rejected);
    EXPECT_EQ(resolved, !c.rejected);
    // The rejection is tested before it is read, since the case that resolves has none.
    EXPECT_EQ(rejection && IsNotEnoughKeys(*rejection), c.notEnoughKeys);
  }
  EXPECT_TRUE(model.RunningProcess().Value());
}

TEST_F(KeyForgeState, BadStoredValuesAreMendedWithAWarning) {
  // The records are spoiled in three ways before Model reads them: silver is missing, bronze is
  // there twice, and the running process has an unknown key. Three log lines are expected in
  // return.
  resources_.Keys.erase(resources_.Keys.begin() + 1);  // no silver
  resources_.Keys.push_back(std::make_shared<KeySavegame>(KeySavegame{KeyResourceType::Bronze, 9}));
  forge_.HasRunningProcess = true;
  forge_.RunningProcess = std::make_shared<ForgingProcessSavegame>();
  forge_.RunningProcess->KeyType = static_cast<KeyResourceType>(4);
  KeyForgeServerStateModel& model = Model();
  // The later bronze record with 9 is ignored; the first one, with 0, wins.
  EXPECT_EQ(Keys(KeyResourceType::Bronze), 0);  // the first record
  EXPECT_EQ(Keys(KeyResourceType::Silver), 0);
  EXPECT_FALSE(model.RunningProcess().Value());
  EXPECT_FALSE(forge_.HasRunningProcess);
  EXPECT_EQ(logs_.Lines.size(), 3u);
}

}  // namespace
}  // namespace lw
