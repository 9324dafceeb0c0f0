#pragma once

#include <vector>

#include "engine/animation/particle_emitter.h"
#include "engine/core/disposable.h"
#include "engine/core/geometry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

class UiLine;
struct SkillNodeColorScheme;

// The colours of a tree's scheme, read once from their texts.
struct SkillNodeColors {
  Color Primary, Secondary, Connection, ConnectionLocked, Locked1, Locked2;

  static SkillNodeColors From(const SkillNodeColorScheme& scheme);
};

// One node of a skill tree (content/views/skills/node.xml): its disc and ring in the tree's colours, its icon, the
// level bar and text, the locks and the upgrade arrow. Its connection to the parent is a line in the tree's own layer,
// behind all nodes. The description panel shows the selected node in one of these too.
class SkillNodeView final : public View {
 public:
  static constexpr float SkillSize = 47;
  static constexpr float MajorSkillSize = 67;
  // The colour of a node that can be opened next.
  static constexpr Color UnlockableColor = Color::FromBytes(255, 209, 6, 255);

  Button& SkillNodeButton = Child<Button>("SkillNodeButton");
  Node* TutorialArrow = OptionalChild("TutorialArrow");

  int SkillId() const { return skillId_; }
  void SetSkillId(int id) { skillId_ = id; }
  void SetConnectionLine(UiLine* line) { connection_ = line; }

  // "Level N", and the bar filled by tenths of it.
  void SetLevel(int level);
  // The closed lock and the locked colours, "Locked" in place of the level.
  void SetIsLocked(bool locked);
  void SetColorScheme(const SkillNodeColors& scheme);
  void SetColors(Color primary, Color secondary);
  void SetIconGrayScale(bool grayScale);
  // The line to the parent: lit toward the node that opens next, dim otherwise.
  void SetConnectionColor(bool isNextSkill);
  // The node can be opened next: the unlock colour and "Unlock", with the open lock while the points do not suffice.
  void SetIsUnlockable(bool hasEnoughSkillPointsToUnlock);
  void SetUpgradeArrowVisibility(bool visible);
  void HideExtraIcons();
  void SetLockedText();
  void SetIsSelected(bool selected);
  void SetSkillIconSprite(std::string_view sprite);
  void SetSkillGlow(bool on);
  void SetIsMajorSkill(bool major);
  void SetTutorialArrowVisible(bool visible);

  // Undiscovered: neutral colours, no level, no locks, a grey icon.
  void SetUndiscovered(Color color1, Color color2, Color color3);
  // After `delay`, a burst of particles and the locked colours fading in over `seconds`. Disposing it kills it.
  Disposable AnimateFromUndiscovered(double delay, double seconds, Ease ease);
  void ResetAnimations();

  // A line from the node to a point of the tree's space, or through the given points of it.
  void SetConnectionPoints(Vec2 parentPosition);
  void SetConnectionPoints(std::vector<Vec2> points);

 private:
  void Bind() override;
  void ApplyLockedColors(bool locked);

  Image& background_ = Child<Image>("Background");
  Image& ring_ = Child<Image>("Ring");
  Image& icon_ = Child<Image>("Icon");
  Node& glow_ = Child("Glow");
  Node& selected_ = Child("SelectHighlight");
  Image& stars_ = Child<Image>("Stars");
  Image& starsGray_ = Child<Image>("StarsGray");
  Label& levelText_ = Child<Label>("LevelText");
  Node& closeLock_ = Child("CloseLock");
  Node& openLock_ = Child("OpenLock");
  Node& upgradeArrow_ = Child("UpgradeArrow");
  ParticleEmitter& particleFx_ = Child<ParticleEmitter>("ParticleFx");

  int skillId_ = 0;
  bool isMajor_ = false;
  bool grayScale_ = false;
  bool arrowBouncing_ = false;
  float arrowRestY_ = 0;
  UiLine* connection_ = nullptr;
  SkillNodeColors scheme_;
  SerialDisposable arrowBounce_;
  SerialDisposable reveal_;
};

}  // namespace lw
