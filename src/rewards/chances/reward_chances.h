#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "rewards/rewards_interfaces.h"
#include "utility/text/format.h"

namespace lw {

class IConsumableSpriteService;

// The localized name of a rarity; ArgumentOutOfRangeError for any other value.
std::string GetLocalizedRarity(RewardChancesRarityType rarity);

// The order of the lines: uncollected before collected, then other items, boosts, mystery rewards and instant cash,
// then the rarest first, then the strongest first. Equal ones keep the caller's order.
std::vector<RewardChancesPayload> InDisplayOrder(std::vector<RewardChancesPayload> rewards);

// The text of a rarity's summed chance: a whole percentage without decimals, another with one.
std::string AccumulatedChanceText(float sum);
// A reward's own chance, in percent to two decimals, halves to the even neighbour.
std::string IndividualChanceText(float probability);

// What a presentation type writes in the headers and lines.
class IRewardChanceDisplayStrategy {
 public:
  virtual ~IRewardChanceDisplayStrategy() = default;

  // The four header texts, Common first.
  virtual std::array<std::string, 4> RarityHeaders(const std::vector<RewardChancesPayload>& rewards) const = 0;
  virtual std::string GetRewardDescription(const RewardChancesPayload& reward) const = 0;
  virtual bool ShouldDisplayInfoBar() const = 0;
};

class AccumulatedRewardChanceDisplayStrategy final : public Implements<IRewardChanceDisplayStrategy> {
 public:
  std::array<std::string, 4> RarityHeaders(const std::vector<RewardChancesPayload>& rewards) const override;
  std::string GetRewardDescription(const RewardChancesPayload& reward) const override;
  bool ShouldDisplayInfoBar() const override { return false; }
};

class IndividualRewardChanceDisplayStrategy final : public Implements<IRewardChanceDisplayStrategy> {
 public:
  std::array<std::string, 4> RarityHeaders(const std::vector<RewardChancesPayload>& rewards) const override;
  std::string GetRewardDescription(const RewardChancesPayload& reward) const override;
  bool ShouldDisplayInfoBar() const override { return true; }
};

// The strategy of each presentation type; any other value is an ArgumentOutOfRangeError.
const IRewardChanceDisplayStrategy& DisplayStrategyFor(RewardChancePresentationType type);

// One reward (content/views/reward_chances/line.xml).
class RewardChancesLineView final : public View {
 public:
  void Show(const std::string& sprite, const std::string& description, bool collected);

 private:
  Image& picture_ = Child<Image>("Picture");
  Label& description_ = Child<Label>("Description");
};

// content/views/reward_chances/panel.xml: four rarity groups, Common first, each a header with its chance over its
// rewards. The rarities' colours are the template's data, by rarity value.
class RewardChancesPanelView final : public PanelView {
 public:
  Node& Group(int index) const { return Child(Format("Group{0}", index + 1)); }
  Node& Lines(int index) const { return Child(Format("Group{0}/Lines", index + 1)); }
  Label& Chance(int index) const { return Child<Label>(Format("Group{0}/Header/Chance", index + 1)); }
  Image& Colour(int index) const { return Child<Image>(Format("Group{0}/Header", index + 1)); }
  Node& InfoBar = Child("InfoBar");

  // The colour of a rarity, by its value 1 to 4.
  Color RarityColour(int rarity) const { return Data().Colour(Format("rarity-{0}", rarity)); }
};

// Lists the rewards once, as they were when it opened.
class RewardChancesPanelController {
 public:
  LW_INJECT(RewardChancesPanelController(RewardChancesPanelView& view, const OpenRewardChancesPanelCommand& command,
                                         IConsumableSpriteService& sprites, IDisposer& disposer));
};

class RewardChancesPanelInstaller final : public UiViewInstaller<RewardChancesPanelView> {
 public:
  using Arguments = TypeList<OpenRewardChancesPanelCommand>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
