/*
 * Builds the line from a template and fills it by the super manager's id from the data tables and
 * a preview model, not from an owned one. CreateLine takes the id and the level out of the
 * consumable; MakeLine fills the view and ties both the node and its click to the same owner. The
 * granted level feeds the label, the strength in the description and the preview that a tap on the
 * portrait opens.
 */
#include "features/mainland/super_managers/ui/super_manager_offer_line.h"

#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

// The colour that tells a rental apart in an offer.
constexpr Color RentalColor = Color::FromBytes(0, 170, 255);

}  // namespace

Node& SuperManagerOfferLines::CreateLine(Node& parent, const IConsumable& item, IDisposer& owner) {
  // A cast of a reference throws std::bad_cast on a mismatch, so an item that is no super manager
  // consumable ends here instead of giving a half-filled line.
  const auto& superManager = dynamic_cast<const ISuperManagerConsumable&>(item);
  return MakeLine(parent, superManager.SuperManagerId(), superManager.StartingLevel(), owner);
}

Node& SuperManagerOfferLines::MakeLine(Node& parent, int superManagerId, int startingLevel, IDisposer& owner) {
  auto& line = Instantiate<SuperManagerOfferLineView>("super_managers/offer_line", parent);
  line.GetNode().DestroyWith(owner);

  const SuperManagerRarity rarity = data_.GetRarity(superManagerId);
  const bool rentable = data_.IsRentable(superManagerId);
  portraits_.ShowPreview(line.Portrait, superManagerId);
  line.Name.SetText(ScriptLocalization::Get(data_.GetNameTermKey(superManagerId)));
  line.Rarity.Show(rarity, rarities_, &SuperManagerRarityLook::OfferTextColor,
                   &SuperManagerRarityLook::OfferBadgeColor);
  line.Area.SetText(AreaText(superManagerId));
  // A rentable one reads MAX whatever startingLevel is, while the strength below is still computed
  // from startingLevel.
  line.Level.SetText(rentable ? ScriptLocalization::Get("MAX") : ScriptLocalization::Get("Level {0}", startingLevel));

  const double strength = previews_.GetPreviewModel(superManagerId).GetSuperManagerActiveStrength(startingLevel);
  const bool percentage = SuperManagerTexts::IsPercentageEffect(superManagerId);
  line.Description.SetText(
      SuperManagerTexts::EffectDescription(superManagerId, SuperManagerDescriptionType::Long,
                                           SuperManagerTexts::ToStrengthFormatFloored(strength, percentage, false)));

  line.PortraitButton.OnClick().Subscribe(owner, [this, superManagerId, startingLevel] {
    bus_.Publish(OpenSuperManagerPreviewUpgradePanelCommand{
        .ManagerId = superManagerId, .ShouldBeOnTopOfOffer = true, .SuperManagerLevel = startingLevel});
  });
  return line.GetNode();
}

std::string SuperManagerOfferLines::AreaText(int superManagerId) const {
  const std::string area = SuperManagerTexts::AreaName(data_.GetArea(superManagerId));
  if (!data_.IsRentable(superManagerId)) return area;
  const std::string rental = ScriptLocalization::Get("RentalForXDays", offers_.SuperManagerRentingDays());
  // The colour tag is closed right after the days, so only the rental's line is tinted and the
  // area below keeps the label's own colour.
  return ToTmpColorTag(RentalColor) + rental + "</color>\n" + area;
}

}  // namespace lw
