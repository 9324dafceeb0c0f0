#include "engine/animation/character.h"

#include <cmath>
#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace lw {
namespace {

void ApplyToBone(const Track& track, float time, BonePose& pose) {
  const float value = track.ValueAt(time);
  switch (track.Kind) {
    case TrackKind::X: pose.Offset.X += value; break;
    case TrackKind::Y: pose.Offset.Y += value; break;
    case TrackKind::Rotation: pose.Rotation += value; break;
    case TrackKind::ScaleX: pose.Scale.X *= value; break;
    case TrackKind::ScaleY: pose.Scale.Y *= value; break;
    case TrackKind::Alpha: pose.Alpha = value; break;
    case TrackKind::Visible: pose.Visible = value != 0; break;
    case TrackKind::Sprite: pose.Picture = track.SpriteAt(time); break;
  }
}

}  // namespace

void Character::OnAttach() {
  WatchVisibility();
  SetRig(*rig_);
}

void Character::SetRig(const Rig& rig) {
  rig_ = &rig;
  bones_.assign(rig.Bones.size(), {});
  posedBones_.assign(rig.Bones.size(), {});
  for (Carried& carried : carried_) carried.Bone = rig.BoneIndex(carried.BoneName);
  std::erase_if(carried_, [](const Carried& carried) { return carried.Bone < 0; });
  SetSkin("");
  Play("");
}

Playhead Character::StartOf(std::string_view clip, std::optional<bool> loop) const {
  if (clip.empty()) return {};
  const KeyframeClip* found = FindClip(rig_->Clips, clip);
  if (!found) throw ArgumentError(GetNode().Path() + " has no clip \"" + std::string(clip) + "\"");
  return {*found, loop.value_or(found->Loops)};
}

void Character::Play(std::string_view clip, std::optional<bool> loop) {
  const Playhead start = StartOf(clip, loop);
  queue_.clear();
  Begin(start);
}

void Character::Queue(std::string_view clip, std::optional<bool> loop, float delay) {
  queue_.push_back({StartOf(clip, loop), delay});
  RefreshUpdating();
}

std::string Character::CurrentClip() const {
  return playhead_.Clip() ? playhead_.Clip()->Name : "";
}

void Character::Begin(const Playhead& playhead) {
  playhead_ = playhead;
  posed_ = false;
  secondsInClip_ = 0;
  RefreshUpdating();
  MoveCarried();
}

// Whatever somebody may be waiting for goes on off screen too.
void Character::RefreshUpdating() {
  SetUpdating(IsOnScreen() || !queue_.empty() || (!playhead_.HasStopped() && !playhead_.Loops()));
}

void Character::Update(float deltaSeconds) {
  const KeyframeClip* clip = playhead_.Clip();
  const bool wasStopped = playhead_.HasStopped();
  const Playhead::Passed passed = playhead_.Advance(deltaSeconds * timeScale_);
  posed_ = false;
  secondsInClip_ += deltaSeconds * timeScale_;
  if (!queue_.empty()) {
    const Queued next = queue_.front();
    if (next.Delay > 0 ? secondsInClip_ >= next.Delay : passed.End || playhead_.HasStopped()) {
      queue_.erase(queue_.begin());
      Begin(next.Head);
    }
  }
  // Whether it goes on updating changes with its visibility, which refreshes that itself, and with the clip, which
  // only ends here or in Begin: asking the stage whether it is on screen in every frame would only read more memory.
  if (playhead_.HasStopped() != wasStopped) RefreshUpdating();
  MoveCarried();
  for (const std::string& event : passed.Events) events_.OnNext(event);
  if (passed.End) clipEnds_.OnNext(clip->Name);
}

void Character::SetSkin(const std::string& skin) {
  const Rig::Skin* sprites = rig_->Skins.Find(skin);
  if (!sprites && !skin.empty()) throw ArgumentError(GetNode().Path() + " has no skin \"" + skin + "\"");
  for (int i = 0; i < std::ssize(bones_); ++i) {
    const Sprite* replacement = sprites ? sprites->Find(i) : nullptr;
    bones_[i].Dressed = replacement ? *replacement : rig_->Bones[i].Rest.Picture;
  }
  RefreshBounds();
}

