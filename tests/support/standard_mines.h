#pragma once

#include <string>
#include <vector>

#include "domain/mine_identifier.h"

// The mines that the game's table holds, under the ids that savegames use, for what reads savegames without the
// tables: the savegame's tests and the savegame's fuzz target.
namespace lw {

// Thirty normal mines, the event mine, three island mines and four of the mainland.
class FakeMineIdentity final : public IMineIdentifierData {
 public:
  FakeMineIdentity() {
    for (int id = 1; id <= 30; ++id) mines_.push_back({id, MineType::Normal});
    mines_.push_back({1000, MineType::Event});
    for (const int id : {10001, 10002, 10003, 10805}) mines_.push_back({id, MineType::Mainland});
    for (const int id : {3001, 3002, 3003}) mines_.push_back({id, MineType::Impossible});
  }

  const std::vector<MineIdentity>& Mines() const override { return mines_; }
  std::string GetMineName(int) const override { return {}; }
  std::string GetLocalizedResourceName(MineResource) const override { return {}; }
  std::string GetLocalizedContinentName(ContinentType) const override { return {}; }
  std::string GetMineTypeLocalizedString(MineType) const override { return {}; }

 private:
  std::vector<MineIdentity> mines_;
};

}  // namespace lw
