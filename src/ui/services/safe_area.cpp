/*
 * Works out how much of the top and bottom of the screen the simulated phone would cover, and
 * insets a node by those heights when it starts. With the preference off, both heights are 0.
 */
#include "ui/services/safe_area.h"

#include "engine/scene/stage.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// The simulated phone, in its own pixels.
constexpr float SimulatedScreenHeight = 2436;
constexpr float SimulatedTopStrip = 132;
constexpr float SimulatedBottomStrip = 102;

float UnsafeStripHeight(float simulatedPixels) {
  if (!SafeAreaHelper::VerticalSafeAreaIsPresent()) return 0;
  // Keeps the strip's share of the height: on a screen 1218 high, the top strip is 1218 * 132 /
  // 2436 = 66.
  return Stage::Get().GetScreen().Size().Y * simulatedPixels / SimulatedScreenHeight;
}

}  // namespace

bool SafeAreaHelper::VerticalSafeAreaIsPresent() {
  return PlayerPrefsManager::Instance().SimulateIPhoneXSafeArea.Get();
}

float SafeAreaHelper::TopSafeAreaHeight() {
  return UnsafeStripHeight(SimulatedTopStrip);
}

float SafeAreaHelper::BottomSafeAreaHeight() {
  return UnsafeStripHeight(SimulatedBottomStrip);
}

void SafeAreaUIFixer::Start() {
  GetNode().FillParent({.Top = SafeAreaHelper::TopSafeAreaHeight(), .Bottom = SafeAreaHelper::BottomSafeAreaHeight()});
}

}  // namespace lw
