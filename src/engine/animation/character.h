#pragma once

#include <memory>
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
  explicit Character(const Rig& rig) : rig_(&rig), plan_(&rig.PlanOf(nullptr)), dressing_(&rig.Dressings.front()) {}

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
  struct Queued {
    Playhead Head;
    float Delay = 0;
  };
  struct Carried {
    Handle<Node> Child;
    // The name finds the bone again in another rig.
    std::string BoneName;
    int Bone = 0;
    Vec2 Offset;
    Vec2 Scale;
  };

  void OnAttach() override;
  void OnVisibilityChanged(bool onScreen) override;
  void Update(float deltaSeconds) override;
  void Draw(DrawList& list) override;

  Playhead StartOf(std::string_view clip, std::optional<bool> loop) const;
  int IndexOf(std::string_view bone) const;
  void Begin(const Playhead& playhead);
  void RefreshUpdating();
  void RefreshBounds();
  Dressing& OwnDressing();
  void RefreshCarried();
  void MoveCarried();

  // What a frame reads lies together, right behind the tint, and the rest of a character's pose is shared with all that
  // play the same clip in the same dressing: a frame places, updates and poses every character on screen, and finds
  // them in main memory.
  Rect bounds_;
  const Rig* rig_;
  const PosePlan* plan_;
  const Dressing* dressing_;
  Playhead playhead_;
  float timeScale_ = 1;
  float secondsInClip_ = 0;
  // Whether the clip moves a bone that carries a node; else the carried stay where the clip's start put them.
  bool movesCarried_ = false;
  // What IsOnScreen would say, as the stage last reported it.
  bool onScreen_ = false;
  std::vector<Queued> queue_;
  // By bone, while any is set.
  std::vector<Color> tints_;
  std::vector<Carried> carried_;

  // The skin's with what SetBoneSprite changed, once it has.
  std::unique_ptr<Dressing> ownDressing_;
  Subject<std::string> events_;
  Subject<std::string> clipEnds_;
};

}  // namespace lw
