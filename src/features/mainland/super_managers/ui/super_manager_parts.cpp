#include "features/mainland/super_managers/ui/super_manager_parts.h"

#include "features/mainland/super_managers/ui/super_manager_texts.h"

namespace lw {

void SuperManagerRarityPillView::Show(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities,
                                      LookColor text, LookColor pill) {
  name_.SetText(SuperManagerTexts::RarityName(rarity));
  name_.SetColor(rarities.GetColor(rarity, text));
  pill_.SetColor(rarities.GetColor(rarity, pill));
}

}  // namespace lw
