#pragma once

#include "engine/reactive/property.h"

// What the platform's prompts keep that others watch.

namespace lw {

// The stored answer to the rating prompt. Savegame level.
class IRateUsPersistence {
 public:
  virtual ~IRateUsPersistence() = default;

  virtual ReactiveProperty<bool> ClickedYes() const = 0;
  virtual ReactiveProperty<bool> ClickedNo() const = 0;
  virtual bool ShowedRatingPanel() const = 0;
  virtual void SetShowedRatingPanel() = 0;
};

}  // namespace lw
