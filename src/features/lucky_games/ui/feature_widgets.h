#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "ui/hud/carousel_model.h"

namespace lw {

class IPurchaseInteractionTrackingService;
class LuckyWheelModelProvider;
class LuckyWheelPanelController;

// Which feature an entry of the carousel advertises.
LW_ENUM(FeatureWidgetType, LuckyDraw = 0, LuckyWheel = 1);

struct FeatureWidgetPayload : WidgetPayload {
  lw::FeatureWidgetType FeatureWidgetType = lw::FeatureWidgetType::LuckyWheel;
  int Id = 0;
};

// content/config/feature_widgets.json: the picture, priority and seconds on show of each feature's entry.
struct FeatureWidgetConfig {
  struct WidgetConfig {
    lw::FeatureWidgetType Type = lw::FeatureWidgetType::LuckyWheel;
    int Id = 0;
    int Priority = 0;
    int DisplayDuration = 10;
    std::string Image;
    LW_FIELDS(Type, Id, Priority, DisplayDuration, Image)
  };
  std::vector<WidgetConfig> Widgets;
  LW_FIELDS(Widgets)

  // The row of the feature and id; ContentError without one.
  const WidgetConfig& GetConfig(lw::FeatureWidgetType type, int id) const;
};

// The entry of a feature's id as its row of the configuration gives it, with its dot, its countdown and its tap.
std::shared_ptr<FeatureWidgetPayload> CreateWidgetPayload(const FeatureWidgetConfig& config, FeatureWidgetType type,
                                                          int id, ReadOnlyProperty<bool> notification,
                                                          ReadOnlyProperty<std::int64_t> remaining, Action onClick);

// The features' entries of the carousel, beside the offers': at most one per feature and id.
class FeatureWidgetPool {
 public:
  LW_INJECT(FeatureWidgetPool(WidgetPool& pool)) : pool_(pool) {}

  // The first entry of the feature with that id, or of the feature with any id; null without one.
  std::shared_ptr<const FeatureWidgetPayload> GetWidgetFor(FeatureWidgetType type, int id) const;
  std::shared_ptr<const FeatureWidgetPayload> GetWidgetFor(FeatureWidgetType type) const;
  void Add(std::shared_ptr<const FeatureWidgetPayload> payload);
  void Remove(const std::shared_ptr<const FeatureWidgetPayload>& payload);

 private:
  WidgetPool& pool_;
  std::vector<std::shared_ptr<const FeatureWidgetPayload>> entries_;
};

// The current wheel's entry, from the moment it is unlocked until it stops being current; a tap opens the wheel and
// begins the purchase funnel of the carousel.
class LuckyWheelWidgetModel {
 public:
  LW_INJECT(LuckyWheelWidgetModel(const FeatureWidgetConfig& config, FeatureWidgetPool& pool,
                                  LuckyWheelModelProvider& provider, LuckyWheelPanelController& panel,
                                  IPurchaseInteractionTrackingService& funnel, IDisposer& disposer));

 private:
  const FeatureWidgetConfig& config_;
  FeatureWidgetPool& pool_;
  LuckyWheelPanelController& panel_;
  IPurchaseInteractionTrackingService& funnel_;
};

}  // namespace lw
