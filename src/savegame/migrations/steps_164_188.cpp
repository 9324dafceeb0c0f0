#include "savegame/migrations/steps.h"

namespace lw::migration {

std::span<const Step> Steps164To188() {
  // clang-format off
  static constexpr Step Steps[] = {
    // The store's transactions that were granted; those of older versions were all finished.
    {164, [](Node data) {
      if (data.Exists("Iaps")) data["Iaps"].Add("GrantedTransactionIds", Json::Array());
    }},
    // The skill building's flag and the revealed trees move from the root into a record of their own.
    {165, [](Node data) {
      Json tree = Json::Object();
      tree.Set("SkillBuildingBought", data.Exists("SkillBuildingBought") ? data.Take("SkillBuildingBought") : Json(false));
      tree.Set("SkillBranchesUnlocked",
               data.Exists("SkillBranchesUnlocked") ? data.Take("SkillBranchesUnlocked") : Json::Array());
      data.SetOrAdd("SkillTree", std::move(tree));
    }},
    // The badge order moves into the event mines' own record (a file that already has the record keeps it).
    {166, [](Node data) {
      Json order = data.Exists("BadgeOrder") ? data.Take("BadgeOrder") : Json::Array();
      if (!data.Exists("EventMines")) data.Add("EventMines", Json::Object({{"BadgeOrder", std::move(order)}}));
    }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
