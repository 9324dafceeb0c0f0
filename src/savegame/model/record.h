#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/fields.h"
#include "savegame/model/serializable_timestamp.h"

namespace lw {

// The bound of one field of a record: the most entries of a list, or the most bytes of a text (list_bounds.h).
struct FieldBound {
  std::string_view Field;
  size_t Most = 0;
};

// Records in a list are shared and never null: a model keeps its record while the list grows and shrinks.
template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

// Appends a new record made from the arguments, and returns it.
template <class Record, class... Arguments>
std::shared_ptr<Record> AddRecord(RecordList<Record>& list, Arguments&&... arguments) {
  return list.emplace_back(std::make_shared<Record>(std::forward<Arguments>(arguments)...));
}

// The first record whose `field` holds `value`, or null: FindRecord(savegame.Mines, &MineSavegame::MineNumber, 3).
template <class Record, class Field>
std::shared_ptr<Record> FindRecord(const RecordList<Record>& list, Field Record::*field,
                                   const std::type_identity_t<Field>& value) {
  for (const auto& record : list) {
    if ((*record).*field == value) return record;
  }
  return nullptr;
}

// Keeps the last `most` values of a list that grows at its end, and says how many older ones it left out.
template <class T>
size_t KeepNewest(std::vector<T>& values, size_t most) {
  if (values.size() <= most) return 0;
  const size_t past = values.size() - most;
  values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(past));
  return past;
}

}  // namespace lw
