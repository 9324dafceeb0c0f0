#include "ui/services/sq_hq_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/process_wide.h"
#include "engine/platform/platform.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

struct ChosenQuality {
  QualitySetting Setting = QualitySetting::Automatic;
};

long ShorterWindowSide() {
  const Screen& screen = Stage::Get().GetScreen();
  // The play area lies in the middle of the window.
  const Vec2 window = screen.ToWindow().Apply(screen.Area().Center()) * 2;
  return std::lround(std::min(window.X, window.Y));
}

}  // namespace

QualitySetting SqHqManager::Setting() {
  return ProcessWide<ChosenQuality>().Setting;
}

void SqHqManager::ForceQualitySetting(QualitySetting setting) {
  ProcessWide<ChosenQuality>().Setting = setting;
}

bool SqHqManager::ShouldUseHdAssets() {
  if (Setting() != QualitySetting::Automatic) return Setting() == QualitySetting::HD;
  // A desktop has the memory, and its small window would otherwise blur whatever is magnified.
  return Platform::Get().Kind == PlatformKind::Desktop || ShorterWindowSide() >= MinResolutionForHq();
}

int SqHqManager::MinResolutionForHq() {
  return Platform::Get().Kind == PlatformKind::Ios ? 640 : 720;
}

void SqHqManager::Tick() {
  Sprite::AllowHighDefinition(ShouldUseHdAssets());
}

}  // namespace lw
