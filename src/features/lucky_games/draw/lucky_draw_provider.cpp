/*
 * Turns the server's list of time windows into stored records and keeps the model of an open one
 * as the current draw. The backend subscription writes the windows to the persistence, whose add
 * and replace events lead to UpdateCurrentLuckyDraw, which watches every stored record. What the
 * watchers report goes to IsActive, which sets or clears current_.
 */
#include "features/lucky_games/draw/lucky_draw_provider.h"

#include <algorithm>

#include "features/lucky_games/draw/lucky_draw_config.h"
#include "features/lucky_games/lucky_game_persistence.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "framework/lifetime/disposer.h"

namespace lw {

LuckyDrawModelProvider::LuckyDrawModelProvider(const ILuckyDrawBackend& backend, ILuckyDrawsPersistence& draws,
                                               const LuckyDrawConfig& config,
                                               Factory<LuckyDrawModel(ILuckyDrawPersistence&)> models, ILogger& logger)
    : draws_(draws), config_(config), models_(std::move(models)), watchers_(CustomLifecycle::Create(Disposer())) {
  const auto known = [this](int id) { return config_.Knows(id); };
  std::vector<int> unknown;
  for (const auto& entry : draws_.LuckyDraws()) {
    if (!known(entry.first)) unknown.push_back(entry.first);
  }
  // The unknown ids are gathered first, so that the loop does not walk the stored draws while
  // Forget changes them.
  draws_.Forget(unknown);
  backend.Draws().Subscribe(Disposer(), [this, known, &logger](const std::vector<LuckyDrawData>& windows) {
    for (const LuckyDrawData& window : WindowsToStore(windows, known, logger, "lucky draws"))
      draws_.UpdatePersistence(window.Id, window.Start, window.End);
  });
  draws_.LuckyDraws().ObserveAdd().Subscribe(Disposer(), [this](const auto&) { UpdateCurrentLuckyDraw(); });
  draws_.LuckyDraws().ObserveReplace().Subscribe(Disposer(), [this](const auto&) { UpdateCurrentLuckyDraw(); });
  // Records stored before the two subscriptions above need a first look of their own.
  UpdateCurrentLuckyDraw();
}

void LuckyDrawModelProvider::UpdateCurrentLuckyDraw() {
  watchers_.Reset();
  for (const auto& entry : draws_.LuckyDraws()) {
    const std::shared_ptr<ILuckyDrawPersistence> draw = entry.second;
    const bool enabled = config_.IsDrawEnabled(draw->Id());
    // Open means that the start is reached and at least a second is left: 0 to the start with 1 to
    // the end is open, 0 to the end is closed.
    CombineLatest(draw->SecondsRemainingToStart(), draw->SecondsRemainingToEnd(),
                  [enabled](std::int64_t toStart, std::int64_t toEnd) { return enabled && toStart <= 0 && toEnd >= 1; })
        .DistinctUntilChanged()
        .Subscribe(watchers_, [this, draw](bool active) { IsActive(active, draw); });
  }
}

void LuckyDrawModelProvider::IsActive(bool active, const std::shared_ptr<ILuckyDrawPersistence>& draw) {
  const bool matches = current_.Value() && current_.Value()->Id() == draw->Id();
  if (active && !matches) current_.Set(&ModelOf(draw));
  // A closed window clears current_ only if it is the current one, so the first report of an
  // inactive window displaces no other.
  if (!active && matches) current_.Set(nullptr);
}

LuckyDrawModel& LuckyDrawModelProvider::ModelOf(const std::shared_ptr<ILuckyDrawPersistence>& draw) {
  // Records are matched by pointer, so a record that opens again gets the model made the first
  // time.
  const auto found = std::ranges::find(made_, draw, &decltype(made_)::value_type::first);
  if (found != made_.end()) return *found->second;
  return *made_.emplace_back(draw, &models_.Create(*draw)).second;
}

}  // namespace lw
