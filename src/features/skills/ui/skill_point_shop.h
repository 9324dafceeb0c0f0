#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/skills/skills_interfaces.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/captioned_button.h"
#include "utility/text/colors.h"

namespace lw {

class ICashModel;
class IEventBus;
class IHighestContinentTypeProvider;
class IMineIdentifierData;
class ISkillPointsModel;
class ISkillTutorialModel;
struct CashSkillpointPackageContainer;
struct ContinentConfig;
struct ResourceHudConfig;
struct ShopConfig;
struct SkillFactoryConfig;

// A tile of the shop's skill points (content/views/skills/package.xml): the same points of one tree for the cash of its
// continent and for super cash, the points held, and the cash that pays.
class SkillpointPackageView final : public View {
 public:
  CaptionedButton& CashButton = Attach<CaptionedButton>("CashButton", "PriceCash");
  CaptionedButton& SuperCashButton = Attach<CaptionedButton>("SuperCashButton", "PriceSuperCash");
  Label& TotalSkill = Child<Label>("TotalSkill");
  Label& CashAmount = Child<Label>("CashAmount");
  Label& SkillName = Child<Label>("SkillName");
  Node& TutorialArrow = Child("TutorialArrow");
  Node& ParticleAnimationTarget = Child("ParticleTarget");
  Image& HeaderIcon = Child<Image>("HeaderIcon");

  void SetAccordingToSkillType(lw::SkillType type, const ContinentConfig& continents);
  // Ten points show "x10 " before the name and the badge on the icon.
  void SetPackage(SkillpointPackageType size);
  void SetCashIcon(const Sprite& sprite);
  void SetPrimaryColor(Color color);
  void SetSecondaryColor(Color color);
  // The cash price shows white while the cash covers it, in the locked colour otherwise.
  void SetIsNextSkillPointUnlockable(bool unlockable);
  bool IsNextSkillPointUnlockable() const { return unlockable_; }
  // At the tree's maximum both prices read "MAX" in the locked colour.
  void SetIsMaxSkillPoint(bool max);
  // The icon and the number swell and shrink back; a pulse that plays is not restarted.
  void PlayAmountIncreasedAnimation(IDisposer& owner);

  lw::SkillType SkillType() const { return skillType_; }

 private:
  void SetSkillName();

  lw::SkillType skillType_ = lw::SkillType::Regular;
  bool unlockable_ = false;
  Color lockedColor_ = VTLColor::Red;
  Color unlockedColor_ = VTLColor::White;
  Disposable pulse_;
};

// What a tile needs besides its packages.
struct SkillpointTileServices {
  LW_INJECT(SkillpointTileServices(ISkillTutorialModel& tutorial, IHighestContinentTypeProvider& progress,
                                   IMineIdentifierData& mines, ICashModel& cash, const ResourceHudConfig& hud,
                                   const ContinentConfig& continents, IEventBus& bus))
      : Tutorial(tutorial), Progress(progress), Mines(mines), Cash(cash), Hud(hud), Continents(continents), Bus(bus) {}

  ISkillTutorialModel& Tutorial;
  IHighestContinentTypeProvider& Progress;
  IMineIdentifierData& Mines;
  ICashModel& Cash;
  const ResourceHudConfig& Hud;
  const ContinentConfig& Continents;
  IEventBus& Bus;
};

// Drives one tile: the cash button buys at once, the super cash button asks first; both fly the points to the tile's
// icon. A tap that buys nothing says why: the continent is locked, the cash is short, or the skill tutorial wants the
// Regular points first. The tutorial's arrow points at the tile that buys the points it asks for.
class SkillpointPackageController {
 public:
  SkillpointPackageController(SkillpointPackageView& view, const CashSkillpointPackageContainer& packages,
                              Color primary, Color secondary, const SkillpointTileServices& with, IDisposer& owner);

  // A continent that the player has not reached sells only for super cash.
  static bool IsLocked(ContinentType highestUnlocked, ContinentType tile) { return highestUnlocked < tile; }
  // A NaN price cannot be paid: it reads as the maximum.
  static std::string GetCostsText(const ISkillpointPackageModel& model, std::optional<CashType> cashType);

 private:
  void SetupCashSubscriptions();
  void SetupSuperCashSubscriptions();
  void SetupTutorial();
  void PlayCollectSkillPointsAnimation(int amount);
  bool IsLocked() const;
  bool IsMax() const;

  SkillpointPackageView& view_;
  ISkillpointPackageModel& cash_;
  ISkillpointPackageModel& superCash_;
  SkillpointPackageType size_;
  CashType cashType_;
  const SkillpointTileServices& with_;
  IDisposer& owner_;
};

// The points held of one tree, on each of its tiles. The number climbs as the flying points land; it reads 0 while the
// tree's continent is locked and nothing is held.
class CommonSkillpointPackageController {
 public:
  CommonSkillpointPackageController(const std::vector<SkillpointPackageView*>& views, lw::SkillType type,
                                    ISkillPointsModel& points, IHighestContinentTypeProvider& progress,
                                    const Observable<Unit>& shopClosed, IEventBus& bus, IDisposer& owner);
};

// The shop's skill points: for each tree up to the configured one, a tile per configured size, in that order. The
// section shows once the research building stands; until then the navigation says to unlock it first.
class SkillpointShopSectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(SkillpointShopSectionContent(IAbstractSkillpointContainer& packages, ISkillTreeModel& building,
                                         ISkillPointsModel& points, const SkillFactoryConfig& config,
                                         const ShopConfig& shop, const SkillpointTileServices& with));

  ShopCategoryType Category() const override { return ShopCategoryType::Skillpoint; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  IAbstractSkillpointContainer& packages_;
  ISkillTreeModel& building_;
  ISkillPointsModel& points_;
  const SkillFactoryConfig& config_;
  const ShopConfig& shop_;
  const SkillpointTileServices& with_;
};

}  // namespace lw
