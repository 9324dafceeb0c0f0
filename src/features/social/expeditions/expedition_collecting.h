#pragma once

#include "backend/settling/pending_server_calls.h"
#include "engine/container/inject.h"
#include "engine/json/mapping.h"
#include "savegame/model/social_records.h"

namespace lw {

class ExpeditionModel;
class ExpeditionParser;
class ExpeditionSystemStatePersistence;
class IEventBus;
class IGameStateProvider;
class IExpeditionBackend;
class IExpeditionCapModel;
class ITutorialModel;

// What a collect noted before it asked the server: the ended expedition with its rewards, the day's count that the
// call reports, and how the collect moves the solo streak and the tutorial.
struct CollectNote {
  ExpeditionSavegame Expedition;
  int StartedToday = 0;
  // An own expedition outside the tutorial counts for the streak: one more when it was played alone, else none.
  bool MovesStreak = false;
  bool Solo = false;
  bool TutorialStep = false;
  LW_FIELDS(Expedition, StartedToday, MovesStreak, Solo, TutorialStep)
};

// Collecting an ended expedition, as a call that changes what the server keeps (game level). The stored expedition
// reads as collected from the save that notes the call on, so that it is never collected twice; the rewards, the
// streak and the tutorial's step come with the answer, in the save that settles the note. A collect that never ran
// leaves the expedition to collect again; one whose answer was lost is asked again at the next start, once the mine is
// playable, so that its rewards show, and whenever the player opens the expeditions again meanwhile.
class ExpeditionCollecting final {
 public:
  static constexpr auto CollectCall = "collectExpeditionRewards";

  LW_INJECT(ExpeditionCollecting(PendingServerCalls& calls, IExpeditionBackend& backend, const ExpeditionParser& parser,
                                 ExpeditionSystemStatePersistence& persistence, IExpeditionCapModel& cap,
                                 ITutorialModel& tutorial, IGameStateProvider& gameState, IEventBus& bus,
                                 IDisposer& disposer));

  Promise<> Collect(const ExpeditionModel& expedition);
  // A collect is noted and not yet settled.
  bool IsPending() const { return calls_.IsPending(CollectCall); }

 private:
  void ResumeCollects();
  ServerCallSteps<Unit> Steps(const CollectNote& note);
  void Grant(const CollectNote& note) const;
  // Marks the stored expedition, while it is the noted one.
  void MarkCollected(const CollectNote& note, bool collected) const;

  PendingServerCalls& calls_;
  IExpeditionBackend& backend_;
  const ExpeditionParser& parser_;
  ExpeditionSystemStatePersistence& persistence_;
  IExpeditionCapModel& cap_;
  ITutorialModel& tutorial_;
  IDisposer& disposer_;
  // While the first ask of a collect is under way, which alone may give back on a call that never reached the server.
  bool asking_ = false;
};

}  // namespace lw
