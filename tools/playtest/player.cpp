#include "playtest/player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/runtime/app_events.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/screen_listing.h"
#include "playtest/script_line.h"
#include "playtest/target.h"

namespace lw {

Player::Player(Engine& engine, std::uint64_t seed, Action afterFrame)
    : engine_(engine), random_(~seed), afterFrame_(std::move(afterFrame)), pointer_(PlayArea().Center()) {}

void Player::RunFrames(std::int64_t count) {
  for (; count > 0 && !AppEvents::Get().IsQuitRequested(); --count) {
    engine_.Step();
    afterFrame_();
  }
}

void Player::Wait(double seconds) {
  if (seconds < 0) throw PlaytestFailure("frames cannot run backwards");
  RunFrames(Saturate<std::int64_t>(Round(seconds / Engine::FrameSeconds)));
}

void Player::StayAway(double seconds) {
  engine_.SetPaused(true);
  engine_.GetVirtualClock()->Advance(TimeSpan::FromSeconds(seconds));
  engine_.SetPaused(false);
  RunFrames(1);
}

void Player::MoveTo(Vec2 point) {
  pointer_ = point;
  SendInput({InputKind::Move, point});
}

void Player::Tap(Vec2 point) {
  Hold(point, 2 * Engine::FrameSeconds);
}

void Player::Hold(Vec2 point, double seconds) {
  MoveTo(point);
  SendInput({InputKind::Press, point});
  Wait(seconds);
  SendInput({InputKind::Release, point});
  RunFrames(1);
}

// The pointer comes to rest before it lets go, so that what is dragged stays about where it was put.
void Player::Drag(Vec2 from, Vec2 to) {
  constexpr int MovingFrames = 15;
  constexpr int RestingFrames = 10;
  MoveTo(from);
  SendInput({InputKind::Press, from});
  for (int frame = 1; frame <= MovingFrames; ++frame) {
    RunFrames(1);
    MoveTo(Lerp(from, to, static_cast<float>(frame) / MovingFrames));
  }
  RunFrames(RestingFrames);
  SendInput({InputKind::Release, to});
  RunFrames(1);
}

void Player::TurnWheel(double notches) {
  MoveTo(pointer_);
  for (int left = CeilToInt(std::abs(notches)); left > 0; --left) {
    const double turn = std::clamp(notches, -1.0, 1.0);
    notches -= turn;
    SendInput({.Kind = InputKind::Wheel, .Notches = static_cast<float>(turn)});
    RunFrames(1);
  }
}

void Player::GoBack() {
  SendInput({.Kind = InputKind::Back});
  RunFrames(1);
}

void Player::Type(std::string_view text) {
  if (!TextField::Focused() && !CurrentOverlay()) throw PlaytestFailure("no text field has the keyboard");
  bool isFirst = true;
  for (const std::string_view piece : Split(text, '\n')) {
    if (!std::exchange(isFirst, false)) SendInput({.Kind = InputKind::Enter});
    if (!piece.empty()) SendInput({.Kind = InputKind::Text, .Text = std::string(piece)});
    RunFrames(1);
  }
}

Vec2 Player::AnyPoint() {
  const Rect area = PlayArea();
  return {random_.Range(area.Min.X, area.Max.X), random_.Range(area.Min.Y, area.Max.Y)};
}

Vec2 Player::AnyButton() {
  const std::vector<ListedButton> buttons = ListReachableButtons();
  return buttons.empty() ? AnyPoint() : buttons[random_.Range(0, static_cast<int>(buttons.size()))].TapPoint;
}

// Mostly buttons, since taps anywhere would seldom get far into the game.
void Player::MonkeyAround() {
  const int percent = random_.Range(0, 100);
  const Vec2 point = percent < 60 ? AnyButton() : AnyPoint();
  if (PressWouldReach(point, "ConfirmQuit")) {
    GoBack();
  } else if (percent < 4) {
    Hold(point, random_.Range(0.3, 2.0));
  } else if (percent < 68) {
    Tap(point);
  } else if (percent < 80) {
    Drag(point, AnyPoint());
  } else if (percent < 83) {
    TurnWheel(random_.Range(-3, 4));
  } else if (percent < 91) {
    GoBack();
  } else if (percent < 98) {
    Wait(random_.Range(0.5, 4.0));
  } else {
    // From a second to a few days.
    StayAway(std::pow(10, random_.Range(0.0, 5.5)));
  }
  RunFrames(random_.Range(0, 20));
}

}  // namespace lw
