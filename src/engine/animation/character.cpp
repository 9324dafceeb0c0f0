/*
 * Plays a rig's clips on a jointed figure and moves the nodes that hang from its bones. Play and
 * Queue turn a name into a playhead, Begin makes it current together with its pose plan, and
 * Update advances it, starts queued clips and reports events. Draw takes the pose from the plan
 * and the pictures from the current dressing. Tints, pictures and carried nodes refer to bones by
 * index, so a new rig has to go through SetRig.
 */
#include "engine/animation/character.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace lw {
void Character::OnAttach() {
  WatchVisibility();
  // Runs the full reset, so a clip, skin or tint set before attaching is lost.
  SetRig(*rig_);
}

void Character::OnVisibilityChanged(bool onScreen) {
  onScreen_ = onScreen;
  RefreshUpdating();
}

void Character::SetRig(const Rig& rig) {
  rig_ = &rig;
  // Tints go by the old rig's bone numbers. The carried are renumbered before Play, whose Begin
  // asks the new plan about their bones.
  tints_.clear();
  std::erase_if(carried_, [&rig](const Carried& carried) { return rig.BoneIndex(carried.BoneName) < 0; });
  for (Carried& carried : carried_) carried.Bone = rig.BoneIndex(carried.BoneName);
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
  // Looked up first, so that an unknown name throws with the present clip and queue still in
  // place.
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
  plan_ = &rig_->PlanOf(playhead.Clip());
  secondsInClip_ = 0;
  RefreshUpdating();
  RefreshCarried();
}

// Whatever somebody may be waiting for goes on off screen too.
void Character::RefreshUpdating() {
  SetUpdating(onScreen_ || !queue_.empty() || (!playhead_.HasStopped() && !playhead_.Loops()));
}

void Character::Update(float deltaSeconds) {
  // Kept from before the step, since Begin may replace the playhead while the end to report is
  // still this clip's.
  const KeyframeClip* clip = playhead_.Clip();
  const bool wasStopped = playhead_.HasStopped();
  const Playhead::Passed passed = playhead_.Advance(deltaSeconds * timeScale_);
  secondsInClip_ += deltaSeconds * timeScale_;
  if (!queue_.empty()) {
    const Queued next = queue_.front();
    // A delay counts scaled seconds since Begin, over all passes: 0.5 at a time scale of 2 is
    // reached after 0.25 real seconds. Without one, the end of any pass is enough, even of a
    // looping clip; after a stopped clip or the rest pose, the next update starts it.
    if (next.Delay > 0 ? secondsInClip_ >= next.Delay : passed.End || playhead_.HasStopped()) {
      queue_.erase(queue_.begin());
      Begin(next.Head);
    }
  }
  // Whether it goes on updating changes with its visibility, which refreshes that itself, and with the clip, which
  // only ends here or in Begin: asking the stage whether it is on screen in every frame would only read more memory.
  if (playhead_.HasStopped() != wasStopped) RefreshUpdating();
  if (movesCarried_) MoveCarried();
  // Sent last, so that a subscriber that calls Play has the final say over a queued clip begun
  // above.
  for (const std::string& event : passed.Events) events_.OnNext(event);
  if (passed.End) clipEnds_.OnNext(clip->Name);
}

void Character::SetSkin(const std::string& skin) {
  const Dressing* dressing = rig_->DressingOf(skin);
  if (!dressing) throw ArgumentError(GetNode().Path() + " has no skin \"" + skin + "\"");
  dressing_ = dressing;
  ownDressing_.reset();
  RefreshBounds();
}

int Character::IndexOf(std::string_view bone) const {
  const int index = rig_->BoneIndex(bone);
  if (index < 0) throw ArgumentError(GetNode().Path() + " has no bone \"" + std::string(bone) + "\"");
  return index;
}

Dressing& Character::OwnDressing() {
  // Copied from the rig's dressing at the first change, so that the shared one stays as it is.
  if (!ownDressing_) ownDressing_ = std::make_unique<Dressing>(*dressing_);
  dressing_ = ownDressing_.get();
  return *ownDressing_;
}

