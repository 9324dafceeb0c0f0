/*
 * Pins down how long callbacks, owned items and tracked objects live, above all when something
 * ends while it is in use. Items are tied to a CompositeDisposable, and its disposal ends them,
 * whether they are plain actions, handles' objects or entries in a callback list or the frame
 * loop. Several tests append letters to a string, so that the order of calls can be compared at
 * once.
 */
#include <memory>

#include "engine/core/callback_list.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/handle.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Callback, MayDropItselfWhileItRuns) {
  std::string seen;
  Action action;
  // The closure owns `text` and clears the action that holds it, then still reads `text`. The call
  // must keep the closure alive until it returns; 64 characters are usually too many to be stored
  // inside the string itself.
  action = [&, text = std::string(64, 'x')] {
    action = nullptr;
    seen = text;
  };
  action();
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_THROW(action(), NullReferenceError);
}

TEST(CompositeDisposable, EndsItemsInOrderEvenIfOneFailsOrAddsMore) {
  EngineErrors errors;
  std::string order;
  CompositeDisposable owner;
  owner.OnDisposal([&] {
    order += 'a';
    // Added while the owner is already ending, so it runs at once: 'b' comes before 'c', though
    // 'c' was added earlier. The error thrown next is reported and does not stop 'c'.
    owner.OnDisposal([&] { order += 'b'; });
    throw Error("broken");
  });
  owner.OnDisposal([&] { order += 'c'; });
  owner.Dispose();
  // A second disposal must not run the items again.
  owner.Dispose();
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"Error: broken"});
}

TEST(CompositeDisposable, DoesNotGrowWithItemsThatEndedByThemselves) {
  CompositeDisposable owner;
  // Items that ended must be dropped from the owner along the way, or a long-lived owner would
  // gather 1000 dead entries.
  for (int i = 0; i < 1000; ++i) Disposable([] {}).AddTo(owner).Dispose();
  EXPECT_LT(owner.Count(), 4);
}

TEST(Handle, ReachesAnEndedObjectUntilTheFrameEnds) {
  struct Lamp : Tracked, IDisposable {
    void Dispose() override { MarkEnded(); }
    int Watts = 40;
  };
  CompositeDisposable owner;
  const Handle<Lamp> lamp = Make<Lamp>(owner);
  // From here the handle tests false, yet the lamp's memory stays until the frame ends, so code in
  // mid-use of it can finish.
  owner.Dispose();
  EXPECT_FALSE(lamp);
  EXPECT_EQ(lamp->Watts, 40);
  RunFrames();
  EXPECT_THROW(*lamp, NullReferenceError);
}

// Objects that end before any handle watches them share one ended life; a handle made then must still learn when its
// own object is freed, and only then.
TEST(Handle, WatchesAnObjectThatEndedUnwatchedOnItsOwn) {
  struct Lamp : Tracked {
    void End() { MarkEnded(); }
    int Watts = 40;
  };
  auto first = std::make_unique<Lamp>();
  auto second = std::make_unique<Lamp>();
  EXPECT_TRUE(second->Exists());
  first->End();
  second->End();
  EXPECT_FALSE(first->Exists());
  const Handle<Lamp> late(second.get());
  EXPECT_FALSE(late);
  // Frees the other lamp. `late` must not take this for the end of its own.
  first.reset();
  EXPECT_EQ(late->Watts, 40);
  second.reset();
  EXPECT_THROW(*late, NullReferenceError);
}

TEST(Handle, AnActionKeptWhileOwnedDoesNothingOnceItsOwnerEnds) {
  int runs = 0;
  Action kept;
  {
    CompositeDisposable owner;
    // `kept` outlives the owner, which ends by leaving its scope; the second call must then find
    // nothing to run.
    kept = WhileOwned(owner, [&runs] { ++runs; });
    kept();
  }
  kept();
  EXPECT_EQ(runs, 1);
}

TEST(CallbackList, AddsDuringACallForTheNextAndRemovesBeforeAndAfterItsEnd) {
  std::string order;
  auto list = std::make_unique<CallbackList<char>>();
  CompositeDisposable owner, early, late;
  list->Add(owner, [&](char round) {
    order += round;
    // Joins from the next call on. Round 1 gives "1z", as 'r' is removed before its turn; round 2
    // gives "2z" and the 'n' added in round 1, while the 'n' added in round 2 never runs.
    list->Add(late, [&](char) { order += 'n'; });
  });
  Disposable removed;
  list->Add(early, [&](char) { removed.Dispose(); });
  removed = list->Add(owner, [&](char) { order += 'r'; });
  list->Add(owner, [&](char) { order += 'z'; });
  list->Call('1');
  early.Dispose();
  list->Call('2');
  EXPECT_EQ(order, "1z2zn");

  // The list goes first, so the owners must cope with ending entries of a list that is gone.
  list.reset();
  late.Dispose();
  owner.Dispose();
}

TEST(FrameLoop, GoesOnAfterAnErrorAndSkipsWhatWasRemovedInTheFrame) {
  EngineErrors errors;
  std::string order;
  CompositeDisposable owner, sibling;
  // Added first, but its phase comes after Update, so it also shows that the frame goes on past
  // the error.
  FrameLoop::Add(owner, FramePhase::LateUpdate, [&] { order += "late"; });
  FrameLoop::Add(owner, FramePhase::Update, [&] {
    sibling.Dispose();
    throw Error("broken");
  });
  FrameLoop::Add(sibling, FramePhase::Update, [&] { order += "sibling"; });
  RunFrames();
  EXPECT_EQ(order, "late");
  EXPECT_EQ(errors.Messages.size(), 1u);
}

}  // namespace
}  // namespace lw
