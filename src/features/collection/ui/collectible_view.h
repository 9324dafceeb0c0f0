#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/collection/collection_interfaces.h"
#include "framework/views/view_pool.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IMineIdentifierData;
struct CollectionConfig;

// One card, on the template "collection/card": its picture framed in its rarity's colour, its level, the parts toward
// the next level, its factor and secondary effect, and the button that activates it while it is selected. The grid,
// the description, the statistics panels and the chest opening show it.
class CollectibleView : public View, public IPooledView {
 public:
  Button& CollectibleButton = Child<Button>("CollectibleButton");
  Node& ActivatePanel = Child("ActivatePanel");
  VtlButton& ActivateButton = Child<VtlButton>("ActivatePanel/ActivateButton");
  Image& CardImage = Child<Image>("CardImage");
  Image& Border = Child<Image>("Border");
  Image& Cover = Child<Image>("Cover");
  Node& UnlockImage = Child("UnlockImage");
  Node& Glow = Child("Glow");
  Node& DiscoveredGlow = Child("DiscoveredGlow");
  Node& SelectedMarker = Child("SelectedMarker");
  Node& NewCardEffect = Child("NewCardEffect");
  Node& TutorialArrow = Child("TutorialArrow");
  Node& ActivateTutorialArrow = Child("ActivatePanel/TutorialArrow");
  Node& HitBoxForAutoScroll = Child("HitBox");

  virtual ~CollectibleView() = default;

  virtual void SetRarityColor(Color color);
  Color RarityColor() const { return rarityColor_; }
  virtual void SetProgress(std::int64_t parts, std::int64_t required);

  void SetSprite(const Sprite& sprite) { CardImage.SetSprite(sprite); }
  // Selected in the grid: its activate button shows (a card not yet discovered only glows).
  void SetClicked(bool clicked);
  bool IsClicked() const { return ActivatePanel.IsActiveSelf(); }
  // The active card of its area.
  void SetSelected(bool selected);
  void SetDiscovered(bool discovered);
  bool IsDiscovered() const { return discovered_; }
  // Below level 1 the card wears a padlock.
  void SetLevel(int level);
  // A card that a chest has just unlocked shows the padlock opened.
  void ShowJustUnlocked();
  void SetMultiplier(double factor, CollectibleState state);
  void SetSecondaryEffect(const CollectionConfig& config, CollectibleState state, CollectibleSecondaryEffect effect,
                          int targetId, const IMineIdentifierData& mines);
  void HideSecondaryEffect() { secondaryBadge_.SetActive(false); }
  void ShowCompleted();
  void SetTutorialArrows(bool atCard, bool atButton);

  void ResetView() override;

 protected:
  Label& levelText_ = Child<Label>("LevelText");
  ProgressBar& progress_ = Child<ProgressBar>("PartsProgress");
  Image& progressFill_ = Child<Image>("PartsProgress/Fill");
  Label& progressText_ = Child<Label>("PartsProgress/Caption");
  Node& multiplier_ = Child("Multiplier");
  Label& multiplierText_ = Child<Label>("Multiplier/Text");

 private:
  Label& buttonText_ = Child<Label>("ActivatePanel/ActivateButton/Caption");
  Node& secondaryBadge_ = Child("SecondaryBadge");
  Image& secondaryImage_ = Child<Image>("SecondaryBadge/Icon");
  Label& questionMark_ = Child<Label>("Cover/QuestionMark");
  Image& lockImage_ = Child<Image>("UnlockImage");
  Color rarityColor_;
  bool selected_ = false;
  bool discovered_ = false;
};

}  // namespace lw
