#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/reactive/subject.h"
#include "engine/scene/graphic.h"

namespace lw {

// The states of an animator, each of which is a clip, and the ways between them. See docs/engine/animation.md.
struct AnimatorController {
  // It is taken when all its conditions hold; one without any is taken when the clip ends.
  struct Transition {
    // Empty for any state.
    std::string From;
    std::string To;
    std::string Trigger;
    std::string When;
    std::string Unless;
    bool WaitsForEnd = false;
  };
  // A property of a node that at least one of the clips changes.
  struct Channel {
    std::string Path;
    TrackKind Kind = TrackKind::X;

    bool operator==(const Channel&) const = default;
  };

  // content/animations/NAME.json, read once. Throws ContentError.
  static const AnimatorController& Named(const std::string& name);
  // Throws JsonError.
  static AnimatorController Read(const Json& json);

  std::vector<KeyframeClip> Clips;
  // Empty for the rest pose.
  std::string Initial;
  std::vector<Transition> Transitions;
  std::vector<Channel> Channels;
};

// Plays a controller's clips on its node and the nodes below. It starts over whenever it begins to run. An unknown
// state or parameter, or a track whose node is missing, throws ArgumentError.
class Animator final : public SceneItem {
 public:
  explicit Animator(const AnimatorController& controller);

  // Parameters act in the next update. A trigger stays set until a transition uses it, or the animator stops running.
  void SetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const { return trueBools_.contains(name); }

  // Jumps into a state, at a share of its clip. Restart goes back to the initial one and drops the triggers.
  void Play(std::string_view state, float normalizedTime = 0);
  void Restart();
  std::string State() const;

  // The clips' named events; the state's name at the end of each pass.
  Observable<std::string> OnEvent() const { return events_; }
  Observable<std::string> OnStateEnd() const { return stateEnds_; }

 private:
  struct Binding {
    Handle<Node> Target;
    // The channel's, kept here since every frame of a clip reads it.
    TrackKind Kind = TrackKind::X;
    float Rest = 0;
    Sprite RestSprite;
    // What the animator last left there. Any other value was set from outside, and becomes the new rest.
    std::optional<float> Written;
  };

  void OnEnable() override { Restart(); }
  void Start() override { ShowPose(); }
  void OnVisibilityChanged(bool onScreen) override {
    onScreen_ = onScreen;
    SetUpdating(true);
  }
  void Update(float deltaSeconds) override;

  void RequireParameter(const std::string& name, bool isTrigger) const;
  bool TakeTransition(bool atEnd);
  bool MayRest() const;
  void ShowPose();
  void ShowChannel(int index, const Track* track);

  const AnimatorController& controller_;
  std::vector<Binding> bindings_;
  Playhead playhead_;
  // What IsOnScreen would say, as the stage last reported it.
  bool onScreen_ = false;
  std::set<std::string> triggers_;
  std::set<std::string> trueBools_;
  Subject<std::string> events_;
  Subject<std::string> stateEnds_;
};

}  // namespace lw
