/*
 * Reads keyframe clips from JSON, samples their tracks and moves a playhead through them.
 * ReadClips reads each clip through ClipReader, which starts from the base, if there is one, and
 * lets AmendClip lay the clip's own tracks, events and length over it. Sampling relies on what
 * reading ensures: at least one key in each track, in order of time. Playhead keeps only its place
 * in a clip, which it points to and does not own.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/numeric.h"
#include "engine/core/ordered_map.h"
#include "engine/json/json.h"

namespace lw {
namespace {

std::optional<Ease> ReadEase(const Json& json) {
  // "Step" is let through as an empty ease, which ValueAt takes as a jump.
  const std::optional<Ease> ease = ParseEnum<Ease>(json.AsString());
  if (!ease && json.AsString() != "Step") json.ThrowExpected("the name of an ease");
  return ease;
}

void ReadKey(TrackKind kind, const Json& value, std::optional<Ease> ease, Track& track) {
  if (kind == TrackKind::Sprite) {
    track.Keys.push_back({});
    track.Pictures.push_back(Sprite::Named(value.AsString()));
  } else if (kind == TrackKind::Visible) {
    track.Keys.push_back({.Value = value.AsBool() ? 1.0f : 0.0f});
  } else {
    track.Keys.push_back({.Value = static_cast<float>(value.AsDouble()), .Easing = ease});
  }
}

void ReadKeys(const Json& json, std::optional<Ease> ease, Track& track) {
  // A bare value becomes a single key at time 0, so the property holds it throughout.
  if (!json.IsArray()) return ReadKey(track.Kind, json, ease, track);
  for (const Json& entry : json.Elements()) {
    const float time = static_cast<float>(entry.At(std::size_t{0}).AsDouble());
    // Equal times are allowed and make a jump: with 10 and then 20 both at second 1, the value
    // there is 20.
    if (!track.Keys.empty() && time < track.Keys.back().Time) {
      throw JsonError("keys must be in order of time", entry.Line());
    }
    ReadKey(track.Kind, entry.At(1), entry.Size() > 2 ? ReadEase(entry.At(2)) : ease, track);
    track.Keys.back().Time = time;
  }
  if (track.Keys.empty()) json.ThrowExpected("at least one key");
}

void ReadTrack(const std::string& name, const Json& keys, std::optional<Ease> ease, KeyframeClip& clip) {
  using enum TrackKind;
  static const OrderedMap<std::string, std::vector<TrackKind>> Properties = {
      {"x", {X}},           {"y", {Y}},           {"rotation", {Rotation}}, {"scale", {ScaleX, ScaleY}},
      {"scaleX", {ScaleX}}, {"scaleY", {ScaleY}}, {"alpha", {Alpha}},       {"visible", {Visible}},
      {"sprite", {Sprite}}};
  // "arm.left.x" splits into "arm.left" and "x". Without a dot, npos + 1 wraps to 0, so the whole
  // name is the property and the target is empty.
  const std::size_t dot = name.rfind('.');
  const std::string target = dot == std::string::npos ? "" : name.substr(0, dot);
  const std::vector<TrackKind>* kinds = Properties.Find(name.substr(dot + 1));
  if (!kinds) throw JsonError("the track \"" + name + "\" names no known property", keys.Line());
  for (const TrackKind kind : *kinds) {
    // A track replaces an inherited or earlier one rather than merging with it: "scaleX" read
    // after "scale" leaves the ScaleY of "scale" in place.
    std::erase_if(clip.Tracks, [&](const Track& track) { return track.Target == target && track.Kind == kind; });
    Track& track = clip.Tracks.emplace_back(Track{.Target = target, .Kind = kind, .Line = keys.Line()});
    ReadKeys(keys, ease, track);
  }
}

void AmendClip(const Json& json, KeyframeClip& clip) {
  const std::optional<Ease> ease = json.Has("ease") ? ReadEase(json.At("ease")) : Ease::InOutSine;
  for (const auto& [key, value] : json.Members()) {
    if (key == "loop") {
      clip.Loops = value.AsBool();
    } else if (key == "tracks") {
      for (const auto& [name, keys] : value.Members()) ReadTrack(name, keys, ease, clip);
    } else if (key == "events") {
      for (const Json& event : value.Elements()) {
        clip.Events.push_back({static_cast<float>(event.At(std::size_t{0}).AsDouble()), event.At(1).AsString()});
      }
    } else if (key != "base" && key != "ease" && key != "length") {
      throw JsonError("a clip has no \"" + key + "\"", value.Line());
    }
  }
  std::ranges::stable_sort(clip.Events, {}, &KeyframeClip::Event::Time);
  // Length starts from the base's and only grows here: 2 seconds stay 2 with a last key at 1.5 and
  // become 3 with one at 3. An explicit length then overrides it, even with a shorter one.
  for (const Track& track : clip.Tracks) clip.Length = std::max(clip.Length, track.Keys.back().Time);
  for (const KeyframeClip::Event& event : clip.Events) clip.Length = std::max(clip.Length, event.Time);
  if (const Json* length = json.Find("length")) clip.Length = static_cast<float>(length->AsDouble());
}

// A base is looked for among the file's own clips, in whatever order they stand, and then among the inherited ones.
struct ClipReader {
  KeyframeClip Read(const std::string& name, std::size_t depth = 0) const {
    const Json& json = Own.At(name);
    const Json* base = json.IsString() ? &json : json.Find("base");
    KeyframeClip clip = base ? ReadBase(name, *base, depth) : KeyframeClip{.Loops = LoopByDefault};
    clip.Name = name;
    if (!json.IsString()) AmendClip(json, clip);
    return clip;
  }

  KeyframeClip ReadBase(const std::string& derived, const Json& base, std::size_t depth) const {
    const std::string& name = base.AsString();
    // A chain without a circle visits each of the file's clips at most once, so it cannot get this
    // deep.
    if (depth > Own.Size()) throw JsonError("clips are based on each other in a circle", base.Line());
    // A clip based on its own name means the inherited one. ReadClips has erased that from its
    // list by now, which is why Inherited is a copy.
    if (name != derived && Own.Has(name)) return Read(name, depth + 1);
    if (const KeyframeClip* clip = FindClip(Inherited, name)) return *clip;
    base.ThrowExpected("the name of a clip");
  }

  const Json& Own;
  bool LoopByDefault;
  std::vector<KeyframeClip> Inherited;
};

}  // namespace

float Track::ValueAt(std::span<const Key> keys, float time) {
  // Finds the first key after the time, so a key exactly at it counts as reached. Values 0 at
  // second 0 and 10 at second 2 give 5 at second 1 with InOutSine; outside the keys the nearest
  // one's value holds.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::Time);
  if (next == keys.begin()) return next->Value;
  const Key& last = *std::prev(next);
  if (next == keys.end() || !next->Easing) return last.Value;
  return Lerp(last.Value, next->Value, EaseValue(*next->Easing, (time - last.Time) / (next->Time - last.Time)));
}

Sprite Track::SpriteAt(float time) const {
  const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
  return Pictures[std::max<std::ptrdiff_t>(next - Keys.begin() - 1, 0)];
}

void ReadClips(const Json& json, bool loopByDefault, std::vector<KeyframeClip>& clips) {
  const ClipReader reader{json, loopByDefault, clips};
  for (const JsonMember& member : json.Members()) {
    std::erase_if(clips, [&](const KeyframeClip& clip) { return clip.Name == member.Key; });
    clips.push_back(reader.Read(member.Key));
  }
}

const KeyframeClip* FindClip(const std::vector<KeyframeClip>& clips, std::string_view name) {
  const auto clip = std::ranges::find(clips, name, &KeyframeClip::Name);
  return clip == clips.end() ? nullptr : &*clip;
}

Playhead::Passed Playhead::Advance(float seconds) {
  Passed passed;
  if (HasStopped()) return passed;
  const float length = clip_->Length;
  const float until = time_ + seconds;
  // From 1.5 in a looping clip of 2 seconds, a step of 1 collects events up to 2 here, then starts
  // over and collects those from 0 to 0.5. A step longer than several passes still reports one end
  // and skips the events of the passes between.
  if (seconds >= 0) CollectEvents(std::min(until, length), passed);
  passed.End = seconds >= 0 ? until >= length : until <= 0;

  if (!passed.End) {
    time_ = until;
  } else if (!loops_ || length <= 0) {
    time_ = std::max(std::min(until, length), 0.0f);
    stopped_ = true;
  } else if (seconds < 0) {
    // fmod keeps the sign: -0.5 in a clip of 2 seconds lands at 1.5.
    time_ = length + std::fmod(until, length);
  } else {
    time_ = 0;
    atBeginning_ = true;
    CollectEvents(std::fmod(until, length), passed);
  }
  return passed;
}

void Playhead::CollectEvents(float until, Passed& passed) {
  for (const KeyframeClip::Event& event : clip_->Events) {
    // An event right at the start counts only in a pass's first step; later the step before has
    // already reported what lies at time_.
    const bool isAhead = atBeginning_ ? event.Time >= time_ : event.Time > time_;
    if (isAhead && event.Time <= until) passed.Events.push_back(event.Name);
  }
  atBeginning_ = false;
  time_ = until;
}

}  // namespace lw
