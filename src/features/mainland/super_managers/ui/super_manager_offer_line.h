#pragma once

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "managers/views/manager_portrait_view.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IEventBus;
class IIapOfferConfig;
struct SuperManagerRarityConfig;

// A super manager in an offer's panel (content/views/super_managers/offer_line.xml).
class SuperManagerOfferLineView final : public View {
 public:
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  Button& PortraitButton = Child<Button>("PortraitButton");
  Label& Level = Child<Label>("Level");
  Label& Name = Child<Label>("Name");
  SuperManagerRarityPillView& Rarity = Attach<SuperManagerRarityPillView>("RarityBackground");
  Label& Area = Child<Label>("Area");
  Label& Description = Child<Label>("Description");
};

// Fills an offer's line of a super manager at the level that the offer grants: a rentable one at its top level, for
// the days of its rental.
class SuperManagerOfferLines final : public Implements<IOfferKindLines> {
 public:
  LW_INJECT(SuperManagerOfferLines(ISuperManagerData& data, ISuperManagerPreviewModelPool& previews,
                                   IIapOfferConfig& offers, const SuperManagerRarityConfig& rarities,
                                   const SuperManagerPortraits& portraits, IEventBus& bus))
      : data_(data), previews_(previews), offers_(offers), rarities_(rarities), portraits_(portraits), bus_(bus) {}

  // In the item's place.
  ConsumableType Kind() const override { return ConsumableType::SuperManager; }
  bool ReplacesTheItemLine() const override { return true; }
  Node& CreateLine(Node& parent, const IConsumable& item, IDisposer& owner) override;

 private:
  Node& MakeLine(Node& parent, int superManagerId, int startingLevel, IDisposer& owner);
  std::string AreaText(int superManagerId) const;

  const ISuperManagerData& data_;
  const ISuperManagerPreviewModelPool& previews_;
  const IIapOfferConfig& offers_;
  const SuperManagerRarityConfig& rarities_;
  const SuperManagerPortraits& portraits_;
  IEventBus& bus_;
};

}  // namespace lw
