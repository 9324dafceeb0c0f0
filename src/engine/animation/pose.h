#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/transform.h"

namespace lw {

struct Rig;

// All that a clip can change about a bone but its sprite.
struct BonePose {
  Vec2 Offset;
  float Rotation = 0;
  Vec2 Scale{1, 1};
  float Alpha = 1;
  bool Visible = true;
};

// Where a bone lies in its character's node, and how much of it shows.
struct PosedBone {
  Transform ToNode;
  float Alpha = 1;
  bool Visible = true;
};

// What posing reads of one clip of a rig, or of its rest pose, worked out when the rig is read, since a frame poses
// every character on screen. The bones that the clip holds still, and all above them, are posed in advance; the others
// keep what the clip holds still of them, and the keys of what moves side by side.
class PosePlan {
 public:
  // Without a clip, the rest pose.
  PosePlan(const Rig& rig, const KeyframeClip* clip);
  // A plan that goes is forgotten as the one last posed, and one is never changed.
  PosePlan(const PosePlan&) = default;
  PosePlan(PosePlan&&) = default;
  PosePlan& operator=(const PosePlan&) = delete;
  ~PosePlan();

  // Poses all bones at that time of the clip, one for each bone, in memory that all characters share and that holds
  // until the next call. It keeps the last pose, which the next character often shares: the miners of a shaft, and
  // the managers, play their clips in step.
  const std::vector<PosedBone>& Pose(float time) const;
  // Poses one bone, and only those above it.
  PosedBone PoseOf(int bone, float time) const;
  // Whether the pose of the bone changes in the course of the clip.
  bool Moves(int bone) const { return movingIndex_[bone] >= 0; }

  // The sprite of a bone at that time, where the clip changes it; else `dressed`.
  bool ChangesSprites() const { return !sprites_.empty(); }
  Sprite SpriteOf(int bone, float time, Sprite dressed) const;

 private:
  struct Channel {
    TrackKind Kind = TrackKind::X;
    int FirstKey = 0;
    int KeyCount = 0;
  };
  // A cache line each.
  struct MovingBone {
    std::int16_t Bone = 0;
    std::int16_t Parent = -1;
    std::int16_t FirstChannel = 0;
    std::int16_t ChannelCount = 0;
    // Its rest with what the clip holds still applied.
    BonePose Held;
    // Whether a channel moves, turns or scales it, or else its own transform stays Local, that of Held.
    bool MovesItself = false;
    Transform Local;
  };

  PosedBone OwnPose(const MovingBone& bone, float time) const;
  void Forget() const;

  // By bone; that of a moving bone is unused.
  std::vector<PosedBone> still_;
  // By bone, the index in moving_, or -1.
  std::vector<int> movingIndex_;
  // In the order of the bones, so that each comes after its parent.
  std::vector<MovingBone> moving_;
  std::vector<Channel> channels_;
  std::vector<Track::Key> keys_;
  std::vector<std::pair<int, Track>> sprites_;
};

}  // namespace lw
