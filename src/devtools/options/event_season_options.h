#pragma once

#include "devtools/options_container.h"
#include "engine/container/inject.h"

namespace lw {

class ILogger;

// Stages one event season without the backend: its id and the seconds from now to its announcement, start, end and
// automatic collection, handed to the season backend as if the server had listed it. Also reads and sets the latest
// season's experience.
class DebugOptionsEventSeasonsContainer final : public AbstractDebugOptionsContainer {
 public:
  // The season is first the highest that names an avatar of its own, once the game scene is there.
  LW_INJECT(DebugOptionsEventSeasonsContainer(ILogger& logger, IDisposer& disposer));

  static constexpr int OneDay = 86400;

 private:
  void SendEventSeasonInfo();
  void BeforeSeasonStart();
  void BeforeSeasonEnd();
  int ReadExperiencePoints();
  void WriteExperiencePoints(int points);

  ILogger& logger_;
  int seasonId_ = 1;
  int announcedIn_ = 0;
  int startsIn_ = 0;
  int endsIn_ = 0;
  int autoCollectIn_ = 0;
  int experiencePoints_ = 0;
};

}  // namespace lw
