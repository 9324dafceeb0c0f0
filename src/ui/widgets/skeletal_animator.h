#pragma once

#include "engine/animation/character.h"
#include "engine/ui/view.h"

namespace lw {

// How features drive a <Character>: `SkeletalAnimator& animator_ = Attach<SkeletalAnimator>("Miner")`.
class SkeletalAnimator final : public View {
 public:
  // Play leaves a clip that is already playing alone, and logs a name that the rig lacks.
  void Play(const std::string& animationName);
  void SetAnimation(std::string_view name, bool loop) { character_.Play(name, loop); }
  void AddAnimation(std::string_view name, bool loop, float delay) { character_.Queue(name, loop, delay); }
  void SetTimeScale(float timeScale) { character_.SetTimeScale(timeScale); }
  // One a line.
  std::string PossibleAnimationNames() const;

  // Another rig keeps the tint and the last attachment, but not the skin.
  void SetSkeletonData(const Rig& rig);
  void SetSkin(const std::string& skinName) { character_.SetSkin(skinName); }
  void SetColorTint(Color tint) { character_.SetColor(tint); }

  bool IsVisible() const { return character_.IsOnScreen(); }
  int SortingOrder() const { return GetNode().Order(); }
  void SetSortingOrder(int order) { GetNode().SetOrder(order); }

  // For the events of its clips.
  Character& GetCharacter() const { return character_; }

 private:
  Character& character_ = Child<Character>("");
  std::string lastSlot_;
  std::string lastAttachmentName_;
};

}  // namespace lw
