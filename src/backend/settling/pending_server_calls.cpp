/*
 * Keeps the savegame's list of noted calls in step with what has been asked. Note stores an entry
 * before the call goes out, and Conclude removes it together with the game's side of the answer.
 * The id ties the two together, so a second answer to the same call finds no entry and changes
 * nothing.
 */
#include "backend/settling/pending_server_calls.h"

#include <algorithm>

#include "engine/core/random.h"

namespace lw {

PendingServerCalls::PendingServerCalls(PendingServerCallsSavegame& record, ISavegameSaving& saving,
                                       ILoginService& login, ILogger& logger)
    : record_(record), saving_(saving), login_(login), logger_(logger) {
  std::erase_if(record_.Calls, [this](const PendingServerCallSavegame& call) {
    if (!call.Id.empty() && !call.Function.empty()) return false;
    logger_.Warning("A stored server call without an id or a function is dropped");
    return true;
  });
}

bool PendingServerCalls::IsPending(std::string_view function) const {
  return std::ranges::any_of(record_.Calls, [function](const auto& call) { return call.Function == function; });
}

std::optional<std::string> PendingServerCalls::Note(const std::string& function, const std::string& note) {
  if (record_.Calls.size() >= MostPending) {
    logger_.Warning("{0} server calls wait for their answers; {1} is not asked", record_.Calls.size(), function);
    return std::nullopt;
  }
  const std::string id = Random::NewGuid();
  record_.Calls.push_back({.Id = id, .Function = function, .Note = note});
  if (saving_.SaveNow()) return id;
  // Left in the record, the note would be written by a later save and asked again at a start,
  // although Make has already undone its cost.
  std::erase_if(record_.Calls, [&id](const auto& call) { return call.Id == id; });
  logger_.Warning("The savegame could not be written, so {0} was not asked", function);
  return std::nullopt;
}

void PendingServerCalls::Conclude(const std::string& id, const Action& gameSide) {
  if (!Holds(id)) return;
  // Runs before the note is removed, so `gameSide` must leave the saving to this method: a save of
  // its own would store its effect beside the note, and a restart could apply it twice.
  gameSide();
  std::erase_if(record_.Calls, [&id](const auto& call) { return call.Id == id; });
  // Both land together in this save, or in the next one that succeeds.
  if (!saving_.SaveNow()) logger_.Info("The answer to server call {0} waits for the next save", id);
}

bool PendingServerCalls::Holds(const std::string& id) const {
  return std::ranges::any_of(record_.Calls, [&id](const auto& call) { return call.Id == id; });
}

// Returns copies, since Resume calls Drop while it walks the result, and Drop erases from the
// record.
std::vector<PendingServerCallSavegame> PendingServerCalls::Unsettled(const std::string& function) const {
  std::vector<PendingServerCallSavegame> found;
  std::ranges::copy_if(record_.Calls, std::back_inserter(found),
                       [&function](const auto& call) { return call.Function == function; });
  return found;
}

void PendingServerCalls::Drop(const PendingServerCallSavegame& call, std::string_view why) {
  logger_.Warning("The stored server call {0} ({1}) is dropped: {2}", call.Function, call.Id, why);
  std::erase_if(record_.Calls, [&call](const auto& held) { return held.Id == call.Id; });
}

}  // namespace lw
