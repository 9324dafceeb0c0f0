#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"

namespace lw {

class IActiveImpossibleMineProvider;
class ICustomLifecycle;
class IImpossibleMinesContainer;
class IDisposer;
struct ImpossibleIslandConfig;
struct ImpossibleMineMedalConfig;

// The row of a mine's three medals, left to right: the template's images "Medal1" to "Medal3".
class ImpossibleMineMedalGroupView final : public View {
 public:
  std::vector<Image*> MedalImages() const;
  void SetVisible(bool visible) { SetActive(visible); }
};

// Paints a medal row: the medals won are full, those the running mine can still win blink in their colour, the
// rest are empty. Each painting stops the blinking of the one before.
class ImpossibleMedalRowPainter {
 public:
  ImpossibleMedalRowPainter(ImpossibleMineMedalGroupView& view, const ImpossibleIslandConfig& sprites,
                            const ImpossibleMineMedalConfig& medals, IDisposer& owner);

  void SetMedalColors(int collected, int possible);

 private:
  void AnimateMedalAlpha(Image& image);

  ImpossibleMineMedalGroupView& view_;
  const ImpossibleIslandConfig& sprites_;
  const ImpossibleMineMedalConfig& medals_;
  ICustomLifecycle& blinking_;
};

// Gives a medal row its mine: its best medals, and while it is being played, those that the run can still win, for as
// long as the owner lasts.
class ImpossibleMedalGroupMaker {
 public:
  LW_INJECT(ImpossibleMedalGroupMaker(IImpossibleMinesContainer& mines, IActiveImpossibleMineProvider& active,
                                      const ImpossibleIslandConfig& sprites, const ImpossibleMineMedalConfig& medals))
      : mines_(mines), active_(active), sprites_(sprites), medals_(medals) {}

  void Create(ImpossibleMineMedalGroupView& view, int mineId, IDisposer& owner);

 private:
  IImpossibleMinesContainer& mines_;
  IActiveImpossibleMineProvider& active_;
  const ImpossibleIslandConfig& sprites_;
  const ImpossibleMineMedalConfig& medals_;
};

}  // namespace lw
