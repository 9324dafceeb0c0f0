#include "ui/audio/ambience.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/scene/camera.h"
#include "engine/scene/stage.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

// The multiplicators are decibels for each step of height.
constexpr float AtmoHeightStep = 96;
constexpr float AtmoBirdsMultiplicator = 0.5f;
constexpr float AtmoCaveMultiplicator = 1.5f;
constexpr float AtmoCaveAtSurface = -30;

void StartSilentLoop(AudioSource& source, const std::string& clip) {
  source.SetClip(clip);
  source.SetLooping(true);
  source.SetVolume(0);
  source.Play();
}

float GainOfDecibels(float decibels) {
  return std::pow(10.0f, decibels / 20);
}

}  // namespace

Ambience::Ambience(IDisposer& disposer) : birds_(SoundService::SfxGroup), cave_(SoundService::SfxGroup) {
  StartSilentLoop(birds_, "ambience/birds");
  StartSilentLoop(cave_, "ambience/cave");
  // A hook of its own, which the frame calls without passing through a stream.
  FrameLoop::Add(disposer, FramePhase::LateUpdate, [this] { FollowCamera(); });
}

void Ambience::Dispose() {
  birds_.Stop();
  cave_.Stop();
}

float Ambience::BirdsVolume(float rise) {
  return std::min(0.0f, rise / AtmoHeightStep * AtmoBirdsMultiplicator);
}

float Ambience::CaveVolume(float rise) {
  return std::min(0.0f, AtmoCaveAtSurface - rise / AtmoHeightStep * AtmoCaveMultiplicator);
}

void Ambience::FollowCamera() {
  const Camera* camera = Stage::Get().CameraOf(World::Main);
  if (!camera) {
    heightHeard_.reset();
    birds_.SetVolume(0);
    cave_.SetVolume(0);
    return;
  }
  const float height = camera->GetNode().WorldPosition().Y;
  // Most frames the camera stands still, and the volumes would come out the same.
  if (std::exchange(heightHeard_, height) == height) return;
  if (!cameraPositionYOffset_) cameraPositionYOffset_ = height;
  birds_.SetVolume(GainOfDecibels(BirdsVolume(height - *cameraPositionYOffset_)));
  cave_.SetVolume(GainOfDecibels(CaveVolume(height - *cameraPositionYOffset_)));
}

}  // namespace lw
