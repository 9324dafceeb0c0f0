/*
 * Turns taps, drags, typing and waiting into input events and engine frames. Input is sent first
 * and a frame is run after it, so the engine gets a step in which to react. Frames go through
 * RunFrame, which calls afterFrame_ after each step; when that throws, the action stops where it
 * is, even between a press and its release.
 */
#include "playtest/player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/runtime/app_events.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input.h"
#include "engine/ui/controls.h"
#include "playtest/script_line.h"
#include "playtest/target.h"

namespace lw {

Player::Player(Engine& engine, Action afterFrame)
    : engine_(engine), afterFrame_(std::move(afterFrame)), pointer_(PlayArea().Center()) {}

void Player::RunFrame(double seconds) {
  if (AppEvents::Get().IsQuitRequested()) return;
  engine_.Step(seconds);
  afterFrame_();
}

void Player::RunFrames(std::int64_t count) {
  for (; count > 0 && !AppEvents::Get().IsQuitRequested(); --count) RunFrame(Engine::FrameSeconds);
}

void Player::Wait(double seconds) {
  if (seconds < 0) throw PlaytestFailure("frames cannot run backwards");
  // Rounds to whole frames, so less than half a frame runs none.
  RunFrames(Saturate<std::int64_t>(Round(seconds / Engine::FrameSeconds)));
}

void Player::StayAway(double seconds) {
  engine_.SetPaused(true);
  engine_.GetVirtualClock()->Advance(TimeSpan::FromSeconds(seconds));
  engine_.SetPaused(false);
  RunFrames(1);
}

void Player::ChangeZone(double utcOffsetHours) {
  // The zones of the world lie between these two.
  if (utcOffsetHours < -12 || utcOffsetHours > 14) throw PlaytestFailure("a zone is between -12 and 14 hours");
  engine_.SetPaused(true);
  // Whole seconds: 5.75 hours become 20700.
  engine_.GetVirtualClock()->SetUtcOffset(TimeSpan::FromSeconds(Round(utcOffsetHours * 3600)));
  engine_.SetPaused(false);
  RunFrames(1);
}

void Player::MoveTo(Vec2 point) {
  pointer_ = point;
  SendInput({InputKind::Move, point});
}

void Player::Tap(Vec2 point) {
  // Wait divides by the frame length again, so the press lasts two frames.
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
    // The fraction is 1 at frame 15, so the last move lands exactly on `to`; without the cast,
    // integer division would give 0 until then.
    MoveTo(Lerp(from, to, static_cast<float>(frame) / MovingFrames));
  }
  RunFrames(RestingFrames);
  SendInput({InputKind::Release, to});
  RunFrames(1);
}

void Player::TurnWheel(double notches) {
  MoveTo(pointer_);
  // One event a frame, each of at most one notch: -2.5 is sent as -1, -1 and -0.5, and 0 sends
  // none.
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
    // Enter goes before each piece but the first: "a\nb" sends a, Enter, b.
    if (!std::exchange(isFirst, false)) SendInput({.Kind = InputKind::Enter});
    if (!piece.empty()) SendInput({.Kind = InputKind::Text, .Text = std::string(piece)});
    RunFrames(1);
  }
}

}  // namespace lw
