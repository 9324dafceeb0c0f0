/*
 * Shared pieces that draw a super manager's rarity pill and portrait, with colours and frames from
 * the rarity config and icons from the icon config. ShowPreview works from an id and the data
 * tables and sets everything once. ShowOwned works from a model: it sets picture and frame, then
 * hands over to ShowRegionAndPassives, which also follows the count of unlocked passives until the
 * owner is disposed.
 */
#include "features/mainland/super_managers/ui/super_manager_parts.h"

#include <algorithm>

#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "framework/lifetime/disposer.h"
#include "managers/views/manager_config.h"
#include "managers/views/manager_portrait_view.h"

namespace lw {

// The two member pointers choose which colour fields of the look are read, so one method serves
// each place's palette. A missing look or an unreadable colour throws ContentError out of
// GetColor.
void SuperManagerRarityPillView::Show(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities,
                                      LookColor text, LookColor pill) {
  name_.SetText(SuperManagerTexts::RarityName(rarity));
  name_.SetColor(rarities.GetColor(rarity, text));
  pill_.SetColor(rarities.GetColor(rarity, pill));
}

void SuperManagerPortraits::ShowOwned(ManagerPortraitView& portrait, const ISuperManagerModel& model,
                                      IDisposer& owner) const {
  // The region is passed as empty because ShowRegionAndPassives sets it from the model straight
  // afterwards.
  portrait.SetStats(Sprite::Named(SuperManagerPortrait(data_, model.Id())),
                    Sprite::Named(rarities_.GetFrameSprite(model.SuperManagerRarity())), std::nullopt);
  ShowRegionAndPassives(portrait, model, owner);
}

void SuperManagerPortraits::ShowPreview(ManagerPortraitView& portrait, int superManagerId, bool unlocked) const {
  portrait.SetStats(Sprite::Named(SuperManagerPortrait(data_, superManagerId)),
                    Sprite::Named(rarities_.GetFrameSprite(data_.GetRarity(superManagerId))),
                    RegionIcon(data_.GetArea(superManagerId)), unlocked);
  portrait.SetEffectIcons(PassiveEffectIcons(data_.GetPassives(superManagerId)));
}

void SuperManagerPortraits::ShowRegionAndPassives(ManagerPortraitView& portrait, const ISuperManagerModel& model,
                                                  IDisposer& owner) const {
  portrait.SetSuperManagerRegion(RegionIcon(model.Area()));
  std::vector<SuperManagerPassiveType> passives;
  std::ranges::transform(model.PassiveEffects(), std::back_inserter(passives), &IPassiveEffect::Type);
  portrait.SetEffectIcons(PassiveEffectIcons(passives));
  // The icons are set before this subscription, so a count always meets the icons it applies to.
  // The portrait is captured by reference and must live as long as the owner's subscriptions.
  model.UnlockedPassivesCount().Subscribe(owner, [&portrait](int count) { portrait.SetUnlockedPassivesCount(count); });
}

std::vector<Sprite> SuperManagerPortraits::PassiveEffectIcons(std::span<const SuperManagerPassiveType> passives) const {
  std::vector<std::string> names;
  // The icon config is asked by the enumerator's name, so renaming a passive type changes the key
  // that is looked up.
  for (const SuperManagerPassiveType passive : passives) names.push_back(EnumName(passive));
  std::vector<Sprite> icons;
  for (const std::string& icon : icons_.GetSuperManagerPassiveEffectIcons(names)) icons.push_back(Sprite::Named(icon));
  return icons;
}

Sprite SuperManagerPortraits::RegionIcon(ManagerArea area) const {
  return Sprite::Named(icons_.GetSuperManagerRegionIcon(area));
}

Sprite SuperManagerPortraits::EffectIcon(int superManagerId) const {
  return Sprite::Named(icons_.GetSuperManagerEffectIcon(superManagerId));
}

}  // namespace lw
