#pragma once

#include <string>

#include "devtools/options_container.h"

namespace lw {

class ISuperManagerModel;

// The super managers: all hired, levelled or reset at once; one hired or set to a level; all taken from their places,
// or replaced by normal managers; the next hire rigged; the idle factors copied, the hiring discount set; the rentable
// one rented, and its rental ended soon.
class DebugOptionsSuperManagerContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsSuperManagerContainer();

 private:
  // The owned model of the id, or a new one hired at that level and confirmed at once.
  static ISuperManagerModel& GetOrUnlock(int superManagerId, int startingLevel);
  static void UnassignAllAndReplaceByNormalManagers();
  static std::string HiddenPassiveTable();
  static void RentSuperManager();
  static void ExpireRentalInFiveSeconds();
  void SetSuperManagerId(int id);

  int superManagerId_ = 0;
  std::string superManagerName_;
  int level_ = 0;
};

}  // namespace lw
