/*
 * Reads rigs from JSON and derives what characters draw from. Named keeps each rig it has read,
 * and has Read build it; Read in turn asks Named for a base and changes a copy of that. Bones are
 * read before skins and clips, which refer to them by name, and the derived plans and dressings
 * come last. PlanOf and DressingOf find these by position, so they depend on the order in which
 * WorkOutDrawing adds them.
 */
#include "engine/animation/rig.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/core/disposable.h"
#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/json/json.h"

namespace lw {
namespace {

struct RigLibrary {
  std::map<std::string, Rig> Rigs;
  std::vector<std::string> BeingRead;
};

Vec2 ReadPair(const Json& json) {
  // A single number serves for both: 2 gives {2, 2}, while [3, 4] gives {3, 4}.
  const auto number = [&](std::size_t i) {
    return static_cast<float>((json.IsArray() ? json.At(i) : json).AsDouble());
  };
  return {number(0), number(1)};
}

int RequireBone(const Rig& rig, const std::string& name, int line) {
  const int index = rig.BoneIndex(name);
  if (index < 0) throw JsonError("there is no bone \"" + name + "\"", line);
  return index;
}

void ReadBone(const Json& json, Rig& rig) {
  const std::string& name = json.At("name").AsString();
  // A name already in the rig, from its base or an earlier entry, changes that bone in the given
  // keys alone; a new name adds a bone at the end.
  if (rig.BoneIndex(name) < 0) rig.Bones.push_back({.Name = name});
  const int index = rig.BoneIndex(name);
  Bone& bone = rig.Bones[index];
  for (const auto& [key, value] : json.Members()) {
    if (key == "parent")
      bone.Parent = RequireBone(rig, value.AsString(), value.Line());
    else if (key == "offset")
      bone.Rest.Offset = ReadPair(value);
    else if (key == "rotation")
      bone.Rest.Rotation = static_cast<float>(value.AsDouble());
    else if (key == "scale")
      bone.Rest.Scale = ReadPair(value);
    else if (key == "alpha")
      bone.Rest.Alpha = static_cast<float>(value.AsDouble());
    else if (key == "visible")
      bone.Rest.Visible = value.AsBool();
    else if (key == "sprite")
      bone.Picture = Sprite::Named(value.AsString());
    else if (key == "size")
      bone.Size = ReadPair(value);
    else if (key == "pivot")
      bone.Pivot = ReadPair(value);
    else if (key == "order")
      bone.Order = value.AsInt();
    else if (key != "name")
      throw JsonError("a bone has no \"" + key + "\"", value.Line());
  }
  // The bone was listed before its parent was looked up, so one that names itself finds its own
  // index and fails here. PosePlan relies on this order to pose parents first.
  if (bone.Parent >= index) throw JsonError("a bone's parent must come before it", json.Line());
}

void ReadSkins(const Json& json, Rig& rig) {
  for (const auto& [name, sprites] : json.Members()) {
    Rig::Skin& skin = rig.Skins[name];
    for (const auto& [bone, sprite] : sprites.Members()) {
      skin.Set(RequireBone(rig, bone, sprite.Line()), Sprite::Named(sprite.AsString()));
    }
  }
}

Dressing DressIn(const Rig& rig, const Rig::Skin* skin) {
  Dressing dressing;
  for (std::size_t i = 0; i < rig.Bones.size(); ++i) {
    const Sprite* replacement = skin ? skin->Find(static_cast<int>(i)) : nullptr;
    const Sprite picture = replacement ? *replacement : rig.Bones[i].Picture;
    dressing.Pictures.push_back(picture);
    dressing.Rects.push_back(rig.Bones[i].RectOf(picture));
  }
  return dressing;
}

void WorkOutDrawing(Rig& rig) {
  // A rig with a base starts out with copies of the base's plans, which would shift the positions
  // that PlanOf counts on.
  rig.Plans.clear();
  for (const KeyframeClip& clip : rig.Clips) rig.Plans.emplace_back(rig, &clip);
  rig.Plans.emplace_back(rig, nullptr);
  rig.Dressings = {DressIn(rig, nullptr)};
  for (const auto& [name, skin] : rig.Skins) rig.Dressings.push_back(DressIn(rig, &skin));
}

}  // namespace

Rect Bone::RectOf(Sprite sprite) const {
  // A size of 100 by 50 with a pivot of (0.5, 0) gives a rectangle from (-50, 0) to (50, 50).
  const Vec2 size = Size.value_or(sprite.Size());
  const Vec2 min = -size * Pivot.value_or(sprite.Pivot());
  return {min, min + size};
}

const Rig& Rig::Named(const std::string& name) {
  RigLibrary& library = ProcessWide<RigLibrary>();
  if (library.Rigs.contains(name)) return library.Rigs.at(name);

  const std::string file = "animations/rigs/" + name + ".json";
  if (std::ranges::count(library.BeingRead, name) > 0) throw ContentError(file, 0, "the rig is based on itself");
  library.BeingRead.push_back(name);
  CompositeDisposable reading;
  // Runs when `reading` goes, also if the reading throws. A base is finished before the rig that
  // needs it, so the last name is the right one to drop.
  reading.OnDisposal([&library] { library.BeingRead.pop_back(); });
  ReadJsonContent(file, [&](const Json& json) { library.Rigs.emplace(name, Read(json)); });
  return library.Rigs.at(name);
}

Rig Rig::Read(const Json& json) {
  Rig rig = json.Has("base") ? Named(json.At("base").AsString()) : Rig();
  if (const Json* bones = json.Find("bones")) {
    for (const Json& bone : bones->Elements()) ReadBone(bone, rig);
  }
  if (const Json* skins = json.Find("skins")) ReadSkins(*skins, rig);
  if (const Json* clips = json.Find("clips")) ReadClips(*clips, true, rig.Clips);

  // Inherited clips are included. This must come before WorkOutDrawing, since the plans find bones
  // by TargetIndex.
  for (KeyframeClip& clip : rig.Clips) {
    for (Track& track : clip.Tracks) track.TargetIndex = RequireBone(rig, track.Target, track.Line);
  }
  rig.DrawOrder.resize(rig.Bones.size());
  std::iota(rig.DrawOrder.begin(), rig.DrawOrder.end(), 0);
  // Stable, so that bones of equal order are drawn as listed: orders 0, 5, 0 give bones 0, 2, 1.
  std::ranges::stable_sort(rig.DrawOrder, {}, [&rig](int index) { return rig.Bones[index].Order; });
  WorkOutDrawing(rig);
  return rig;
}

int Rig::BoneIndex(std::string_view name) const {
  const auto bone = std::ranges::find(Bones, name, &Bone::Name);
  return bone == Bones.end() ? -1 : static_cast<int>(bone - Bones.begin());
}

const PosePlan& Rig::PlanOf(const KeyframeClip* clip) const {
  // The clip must be an element of this rig's Clips, as its distance from the first is its plan's
  // index.
  return Plans[clip ? static_cast<std::size_t>(clip - Clips.data()) : Clips.size()];
}

const Dressing* Rig::DressingOf(const std::string& skin) const {
  // Position 0 is the dressing of no skin, so the first skin's is at 1.
  std::size_t index = 1;
  for (const auto& [name, sprites] : Skins) {
    if (name == skin) return &Dressings[index];
    ++index;
  }
  return skin.empty() ? &Dressings.front() : nullptr;
}

}  // namespace lw
