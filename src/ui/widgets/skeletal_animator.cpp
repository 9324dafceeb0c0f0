/*
 * Plays clips by name on the character, turning an unknown name into a logged error that lists the
 * rig's clips, so a misspelt name does not stop the caller.
 */
#include "ui/widgets/skeletal_animator.h"

#include "engine/core/errors.h"
#include "utility/logging/logger.h"

namespace lw {

void SkeletalAnimator::Play(const std::string& animationName) {
  // Starting the same clip again would restart it, so callers may ask for it repeatedly.
  if (character_.CurrentClip() == animationName) return;
  try {
    character_.Play(animationName);
  } catch (const ArgumentError& error) {
    QORLogger::Error("Animation name {0} not found. Possible animation names are {1}. {2}", animationName,
                     PossibleAnimationNames(), error.what());
  }
}

std::string SkeletalAnimator::PossibleAnimationNames() const {
  std::string names;
  for (const KeyframeClip& clip : character_.GetRig().Clips) names += clip.Name + "\n";
  return names;
}

void SkeletalAnimator::SetSkeletonData(const Rig& rig) {
  character_.SetRig(rig);
  if (!lastSlot_.empty()) character_.SetBoneSprite(lastSlot_, Sprite::Named(lastAttachmentName_));
}

}  // namespace lw
