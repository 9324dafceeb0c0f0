#include "savegame/migrations/steps.h"

namespace lw::migration {

std::span<const Step> Steps164To188() {
  // clang-format off
  static constexpr Step Steps[] = {
    // The store's transactions that were granted; those of older versions were all finished.
    {164, [](Node data) {
      if (data.Exists("Iaps")) data["Iaps"].Add("GrantedTransactionIds", Json::Array());
    }},
    // The badge order moves into the event mines' own record.
    {165, [](Node data) {
      Json order = data.Exists("BadgeOrder") ? data.Take("BadgeOrder") : Json::Array();
      data.Add("EventMines", Json::Object({{"BadgeOrder", std::move(order)}}));
    }},
  };
  // clang-format on
  return Steps;
}

}  // namespace lw::migration
