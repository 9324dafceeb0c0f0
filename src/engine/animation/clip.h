#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/tween/ease.h"

namespace lw {

class Json;

enum class TrackKind { X, Y, Rotation, ScaleX, ScaleY, Alpha, Visible, Sprite };

// How one property of one bone or node changes. It has at least one key, and they are in order of time.
struct Track {
  struct Key {
    float Time = 0;
    float Value = 0;
    // The way to this key; without one, the value jumps when the key is reached.
    std::optional<Ease> Easing;
  };

  // Keys in order of time, of which there is at least one.
  static float ValueAt(std::span<const Key> keys, float time);
  float ValueAt(float time) const { return ValueAt(Keys, time); }
  Sprite SpriteAt(float time) const;

  std::string Target;
  TrackKind Kind = TrackKind::X;
  std::vector<Key> Keys;
  // A sprite track's, one for each key; the keys alone are small enough for a cache line to hold four.
  std::vector<Sprite> Pictures;
  // The target's place in the list of whoever owns the clip.
  int TargetIndex = 0;
  int Line = 0;
};

// A piece of keyframe animation, as docs/engine/animation.md describes it.
struct KeyframeClip {
  struct Event {
    float Time = 0;
    std::string Name;
  };

  // What a playhead reads in every step comes first.
  float Length = 0;
  bool Loops = false;
  std::vector<Event> Events;
  std::string Name;
  std::vector<Track> Tracks;
};

// Adds the clips of a "clips" object to the list, replacing those of the same name. Throws JsonError.
void ReadClips(const Json& json, bool loopByDefault, std::vector<KeyframeClip>& clips);
// Null when there is none of that name.
const KeyframeClip* FindClip(const std::vector<KeyframeClip>& clips, std::string_view name);

// A place in a clip that is being played.
class Playhead {
 public:
  Playhead() = default;
  Playhead(const KeyframeClip& clip, bool loops, float time = 0) : clip_(&clip), time_(time), loops_(loops) {}

  // What one step went past. Going backwards passes no events.
  struct Passed {
    std::vector<std::string> Events;
    bool End = false;
  };
  Passed Advance(float seconds);

  // Null while nothing is played.
  const KeyframeClip* Clip() const { return clip_; }
  float Time() const { return time_; }
  bool Loops() const { return loops_; }
  bool HasStopped() const { return !clip_ || stopped_; }

 private:
  void CollectEvents(float until, Passed& passed);

  // In 16 bytes, since a character reads it in every frame.
  const KeyframeClip* clip_ = nullptr;
  float time_ = 0;
  bool loops_ = false;
  bool stopped_ = false;
  bool atBeginning_ = true;
};

}  // namespace lw
