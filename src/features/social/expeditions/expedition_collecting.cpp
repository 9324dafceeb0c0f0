/*
 * Collects an ended expedition through a server call that is noted first. Collect fills the note,
 * marks the stored expedition and makes the call; Grant applies the answer, and the undo step
 * takes the mark back. ResumeCollects builds the same steps from the note's text, so a resumed
 * collect acts like a first one. The steps draw the expedition, the count and the flags from the
 * note, not from models that may have changed since.
 */
#include "features/social/expeditions/expedition_collecting.h"

#include "engine/json/read_text.h"
#include "features/social/expeditions/expedition_backend.h"
#include "features/social/expeditions/expedition_cap_model.h"
#include "features/social/expeditions/expedition_parser.h"
#include "features/social/expeditions/expedition_persistence.h"
#include "features/social/expeditions/expeditions_events.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

ExpeditionCollecting::ExpeditionCollecting(PendingServerCalls& calls, IExpeditionBackend& backend,
                                           const ExpeditionParser& parser,
                                           ExpeditionSystemStatePersistence& persistence, IExpeditionCapModel& cap,
                                           ITutorialModel& tutorial, IGameStateProvider& gameState, IEventBus& bus,
                                           IDisposer& disposer)
    : calls_(calls),
      backend_(backend),
      parser_(parser),
      persistence_(persistence),
      cap_(cap),
      tutorial_(tutorial),
      disposer_(disposer) {
  gameState.Initialized().IfTrue().First().Subscribe(disposer_, [this] { ResumeCollects(); });
  // The failure's message asks the player to try again: coming back to the expeditions does.
  bus.OnEvent<OpenExpeditionPanelEvent>().Subscribe(disposer_, [this] {
    // Without the asking_ test, opening the panel during the first ask would resume the same note
    // beside it.
    if (IsPending() && !asking_) ResumeCollects();
  });
}

void ExpeditionCollecting::ResumeCollects() {
  calls_.Resume<Unit>(disposer_, CollectCall, [this](const std::string& text) -> std::optional<ServerCallSteps<Unit>> {
    const std::optional<CollectNote> read = ReadNote<CollectNote>(text);
    if (!read) return std::nullopt;
    const CollectNote& note = *read;
    // MarkCollected finds the stored expedition by this id, so a note without one gives no steps.
    if (note.Expedition.SharedGroupID.empty()) return std::nullopt;
    return Steps(note);
  });
}

Promise<> ExpeditionCollecting::Collect(const ExpeditionModel& expedition) {
  const bool tutorialStep = tutorial_.ExpeditionTutorialIsActive().Value();
  // The serializer returns null only for a null model, so the result can be dereferenced here.
  CollectNote note{.Expedition = *parser_.SerializeExpedition(&expedition, true),
                   .StartedToday = cap_.ExpeditionsStartedToday().Value(),
                   .MovesStreak = expedition.IsOwnExpedition().Value() && !tutorialStep,
                   .Solo = expedition.Attendance().Value() == 1,
                   .TutorialStep = tutorialStep};
  MarkCollected(note, true);
  // Set before the call is made, and cleared by Finally whether the call succeeds or fails.
  asking_ = true;
  return calls_.Make<Unit>(disposer_, CollectCall, ToJsonText(note), Steps(note)).Finally(disposer_, [this] {
    asking_ = false;
  });
}

ServerCallSteps<Unit> ExpeditionCollecting::Steps(const CollectNote& note) {
  // The count is the one noted at the collect, so a repeated ask reports the same number even if
  // the day's count has moved on.
  return {.Ask =
              [this, count = note.StartedToday] {
                return FirstToPromise(disposer_, backend_.CollectExpeditionRewards(count));
              },
          // An answer that does not read still ended the expedition on the server.
          .Apply = [this, note](const std::optional<Unit>&) { Grant(note); },
          .Undo = [this, note] { MarkCollected(note, false); }};
}

void ExpeditionCollecting::Grant(const CollectNote& note) const {
  if (const ExpeditionPtr expedition = parser_.DeserializeExpedition(note.Expedition)) expedition->CollectRewards();
  if (note.MovesStreak) {
    const ReactiveProperty<int> streak = persistence_.ContinuousSoloExpeditions();
    // A streak of 2 becomes 3 after an expedition played alone, and 0 after one with two players.
    streak.Set(note.Solo ? streak.Value() + 1 : 0);
  }
  if (note.TutorialStep) tutorial_.CollectExpeditionRewards();
  MarkCollected(note, true);
}

void ExpeditionCollecting::MarkCollected(const CollectNote& note, bool collected) const {
  // Another expedition may be stored by the time an answer comes; comparing the ids leaves its
  // mark untouched.
  const ExpeditionSavegame* stored = persistence_.ActiveExpeditionSavegame();
  if (stored && stored->SharedGroupID == note.Expedition.SharedGroupID) persistence_.SetRewardsCollected(collected);
}

}  // namespace lw
