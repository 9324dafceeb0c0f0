/*
 * Paints a mine's row of medals as won, still possible or empty. The group maker creates a painter
 * for the view and feeds it either once, for a mine that is not the active run, or with each
 * change of the run's medals. The painter repaints the whole row each time and keeps its blinking
 * tweens in a lifecycle of its own under the owner.
 */
#include "features/impossible_island/ui/impossible_medals.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/tween/node_tweens.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "framework/lifetime/disposer.h"

namespace lw {

std::vector<Image*> ImpossibleMineMedalGroupView::MedalImages() const {
  std::vector<Image*> images;
  // A missing medal keeps its place as null, so index 0 still stands for Medal1; SetMedalColors
  // skips the nulls.
  for (int i = 1; i <= 3; ++i) images.push_back(OptionalChild<Image>("Medal" + std::to_string(i)));
  return images;
}

ImpossibleMedalRowPainter::ImpossibleMedalRowPainter(ImpossibleMineMedalGroupView& view,
                                                     const ImpossibleIslandConfig& sprites,
                                                     const ImpossibleMineMedalConfig& medals, IDisposer& owner)
    : view_(view), sprites_(sprites), medals_(medals), blinking_(CustomLifecycle::Create(owner)) {}

void ImpossibleMedalRowPainter::SetMedalColors(int collected, int possible) {
  // Ends the blinks of the last painting, which would otherwise go on changing the alpha set to 1
  // below.
  blinking_.Reset();
  const std::vector<Image*> images = view_.MedalImages();
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    Image* image = images[i];
    if (!image) continue;
    image->GetNode().SetAlpha(1);
    // Both counts run from the left, so possible includes the collected ones: with 1 collected and
    // 2 possible, the first is solid, the second blinks and the third is empty.
    if (i < collected) {
      image->SetSprite(sprites_.Medal());
      image->SetColor(Color{});
    } else if (i < possible) {
      image->SetSprite(sprites_.Medal());
      image->SetColor(medals_.PossibleColor());
      AnimateMedalAlpha(*image);
    } else {
      image->SetSprite(sprites_.MedalEmpty());
      image->SetColor(Color{});
    }
  }
}

void ImpossibleMedalRowPainter::AnimateMedalAlpha(Image& image) {
  TweenFade(blinking_, image.GetNode(), medals_.BlinkToAlphaValue, medals_.BlinkingDuration)
      .SetEase(medals_.BlinkingEase)
      .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void ImpossibleMedalGroupMaker::Create(ImpossibleMineMedalGroupView& view, int mineId, IDisposer& owner) {
  auto& painter = Make<ImpossibleMedalRowPainter>(owner, view, sprites_, medals_, owner);
  const IImpossibleMineModel& mine = mines_.GetMineForId(mineId);
  IActiveImpossibleMineModel* running = active_.CurrentActiveMine().Value();
  if (!running || running->MineId() != mineId) {
    // With 0 possible no medal blinks.
    painter.SetMedalColors(mine.MedalsEarned().Value(), 0);
    return;
  }
  CombineLatest(mine.MedalsEarned(), running->AmountOfPossibleMedals(), [](int collected, int possible) {
    return std::pair{collected, possible};
  }).Subscribe(owner, [&painter](std::pair<int, int> medals) { painter.SetMedalColors(medals.first, medals.second); });
}

}  // namespace lw
