/*
 * Sets up a difficulty dial once, in the constructor: the mine's id gives its district, the
 * district its settings, and those give the word, the needle's angle and the centre of an endless
 * tremble. The controller keeps no state of its own; the tween is handed the disposer and goes on
 * after the constructor has returned.
 */
#include "features/impossible_island/ui/impossible_meter.h"

#include <cmath>
#include <numbers>

#include "domain/mine_identifier.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "localization/script_localization.h"

namespace lw {

namespace {

// One loop of the needle's tremble around `rest`: `vibrato` swings, each aimed a little off the opposite side by up
// to `randomness` degrees, dying away when asked to.
void Tremble(IDisposer& owner, Node& needle, float rest, const ImpossibleMeterAnimationSettings& shake) {
  // A Randomness of 90 gives a spread of 0.5: a draw of 1 then scales the swing by 1.25, a draw of
  // 0 by 0.75.
  const float spread = shake.Randomness / 180.0f;
  TweenValue(owner, 0.0, 1.0, shake.Duration,
             [&needle, rest, shake, spread](double t) {
               // With a whole number in Vibratio the sine is back at 0 when t reaches 1, so the
               // restart meets the resting angle without a jump.
               const double swing = std::sin(2 * std::numbers::pi * shake.Vibratio * t);
               const double jitter = 1 + spread * (Random::Looks().Value() - 0.5);
               const double fade = shake.FadeOut ? 1 - t : 1;
               needle.SetRotation(rest + static_cast<float>(shake.Strength * swing * jitter * fade));
             })
      .SetEase(Ease::Linear)
      .SetLoops(Tween::Forever, LoopType::Restart);
}

}  // namespace

ImpossibleMeterController::ImpossibleMeterController(int mineId, ImpossibleMineObjectivesPanelView& panel,
                                                     const ImpossibleIslandConfig& config,
                                                     const IMineIdentifierData& mines, IDisposer& disposer) {
  ImpossibleMeterView& view = panel.MeterView;
  const auto difficulty = config.GetDifficultySettingsForDistrictId(mines.GetDistrictIdForImpossibleMine(mineId));
  if (!difficulty) return;
  view.DifficultyText.SetText(ScriptLocalization::Get(difficulty->LocaKey));
  view.PointerTransform.SetRotation(difficulty->RotationAngle);
  Tremble(disposer, view.PointerTransform, difficulty->RotationAngle, config.MeterAnimationSettings);
}

}  // namespace lw
