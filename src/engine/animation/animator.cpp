#include "engine/animation/animator.h"

#include <algorithm>
#include <map>

#include "engine/core/numeric.h"
#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/json/json.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace lw {
namespace {

struct ControllerLibrary {
  std::map<std::string, AnimatorController> Controllers;
};

const std::string& ReadState(const Json& json, const std::vector<KeyframeClip>& clips) {
  if (!FindClip(clips, json.AsString())) json.ThrowExpected("the name of a clip");
  return json.AsString();
}

AnimatorController::Transition ReadTransition(const Json& json, const std::vector<KeyframeClip>& clips) {
  AnimatorController::Transition transition{.To = ReadState(json.At("to"), clips)};
  for (const auto& [key, value] : json.Members()) {
    if (key == "from")
      transition.From = ReadState(value, clips);
    else if (key == "trigger")
      transition.Trigger = value.AsString();
    else if (key == "when")
      transition.When = value.AsString();
    else if (key == "unless")
      transition.Unless = value.AsString();
    else if (key == "atEnd")
      transition.WaitsForEnd = value.AsBool();
    else if (key != "to")
      throw JsonError("a transition has no \"" + key + "\"", value.Line());
  }
  transition.WaitsForEnd |= transition.Trigger.empty() && transition.When.empty() && transition.Unless.empty();
  return transition;
}

float ReadFromNode(const Node& node, TrackKind kind) {
  switch (kind) {
    case TrackKind::X: return node.Position().X;
    case TrackKind::Y: return node.Position().Y;
    case TrackKind::Rotation: return node.Rotation();
    case TrackKind::ScaleX: return node.Scale().X;
    case TrackKind::ScaleY: return node.Scale().Y;
    case TrackKind::Alpha: return node.Alpha();
    default: return node.IsActiveSelf() ? 1 : 0;
  }
}

void WriteToNode(Node& node, TrackKind kind, float value) {
  switch (kind) {
    case TrackKind::X: return node.SetX(value);
    case TrackKind::Y: return node.SetY(value);
    case TrackKind::Rotation: return node.SetRotation(value);
    case TrackKind::ScaleX: return node.SetScale({value, node.Scale().Y});
    case TrackKind::ScaleY: return node.SetScale({node.Scale().X, value});
    case TrackKind::Alpha: return node.SetAlpha(value);
    default: return node.SetActive(value != 0);
  }
}

float CombineWithRest(TrackKind kind, float rest, float value) {
  if (kind == TrackKind::ScaleX || kind == TrackKind::ScaleY) return rest * value;
  return kind == TrackKind::Alpha || kind == TrackKind::Visible ? value : rest + value;
}

}  // namespace

const AnimatorController& AnimatorController::Named(const std::string& name) {
  std::map<std::string, AnimatorController>& controllers = ProcessWide<ControllerLibrary>().Controllers;
  if (!controllers.contains(name)) {
    ReadJsonContent("animations/" + name + ".json", [&](const Json& json) { controllers.emplace(name, Read(json)); });
  }
  return controllers.at(name);
}

AnimatorController AnimatorController::Read(const Json& json) {
  AnimatorController controller;
  ReadClips(json.At("clips"), false, controller.Clips);
  if (const Json* initial = json.Find("initial")) controller.Initial = ReadState(*initial, controller.Clips);
  if (const Json* transitions = json.Find("transitions")) {
    for (const Json& entry : transitions->Elements())
      controller.Transitions.push_back(ReadTransition(entry, controller.Clips));
  }

  std::vector<Channel>& channels = controller.Channels;
  for (KeyframeClip& clip : controller.Clips) {
    for (Track& track : clip.Tracks) {
      const Channel channel{track.Target, track.Kind};
      track.TargetIndex = static_cast<int>(std::ranges::find(channels, channel) - channels.begin());
      if (track.TargetIndex == std::ssize(channels)) channels.push_back(channel);
    }
  }
  return controller;
}

Animator::Animator(const AnimatorController& controller) : controller_(controller) {
  WatchVisibility();
  for (const AnimatorController::Channel& channel : controller.Channels) {
    Node* target = channel.Path.empty() ? &GetNode() : GetNode().Find(channel.Path);
    const Image* image = target ? target->Get<Image>() : nullptr;
    if (!target || (channel.Kind == TrackKind::Sprite && !image)) {
      throw ArgumentError("The animator of " + GetNode().Path() + " finds nothing to animate at \"" + channel.Path +
                          "\"");
    }
    bindings_.push_back({.Target = target, .Kind = channel.Kind, .RestSprite = image ? image->GetSprite() : Sprite()});
  }
}

