/*
 * Moves the ships and buoys of the map. A ship goes round by itself: Restart hides it and waits,
 * Sail runs one voyage, and its completion calls Restart again. Both the wait and the voyage
 * belong to voyage_, so clearing that on disable breaks the round until Restart is called anew.
 */
#include "map/view/scenery.h"

#include "engine/core/random.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/button.h"
#include "ui/audio/sound_service.h"

namespace lw {

void Ship::Bind() {
  Child<Button>("Hull").OnClick().Subscribe(*this, [this] { SoundService::PlaySfxMapShips(Data().Float("pitch", 1)); });
}

void Ship::Restart() {
  hull_.SetActive(false);
  After(voyage_, Random::Looks().Range(2, 6), [this] { Sail(); });
}

void Ship::Sail() {
  constexpr double FadeSeconds = 1;
  // There must be at least one route, and the same one may come up twice running.
  const Node& route = routes_.ChildAt(Random::Looks().Range(0, routes_.ChildCount()));
  const Vec2 way = route.Find("End")->Position();
  // A way of 300, 400 at speed 50 is 500 long and takes 10 seconds, so the fade-out starts at 9.
  // Voyages need at least 2 seconds to keep the two fades apart.
  const double seconds = way.Length() / Data().Float("speed");

  hull_.SetActive(true);
  hull_.SetAlpha(0);
  hull_.SetPosition(route.Position());
  // Mirrors the hull when it heads left.
  hull_.SetScale({way.X < 0 ? -1.f : 1.f, 1});
  Sequence voyage = TweenSequence(*this);
  voyage.Append(TweenMove(voyage, hull_, route.Position() + way, seconds).SetEase(Ease::Linear))
      .Insert(0, TweenFade(voyage, hull_, 1, FadeSeconds))
      .Insert(seconds - FadeSeconds, TweenFade(voyage, hull_, 0, FadeSeconds))
      .OnComplete([this] { Restart(); });
  voyage_.Add(voyage.AsDisposable());
}

void Buoy::Bind() {
  Button& button = Child<Button>("Float");
  button.OnClick().Subscribe(*this, [this] { PlayAnimation(); });
  TweenMoveY(*this, button.GetNode(), 2, 2).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void Buoy::PlayAnimation() {
  SoundService::PlaySfxMapBuoys(Data().Float("pitch", 1));
  // A second tap starts the swell again from nothing.
  lightTweener_.Clear();
  light_.SetScale(0);
  // Two loops grow the light and shrink it back; an odd number would leave it lit.
  TweenScale(lightTweener_, light_, 1.f, 2).SetLoops(2, LoopType::Yoyo);
}

}  // namespace lw