void Character::SetBoneSprite(std::string_view bone, Sprite sprite) {
  const int index = IndexOf(bone);
  Dressing& dressing = OwnDressing();
  dressing.Pictures[index] = sprite;
  dressing.Rects[index] = rig_->Bones[index].RectOf(sprite);
  RefreshBounds();
}

void Character::SetBoneTint(std::string_view bone, Color tint) {
  const int index = IndexOf(bone);
  tints_.resize(rig_->Bones.size());
  tints_[index] = tint;
}

void Character::Carry(Node& child, std::string_view bone) {
  carried_.push_back({child, std::string(bone), IndexOf(bone), child.Position(), child.Scale()});
  RefreshCarried();
}

// A bone that the clip holds still is where the clip's start put it for as long as the clip plays.
void Character::RefreshCarried() {
  movesCarried_ = std::ranges::any_of(carried_, [this](const Carried& carried) { return plan_->Moves(carried.Bone); });
  MoveCarried();
}

void Character::MoveCarried() {
  for (const Carried& carried : carried_) {
    if (!carried.Child) continue;
    const Transform bone = plan_->PoseOf(carried.Bone, playhead_.Time()).ToNode;
    // A negative determinant means a flip, which goes into the x scale, while the angle is read
    // off the y axis. Axes (-1, 0) and (0, 1) give -1 < 0, so angle 0 and a factor of (-1, 1).
    const bool isMirrored = bone.XAxis.X * bone.YAxis.Y < bone.XAxis.Y * bone.YAxis.X;
    carried.Child->SetLocalPosition(bone.Apply(carried.Offset));
    carried.Child->SetRotation(std::atan2(-bone.YAxis.X, bone.YAxis.Y) * 180 / std::numbers::pi_v<float>);
    carried.Child->SetScale(carried.Scale * Vec2{bone.XAxis.Length() * (isMirrored ? -1 : 1), bone.YAxis.Length()});
  }
}

// The rest pose facing either way, with room to swing a tool: bounds that never change cost nothing to keep.
void Character::RefreshBounds() {
  const std::vector<PosedBone>& posed = rig_->PlanOf(nullptr).Pose(0);
  Rect rest{{-1, -1}, {1, 1}};
  for (std::size_t i = 0; i < posed.size(); ++i) rest = rest.Union(posed[i].ToNode.Apply(dressing_->Rects[i]));
  // Pictures from -10 to 30 across and 0 to 100 in y make, with the starting square, a rest of 40
  // by 101: room is 50.5, side 80.5, and y runs from -51.5 to 150.5.
  const float room = std::max(rest.Width(), rest.Height()) / 2;
  const float side = std::max(-rest.Min.X, rest.Max.X) + room;
  bounds_ = {{-side, rest.Min.Y - room}, {side, rest.Max.Y + room}};
  InvalidateBounds();
}

void Character::Draw(DrawList& list) {
  const float time = playhead_.Time();
  const std::vector<PosedBone>& posed = plan_->Pose(time);
  const Dressing& dressing = *dressing_;
  for (const int index : rig_->DrawOrder) {
    const PosedBone& bone = posed[index];
    if (!bone.Visible) continue;
    Sprite picture = dressing.Pictures[index];
    Rect rect = dressing.Rects[index];
    // The dressing's rect fits only the dressing's picture, so another sprite from the clip needs
    // its own.
    if (plan_->ChangesSprites()) {
      const Sprite shown = plan_->SpriteOf(index, time, picture);
      if (shown != picture) {
        picture = shown;
        rect = rig_->Bones[index].RectOf(shown);
      }
    }
    if (!picture) continue;
    const Color tint = tints_.empty() ? GetColor() : GetColor() * tints_[index];
    list.DrawPlacedSprite(picture, rect, bone.ToNode, {.Tint = tint.WithAlpha(tint.A * bone.Alpha)});
  }
}

}  // namespace lw
