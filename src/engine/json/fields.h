#pragma once

// Names the stored fields of a record, once, for both reading and writing (see mapping.h). A field is stored under its
// own name, in the order given, unless `Keyed` gives it another key. This header costs nothing to include.
//
//   struct Delivery {
//     int Id = 0;
//     std::vector<int> Items;
//     LW_FIELDS(Id, Keyed("_items", Items))
//   };
#define LW_FIELDS(...)                                   \
  static constexpr const char* FieldList = #__VA_ARGS__; \
  template <class Visitor>                               \
  void VisitFields(Visitor&& visitor) {                  \
    visitor(__VA_ARGS__);                                \
  }                                                      \
  template <class Visitor>                               \
  void VisitFields(Visitor&& visitor) const {            \
    visitor(__VA_ARGS__);                                \
  }

namespace lw {

// The key, a plain literal without escapes, is taken from the text of the field list.
template <class T>
T& Keyed(const char* /*key*/, T& field) {
  return field;
}

}  // namespace lw
