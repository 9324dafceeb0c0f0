#include "playtest/monkey.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/app_events.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/ui/screen_listing.h"
#include "playtest/played_game.h"
#include "playtest/player.h"
#include "playtest/script_line.h"
#include "playtest/target.h"

namespace lw {

void Monkey::Play(int steps) {
  constexpr int MeanStepsBetweenWaysBack = 60;
  for (; steps > 0; --steps) {
    Act();
    Dawdle(random_.Range(-0.1, 0.4));
    Check();
    if (steps == 1 || random_.Range(0, MeanStepsBetweenWaysBack) == 0) FindWayBack();
  }
}

// Mostly buttons, since taps anywhere would seldom get far into the game.
void Monkey::Act() {
  const int percent = random_.Range(0, 100);
  const Vec2 point = percent < 60 ? AnyButton() : AnyPoint();
  if (IsOffLimits(point)) {
    player_.GoBack();
  } else if (percent < 4) {
    player_.Hold(point, random_.Range(0.3, 2.0));
  } else if (percent < 68) {
    player_.Tap(point);
  } else if (percent < 80) {
    player_.Drag(point, AnyPoint());
  } else if (percent < 83) {
    player_.TurnWheel(random_.Range(-3, 4));
  } else if (percent < 91) {
    player_.GoBack();
  } else if (percent < 98) {
    Dawdle(random_.Range(0.5, 4.0));
  } else {
    // From a second to a few days.
    player_.StayAway(std::pow(10, random_.Range(0.0, 5.5)));
  }
}

// In frames of uneven length, as on a machine that stutters.
void Monkey::Dawdle(double seconds) {
  while (seconds > 0) {
    const double frame = std::min(seconds, random_.Range(Engine::FrameSeconds, FramePacer::LongestFrame));
    player_.RunFrame(frame);
    seconds -= frame;
  }
}

// The back key, and buttons where that does not help. No absence, which closes some panels: a player would not try it.
void Monkey::FindWayBack() {
  constexpr int TriesWithBackKeyAlone = 20;
  constexpr int MostTries = 120;
  for (int tries = 0; !game_.IsBackInPlay(); ++tries) {
    if (tries == MostTries) throw PlaytestFailure("this screen cannot be left");
    const bool tapsAButton = tries >= TriesWithBackKeyAlone && tries % 2 == 0;
    const Vec2 point = tapsAButton ? AnyButton() : Vec2{};
    tapsAButton && !IsOffLimits(point) ? player_.Tap(point) : player_.GoBack();
    Dawdle(0.6);
    Check();
  }
}

// Quitting, and the developer console: its options reach past what a player can do, and some of them are refused
// on purpose, with the log line that a refusal brings.
bool Monkey::IsOffLimits(Vec2 point) {
  return PressWouldReach(point, "ConfirmQuit") || PressWouldReach(point, "OpenConsole");
}

void Monkey::Check() {
  if (AppEvents::Get().IsQuitRequested()) throw PlaytestFailure("the game has quit without a confirmation");
  for (const auto& [name, amount] : game_.Balances()) {
    if (!std::isfinite(amount) || amount < 0) throw PlaytestFailure(fmt::format("{} is {}", name, amount));
  }
}

Vec2 Monkey::AnyPoint() {
  const Rect area = PlayArea();
  return {random_.Range(area.Min.X, area.Max.X), random_.Range(area.Min.Y, area.Max.Y)};
}

Vec2 Monkey::AnyButton() {
  const std::vector<ListedButton> buttons = ListReachableButtons();
  return buttons.empty() ? AnyPoint() : buttons[random_.Range(0, static_cast<int>(buttons.size()))].TapPoint;
}

}  // namespace lw
