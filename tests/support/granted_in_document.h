#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/json_apart.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/record.h"
#include "savegame/model/records.h"
#include "savegame/storage/savegame_json.h"

namespace lw {

// The store's granted transactions that the document of a savegame text lists, as a start keeps them: what gathering
// them without a document must give.
inline std::vector<std::string> GrantedInTheDocument(const std::string& text) {
  const std::optional<int> version = StoredSavegameVersion(text);
  const bool older = version && *version != Savegame::CurrentVersion;
  const JsonApart read = ReadJsonApart(text, SavegameFileShape(),
                                       older ? JsonApartBuilds::Everything : JsonApartBuilds::WhatTheShapeNames);
  std::vector<std::string> ids;
  const Json* granted = read.Value.FindPointer("/Data/Iaps/GrantedTransactionIds");
  if (!granted || !granted->IsArray()) return ids;
  for (const Json& id : granted->Elements()) {
    const bool fits = id.IsString() && !id.AsString().empty() &&
                      id.AsString().size() <= TextBoundOf<IapSavegame>("GrantedTransactionIds");
    if (fits) ids.push_back(id.AsString());
  }
  KeepNewest(ids, IapSavegame::MostGrantedTransactionIds);
  return ids;
}

}  // namespace lw
