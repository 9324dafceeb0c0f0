#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/core/transform.h"
#include "engine/reactive/subject.h"
#include "engine/scene/graphic.h"

namespace lw {

// A cut-out figure that stands on its node's pivot; the graphic's colour tints all of it. It is posed only when it is
// drawn, and off screen a looping clip stands still. An unknown clip, skin or bone throws ArgumentError.
class Character final : public Graphic {
 public:
  explicit Character(const Rig& rig) : rig_(&rig) {}

  // Changing the rig keeps the tint and the speed, and forgets the clip, the skin and all that was set on bones.
  const Rig& GetRig() const { return *rig_; }
  void SetRig(const Rig& rig);

  // Play starts the clip from its beginning and drops the queue; "" is the rest pose. A queued clip starts when the one
  // before it ends its pass, or, with a delay, that long after that one began.
  void Play(std::string_view clip, std::optional<bool> loop = {});
  void Queue(std::string_view clip, std::optional<bool> loop = {}, float delay = 0);
  std::string CurrentClip() const;
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // The clip's named events; the clip's name at the end of each pass.
  Observable<std::string> OnEvent() const { return events_; }
  Observable<std::string> OnClipEnd() const { return clipEnds_; }

  // Setting a skin ("" for none) also undoes SetBoneSprite. The empty sprite leaves a bone bare.
  void SetSkin(const std::string& skin);
  void SetBoneSprite(std::string_view bone, Sprite sprite);
  void SetBoneTint(std::string_view bone, Color tint);

  // Makes a child of this node move, turn and flip with a bone. Its present position becomes its offset from the joint.
  void Carry(Node& child, std::string_view bone);

  Rect Bounds() const override { return bounds_; }

 private:
  // What is set on a bone, and what the pose of the playhead makes of it: only what drawing and carrying read, as a
  // frame poses every character on screen.
  struct BoneState {
    Sprite Dressed;
    Color Tint;
  };
  struct PosedBone {
    Transform ToNode;
    Sprite Picture;
    float Alpha = 1;
    bool Visible = true;
  };
  struct Queued {
    Playhead Head;
    float Delay = 0;
  };
  struct Carried {
    Handle<Node> Child;
    std::string BoneName;
    // The bone's index in the rig, found again when the rig changes.
    int Bone = 0;
    Vec2 Offset;
    Vec2 Scale;
  };

  void OnAttach() override;
  void OnVisibilityChanged(bool) override { RefreshUpdating(); }
  void Update(float deltaSeconds) override;
  void Draw(DrawList& list) override;

  Playhead StartOf(std::string_view clip, std::optional<bool> loop) const;
  int IndexOf(std::string_view bone) const;
  void Begin(const Playhead& playhead);
  void RefreshUpdating();
  void RefreshBounds();
  void Pose();
  void StrikePose(const Playhead& playhead);
  void MoveCarried();

  const Rig* rig_;
  std::vector<BoneState> bones_;
  std::vector<PosedBone> posedBones_;
  std::vector<Carried> carried_;
  Rect bounds_;

  Playhead playhead_;
  // Whether the bones hold the pose of the playhead as it is now.
  bool posed_ = false;
  std::vector<Queued> queue_;
  float secondsInClip_ = 0;
  float timeScale_ = 1;
  Subject<std::string> events_;
  Subject<std::string> clipEnds_;
};

}  // namespace lw