int Character::IndexOf(std::string_view bone) const {
  const int index = rig_->BoneIndex(bone);
  if (index < 0) throw ArgumentError(GetNode().Path() + " has no bone \"" + std::string(bone) + "\"");
  return index;
}

void Character::SetBoneSprite(std::string_view bone, Sprite sprite) {
  bones_[IndexOf(bone)].Dressed = sprite;
  RefreshBounds();
}

void Character::SetBoneTint(std::string_view bone, Color tint) {
  bones_[IndexOf(bone)].Tint = tint;
}

void Character::Carry(Node& child, std::string_view bone) {
  carried_.push_back({child, std::string(bone), IndexOf(bone), child.Position(), child.Scale()});
  MoveCarried();
}

void Character::MoveCarried() {
  if (carried_.empty()) return;
  Pose();
  for (const Carried& carried : carried_) {
    if (!carried.Child) continue;
    const Transform& bone = posedBones_[carried.Bone].ToNode;
    const bool isMirrored = bone.XAxis.X * bone.YAxis.Y < bone.XAxis.Y * bone.YAxis.X;
    carried.Child->SetLocalPosition(bone.Apply(carried.Offset));
    carried.Child->SetRotation(std::atan2(-bone.YAxis.X, bone.YAxis.Y) * 180 / std::numbers::pi_v<float>);
    carried.Child->SetScale(carried.Scale * Vec2{bone.XAxis.Length() * (isMirrored ? -1 : 1), bone.YAxis.Length()});
  }
}

// The rest pose facing either way, with room to swing a tool: bounds that never change cost nothing to keep.
void Character::RefreshBounds() {
  StrikePose({});
  Rect rest{{-1, -1}, {1, 1}};
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    rest = rest.Union(posedBones_[i].ToNode.Apply(rig_->Bones[i].RectOf(bones_[i].Dressed)));
  }
  const float room = std::max(rest.Width(), rest.Height()) / 2;
  const float side = std::max(-rest.Min.X, rest.Max.X) + room;
  bounds_ = {{-side, rest.Min.Y - room}, {side, rest.Max.Y + room}};
  InvalidateBounds();
}

// Moving what it carries and drawing need the same pose in a frame, which is worked out once.
void Character::Pose() {
  if (posed_) return;
  StrikePose(playhead_);
  posed_ = true;
}

// A bone's own pose is needed only on the way to the posed bone, so it is worked out in memory that all characters
// share, which stays in the cache from one to the next.
void Character::StrikePose(const Playhead& playhead) {
  posed_ = false;
  thread_local std::vector<BonePose> poses;
  poses.resize(bones_.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    poses[i] = rig_->Bones[i].Rest;
    poses[i].Picture = bones_[i].Dressed;
  }
  if (const KeyframeClip* clip = playhead.Clip()) {
    for (const Track& track : clip->Tracks) ApplyToBone(track, playhead.Time(), poses[track.TargetIndex]);
  }
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BonePose& pose = poses[i];
    PosedBone posed{.ToNode = Transform::From(pose.Offset, pose.Rotation, pose.Scale),
                    .Picture = pose.Picture,
                    .Alpha = pose.Alpha,
                    .Visible = pose.Visible};
    if (const int parent = rig_->Bones[i].Parent; parent >= 0) {
      const PosedBone& above = posedBones_[parent];
      posed.ToNode = above.ToNode * posed.ToNode;
      posed.Alpha *= above.Alpha;
      posed.Visible &= above.Visible;
    }
    posedBones_[i] = posed;
  }
}

void Character::Draw(DrawList& list) {
  Pose();
  for (const int index : rig_->DrawOrder) {
    const PosedBone& bone = posedBones_[index];
    if (!bone.Visible || !bone.Picture) continue;
    const Color tint = GetColor() * bones_[index].Tint;
    list.DrawPlacedSprite(bone.Picture, rig_->Bones[index].RectOf(bone.Picture), bone.ToNode,
                          {.Tint = tint.WithAlpha(tint.A * bone.Alpha)});
  }
}

}  // namespace lw
