#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/connections/login.h"
#include "backend/connections/request_ids.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/core/errors.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/service_records.h"
#include "utility/logging/logger.h"
#include "utility/promises/promise.h"

namespace lw {

// The steps of one call that changes what the server keeps.
template <class T>
struct ServerCallSteps {
  // Makes the call. Its connection sends the pending call's id.
  Callback<Promise<T>()> Ask;
  // The game's side of a call that ran: with the answer, when it read.
  Callback<void(const std::optional<T>&)> Apply;
  // Gives back what the game set aside before it asked, for a call that never ran.
  Action Undo = [] {};
};

// The one way for the game to change what the server keeps, so that the change is made once on both sides or on
// neither, through kills, lost answers and full disks:
//
// 1. The game sets aside what the call costs it (boosts to melt), notes the call with a fresh id, and writes the
//    savegame, all before it asks. A savegame that cannot be written asks nothing, and gives back what it set aside.
// 2. The call carries the id; the server carries out one id once, and answers the same id again as the first time.
// 3. The answer, the game's side of it (Apply) and the removal of the note land in one save. A call that never reached
//    the server, or that it refused, is given back (Undo) and removed the same way.
// 4. A call that got no answer stays noted. The feature resumes its notes at every start: each is asked again with
//    its id, once logged in, and settles as in 3, but for one thing: asked again, a call that does not reach the
//    server stays noted, since the ask before may have run. A note is applied at most once, whichever answer comes
//    first.
//
//   const auto reserved = TakeSelected();
//   calls_.Make<ForgingStateDto>(owner, "speedUpForgingProcess", ToJsonText(reserved), {
//       .Ask = [=] { return backend_.SpeedUpForgingProcess(seconds); },
//       .Apply = [=](const auto&) { Report(reserved); },
//       .Undo = [=] { GiveBack(reserved); }});
class PendingServerCalls {
 public:
  // More unsettled calls than a player makes before the server answers again; beyond them, nothing more is asked.
  static constexpr std::size_t MostPending = 64;

  LW_INJECT(PendingServerCalls(PendingServerCallsSavegame& record, ISavegameSaving& saving, ILoginService& login,
                               ILogger& logger));

  // Notes the call, writes the savegame, and asks. Rejected at once, after Undo, when the savegame could not be
  // written; otherwise it settles as the call does.
  template <class T>
  Promise<T> Make(IDisposer& owner, const std::string& function, const std::string& note, ServerCallSteps<T> steps) {
    const std::optional<std::string> id = Note(function, note);
    if (!id) {
      steps.Undo();
      return Promise<T>::Rejected(IoError("The savegame could not be written, so " + function + " was not asked"));
    }
    return Ask(owner, *id, std::move(steps));
  }

  // Asks again, once logged in, each call of `function` that an earlier run noted and never settled. `steps` reads
  // the note; a note that it cannot read (nullopt) is dropped with a line.
  template <class T>
  void Resume(IDisposer& owner, const std::string& function,
              const Callback<std::optional<ServerCallSteps<T>>(const std::string& note)>& steps) {
    for (const PendingServerCallSavegame& call : Unsettled(function)) {
      std::optional<ServerCallSteps<T>> read = steps(call.Note);
      if (!read) {
        Drop(call, "its note does not read");
        continue;
      }
      logger_.Info("The call {0} ({1}) had no answer before; it is asked again", function, call.Id);
      login_.DoOnNextLogin(owner, [this, &owner, id = call.Id, read = std::move(*read)]() mutable {
        if (!Holds(id)) return Promise<T>::Rejected(InvalidOperationError("Settled meanwhile"));
        return Ask(owner, id, std::move(read), true);
      });
    }
  }

  bool IsPending(std::string_view function) const;

 private:
  // A call asked again that does not reach the server tells nothing of the earlier ask of its id, which may have run:
  // only a refusal gives back what was set aside.
  template <class T>
  Promise<T> Ask(IDisposer& owner, const std::string& id, ServerCallSteps<T> steps, bool askedBefore = false) {
    const auto request = std::make_shared<IdentifiedRequest>(IdentifiedRequest{.Id = id});
    Promise<T> answer = [&] {
      const RequestIdScope scope(request);
      return steps.Ask();
    }();
    return answer.Then(
        owner, [this, id, steps](const T& value) { Conclude(id, [&] { steps.Apply(value); }); },
        [this, id, steps, request, askedBefore](const Failure&) {
          const RequestOutcome outcome = request->Outcome;
          if (outcome == RequestOutcome::Ran) {
            Conclude(id, [&] { steps.Apply(std::nullopt); });
          } else if (outcome == RequestOutcome::Refused || (outcome == RequestOutcome::NotRun && !askedBefore)) {
            Conclude(id, steps.Undo);
          } else {
            logger_.Warning("The call {0} got no answer; it is asked again at the next start", id);
          }
        });
  }

  // The id of the noted call, once written; nullopt when the savegame could not be written.
  std::optional<std::string> Note(const std::string& function, const std::string& note);
  // Applies the game's side and removes the note in one save, unless another answer settled it first.
  void Conclude(const std::string& id, const Action& gameSide);
  bool Holds(const std::string& id) const;
  std::vector<PendingServerCallSavegame> Unsettled(const std::string& function) const;
  void Drop(const PendingServerCallSavegame& call, std::string_view why);

  PendingServerCallsSavegame& record_;
  ISavegameSaving& saving_;
  ILoginService& login_;
  ILogger& logger_;
};

}  // namespace lw
