#pragma once

#include <memory>

#include "engine/container/inject.h"

namespace lw {

class CorridorModel;
class IMilestoneTrackingService;
class IMineProgressionPersistence;
class ITierData;
struct CorridorSavegame;
struct MineSavegame;

class ICorridorFactory {
 public:
  virtual ~ICorridorFactory() = default;
  virtual CorridorModel& CreateCorridor(std::shared_ptr<CorridorSavegame> record) = 0;
};

// Adds the next shaft to the open mine and its savegame. Paying for it is up to the TierModel.
class CorridorUnlockService {
 public:
  LW_INJECT(CorridorUnlockService(MineSavegame& mine, ITierData& tiers, ICorridorFactory& factory,
                                  IMineProgressionPersistence& progression, IMilestoneTrackingService& milestones))
      : mine_(mine), tiers_(tiers), factory_(factory), progression_(progression), milestones_(milestones) {}

  // Throws, and changes nothing, when all shafts are built.
  CorridorModel& CreateCorridor(bool unlockedWithSuperCash);

 private:
  MineSavegame& mine_;
  const ITierData& tiers_;
  ICorridorFactory& factory_;
  IMineProgressionPersistence& progression_;
  IMilestoneTrackingService& milestones_;
};

}  // namespace lw