void Animator::RequireParameter(const std::string& name, bool isTrigger) const {
  const auto uses = [&](const AnimatorController::Transition& transition) {
    return isTrigger ? transition.Trigger == name : transition.When == name || transition.Unless == name;
  };
  if (name.empty() || std::ranges::none_of(controller_.Transitions, uses)) {
    throw ArgumentError("The animator of " + GetNode().Path() + " has no parameter \"" + name + "\"");
  }
}

void Animator::SetTrigger(const std::string& name) {
  RequireParameter(name, true);
  triggers_.insert(name);
  SetUpdating(true);
}

void Animator::SetBool(const std::string& name, bool value) {
  RequireParameter(name, false);
  if (value) {
    trueBools_.insert(name);
  } else {
    trueBools_.erase(name);
  }
  SetUpdating(true);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const KeyframeClip* clip = FindClip(controller_.Clips, state);
  if (!clip && !state.empty()) {
    throw ArgumentError("The animator of " + GetNode().Path() + " has no state \"" + std::string(state) + "\"");
  }
  playhead_ = clip ? Playhead(*clip, clip->Loops, Clamp01(normalizedTime) * clip->Length) : Playhead();
  SetUpdating(true);
  for (int i = 0; i < std::ssize(bindings_); ++i) {
    const bool staysAnimated = clip && std::ranges::count(clip->Tracks, i, &Track::TargetIndex) > 0;
    if (!staysAnimated && bindings_[i].Written) ShowChannel(i, nullptr);
  }
  ShowPose();
}

void Animator::Restart() {
  triggers_.clear();
  Play(controller_.Initial);
}

std::string Animator::State() const {
  return playhead_.Clip() ? playhead_.Clip()->Name : "";
}

void Animator::Update(float deltaSeconds) {
  const KeyframeClip* clip = playhead_.Clip();
  Playhead::Passed passed;
  if (!playhead_.HasStopped()) {
    passed = playhead_.Advance(deltaSeconds);
    ShowPose();
  }
  if (!TakeTransition(passed.End || playhead_.HasStopped()) && MayRest()) SetUpdating(false);
  for (const std::string& event : passed.Events) events_.OnNext(event);
  if (passed.End) stateEnds_.OnNext(clip->Name);
}

bool Animator::TakeTransition(bool atEnd) {
  const std::string_view state = playhead_.Clip() ? playhead_.Clip()->Name : std::string_view();
  for (const AnimatorController::Transition& way : controller_.Transitions) {
    // From any state, only a trigger leads back into the present one; a bool would do so in every frame.
    const bool leavesHere = way.From.empty() ? way.To != state || !way.Trigger.empty() : way.From == state;
    if (!leavesHere || (way.WaitsForEnd && !atEnd)) continue;
    if ((!way.When.empty() && !GetBool(way.When)) || GetBool(way.Unless)) continue;
    if (!way.Trigger.empty() && triggers_.erase(way.Trigger) == 0) continue;
    Play(way.To);
    return true;
  }
  return false;
}

// A loop rests while its node's rectangle is off screen, unless the loop itself may be what has taken it there, or
// something is waiting for it.
bool Animator::MayRest() const {
  if (playhead_.HasStopped()) return true;
  if (!playhead_.Loops() || onScreen_ || Bounds().IsEmpty()) return false;
  const KeyframeClip& clip = *playhead_.Clip();
  const auto changesOwnNode = [](const Track& track) { return track.Target.empty(); };
  const auto awaitsEnd = [&](const AnimatorController::Transition& way) {
    return way.WaitsForEnd && (way.From.empty() || way.From == clip.Name);
  };
  return clip.Events.empty() && std::ranges::none_of(clip.Tracks, changesOwnNode) &&
         std::ranges::none_of(controller_.Transitions, awaitsEnd);
}

void Animator::ShowPose() {
  if (const KeyframeClip* clip = playhead_.Clip()) {
    for (const Track& track : clip->Tracks) ShowChannel(track.TargetIndex, &track);
  }
}

// Without a track, the channel goes back to rest.
void Animator::ShowChannel(int index, const Track* track) {
  Binding& binding = bindings_[index];
  Node* node = binding.Target.Get();
  if (!node) return;
  const TrackKind kind = binding.Kind;
  if (kind == TrackKind::Sprite) {
    node->Get<Image>()->SetSprite(track ? track->SpriteAt(playhead_.Time()) : binding.RestSprite);
  } else {
    if (binding.Written != ReadFromNode(*node, kind)) binding.Rest = ReadFromNode(*node, kind);
    WriteToNode(*node, kind,
                track ? CombineWithRest(kind, binding.Rest, track->ValueAt(playhead_.Time())) : binding.Rest);
  }
  binding.Written = track ? std::optional(ReadFromNode(*node, kind)) : std::nullopt;
}

}  // namespace lw
