/*
 * Poses a rig's bones at a time of a clip, with all that does not depend on the time done
 * beforehand. The constructor sorts the clip's tracks into sprite changes, values that hold still
 * and keys that move, and finishes the bones that nothing moves. Pose copies those and works out
 * the others, parents first, into one buffer that all plans share, while PoseOf climbs from a
 * single bone until it meets a still one or the root.
 */
#include "engine/animation/pose.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/animation/rig.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

// A clip has at most one track for each property of a bone, so the order in which they apply does not matter.
void ApplyToBone(TrackKind kind, float value, BonePose& pose) {
  // Offsets and rotation add to the rest and scales multiply it, but alpha and visibility replace
  // it: a rest X of 10 with a key of 3 gives 13, a rest alpha of 0.5 with a key of 0.8 gives 0.8.
  switch (kind) {
    case TrackKind::X: pose.Offset.X += value; break;
    case TrackKind::Y: pose.Offset.Y += value; break;
    case TrackKind::Rotation: pose.Rotation += value; break;
    case TrackKind::ScaleX: pose.Scale.X *= value; break;
    case TrackKind::ScaleY: pose.Scale.Y *= value; break;
    case TrackKind::Alpha: pose.Alpha = value; break;
    case TrackKind::Visible: pose.Visible = value != 0; break;
    case TrackKind::Sprite: break;
  }
}

bool MovesTransform(TrackKind kind) {
  return kind != TrackKind::Alpha && kind != TrackKind::Visible && kind != TrackKind::Sprite;
}

// Between two keys of the same value, Lerp gives that value back exactly, unless it is -0, to which it adds +0.
bool HoldsStill(const Track& track) {
  // The track needs at least one key. Bits are compared because == takes 0 and -0 for equal.
  const float first = track.Keys.front().Value;
  const auto same = [first](const Track::Key& key) {
    return std::bit_cast<std::uint32_t>(key.Value) == std::bit_cast<std::uint32_t>(first);
  };
  return !(first == 0 && std::signbit(first)) && std::ranges::all_of(track.Keys, same);
}

PosedBone OwnPoseOf(const BonePose& pose) {
  return {Transform::From(pose.Offset, pose.Rotation, pose.Scale), pose.Alpha, pose.Visible};
}

// `above` is already relative to the node, `own` still to its parent. An alpha of 0.5 below one of
// 0.5 becomes 0.25.
PosedBone Below(const PosedBone& above, PosedBone own) {
  own.ToNode = above.ToNode * own.ToNode;
  own.Alpha *= above.Alpha;
  own.Visible &= above.Visible;
  return own;
}

// The last pose worked out, with what it was worked out from.
struct SharedPose {
  const PosePlan* Plan = nullptr;
  float Time = 0;
  std::vector<PosedBone> Bones;
};

}  // namespace

// The tracks' TargetIndex must be set already, and parents must come before their children.
PosePlan::PosePlan(const Rig& rig, const KeyframeClip* clip) {
  const std::size_t count = rig.Bones.size();
  std::vector<BonePose> held(count);
  std::vector<std::vector<const Track*>> moves(count);
  for (std::size_t i = 0; i < count; ++i) held[i] = rig.Bones[i].Rest;
  for (const Track& track : clip ? std::span(clip->Tracks) : std::span<const Track>()) {
    if (track.Kind == TrackKind::Sprite) {
      sprites_.emplace_back(track.TargetIndex, track);
    } else if (HoldsStill(track)) {
      ApplyToBone(track.Kind, track.Keys.front().Value, held[track.TargetIndex]);
    } else {
      moves[track.TargetIndex].push_back(&track);
    }
  }

  still_.resize(count);
  movingIndex_.assign(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const int parent = rig.Bones[i].Parent;
    const PosedBone own = OwnPoseOf(held[i]);
    // A bone without moving tracks still moves if its parent does. The parent comes earlier, so
    // its entry is settled by now.
    if (moves[i].empty() && (parent < 0 || movingIndex_[parent] < 0)) {
      still_[i] = parent < 0 ? own : Below(still_[parent], own);
      continue;
    }
    MovingBone bone{.Bone = static_cast<std::int16_t>(i),
                    .Parent = static_cast<std::int16_t>(parent),
                    .FirstChannel = static_cast<std::int16_t>(channels_.size()),
                    .ChannelCount = static_cast<std::int16_t>(moves[i].size()),
                    .Held = held[i],
                    .Local = own.ToNode};
    for (const Track* track : moves[i]) {
      // Keys are found by offset, since keys_ may move as it grows: after tracks of 3 and 2 keys,
      // the next starts at 5.
      channels_.push_back({track->Kind, static_cast<int>(keys_.size()), static_cast<int>(track->Keys.size())});
      keys_.insert(keys_.end(), track->Keys.begin(), track->Keys.end());
      bone.MovesItself |= MovesTransform(track->Kind);
    }
    movingIndex_[i] = static_cast<int>(moving_.size());
    moving_.push_back(bone);
  }
}

PosedBone PosePlan::OwnPose(const MovingBone& bone, float time) const {
  if (bone.ChannelCount == 0) return {bone.Local, bone.Held.Alpha, bone.Held.Visible};
  BonePose pose = bone.Held;
  for (const Channel& channel : std::span(channels_).subspan(bone.FirstChannel, bone.ChannelCount)) {
    ApplyToBone(channel.Kind, Track::ValueAt(std::span(keys_).subspan(channel.FirstKey, channel.KeyCount), time), pose);
  }
  if (bone.MovesItself) return OwnPoseOf(pose);
  return {bone.Local, pose.Alpha, pose.Visible};
}

PosePlan::~PosePlan() {
  Forget();
}

void PosePlan::Forget() const {
  // The shared pose knows its plan by address alone, so a later plan at this address could
  // otherwise be handed these bones.
  if (SharedPose* shared = ExistingProcessWide<SharedPose>(); shared && shared->Plan == this) shared->Plan = nullptr;
}

const std::vector<PosedBone>& PosePlan::Pose(float time) const {
  SharedPose& shared = ProcessWide<SharedPose>();
  if (shared.Plan == this && shared.Time == time) return shared.Bones;
  std::vector<PosedBone>& bones = shared.Bones;
  // This also fills the places of moving bones, which the loop overwrites before any child reads
  // them.
  bones.assign(still_.begin(), still_.end());
  for (const MovingBone& bone : moving_) {
    const PosedBone own = OwnPose(bone, time);
    bones[bone.Bone] = bone.Parent < 0 ? own : Below(bones[bone.Parent], own);
  }
  shared.Plan = this;
  shared.Time = time;
  return bones;
}

// Leaves the shared pose alone, so a reference that Pose gave stays good.
PosedBone PosePlan::PoseOf(int bone, float time) const {
  const int moving = movingIndex_[bone];
  if (moving < 0) return still_[bone];
  const MovingBone& plan = moving_[moving];
  const PosedBone own = OwnPose(plan, time);
  return plan.Parent < 0 ? own : Below(PoseOf(plan.Parent, time), own);
}

Sprite PosePlan::SpriteOf(int bone, float time, Sprite dressed) const {
  for (const auto& [index, track] : sprites_) {
    if (index == bone) return track.SpriteAt(time);
  }
  return dressed;
}

}  // namespace lw
