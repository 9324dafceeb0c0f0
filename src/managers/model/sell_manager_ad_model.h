#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class BasicManagerModel;
class IAdModel;
class IBasicManagerPoolModel;

// Sells a manager for the whole price, once a video or the fallback ad has been watched.
class SellManagerAdModel final : public AbstractModel {
 public:
  LW_INJECT(SellManagerAdModel(IBasicManagerPoolModel& pool, IAdModel& ads)) : pool_(pool), ads_(ads) {}

  void SellWithVideo(BasicManagerModel& manager);
  void SellWithFallbackAd(BasicManagerModel& manager);

 private:
  IBasicManagerPoolModel& pool_;
  IAdModel& ads_;
};

}  // namespace lw
