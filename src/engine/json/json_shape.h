#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/read_apart.h"

// What a reader will look at of a text, so that a parse builds only that (Json::Parse with a shape): the members that
// a record names, each list up to the bound that its reader keeps, and raw JSON whole, unless its record names what
// reads it later (RawMember). What no reader looks at costs no memory: an unknown member is skipped without building
// it, and a list past its bound is counted, not built. So a text of any content costs a few times its bytes at most.
//
//   const JsonShape& shape = ShapeOf<FriendsDto>(FriendsDto::MaxEntriesApart);
namespace lw {

class JsonShape {
 public:
  enum class Kind : uint8_t {
    Whole,   // everything, as raw JSON keeps it
    Plain,   // a number, text or flag: a list or object there is built empty, since it only fails to read
    List,    // entries of one shape, up to a bound: the first so many, or the last (KeepsLast)
    Map,     // members of any key, of one shape
    Record,  // the members named, each of its own shape
  };

  static const JsonShape& Whole();
  // Everything, as Whole, but of each object only the members of these names, at any depth: for a document that is
  // changed as a whole before its records read it, of which only what those changes and the records name matters.
  static std::unique_ptr<JsonShape> WholeOfMembers(std::vector<std::string_view> names);
  // Every name that a record or its members' records have, however deep, once each and sorted.
  std::vector<std::string_view> MemberNames() const;

  Kind GetKind() const { return kind_; }
  // The shape of a member of a record or map, or null for one that no reader looks at.
  const JsonShape* Member(std::string_view key) const;
  // The shape of a list's entries, how many of them are built, and whether those are the last rather than the first.
  const JsonShape& Entry() const { return *entry_; }
  size_t MaxEntries() const { return maxEntries_; }
  bool KeepsLast() const { return keepsLast_; }

  static std::unique_ptr<JsonShape> Plain() { return std::make_unique<JsonShape>(Kind::Plain); }
  static std::unique_ptr<JsonShape> List(std::unique_ptr<JsonShape> entry, size_t maxEntries);
  // The same list, of which the last entries are built; any other shape as it is.
  static std::unique_ptr<JsonShape> KeepingLast(std::unique_ptr<JsonShape> list);
  static std::unique_ptr<JsonShape> Map(std::unique_ptr<JsonShape> entry);
  static std::unique_ptr<JsonShape> Record(
      std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members);
  // A record of sections, as a file's top: no key within it is one of its members' names, so a key that is one begins
  // the next section wherever it stands, and reading takes up again there after damage.
  static std::unique_ptr<JsonShape> Sections(
      std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members);
  // Whether the key begins one of the sections that this shape is of.
  bool IsSection(std::string_view key) const { return isSections_ && Member(key); }
  // A record whose members' shapes live elsewhere, as long as it does.
  static std::unique_ptr<JsonShape> RecordOf(std::vector<std::pair<std::string_view, const JsonShape*>> members);

  explicit JsonShape(Kind kind) : kind_(kind) {}

 private:
  Kind kind_;
  size_t maxEntries_ = SIZE_MAX;
  bool isSections_ = false;
  bool keepsLast_ = false;
  std::unique_ptr<JsonShape> entry_;
  std::vector<std::pair<std::string_view, const JsonShape*>> members_;
  std::vector<std::unique_ptr<JsonShape>> owned_;
  // Of a Whole that builds only some members, their names, sorted.
  bool named_ = false;
  std::vector<std::string_view> names_;

  void AddMemberNames(std::vector<std::string_view>& names) const;
};

// A member that a record keeps as raw JSON, to be read later as another record: the parse builds only what that reading
// looks at. The record names each beside its fields:
//   static constexpr RawMember RawMembers[] = {{"Event", ReadLaterAs<EventDto>}};
struct RawMember {
  std::string_view Field;
  std::unique_ptr<JsonShape> (*Shape)();
};

// The shape of reading a T whole (FromJson, then CutToBounds): the lists that its records bound, and every other whole.
template <class T>
std::unique_ptr<JsonShape> ReadLaterAs();

// How a reader bounds the lists of its records: how many entries of a record's list it keeps, and whether they are the
// last ones. A reader of answers keeps the bounds that its records name (ListBounds), and their first entries.
struct ReaderBounds {
  template <class Record>
  static constexpr size_t Of(std::string_view field, size_t otherwise) {
    return detail::BoundOf<Record>(field, otherwise);
  }
  template <class Record>
  static constexpr bool KeepsLast(std::string_view) {
    return false;
  }
};

namespace detail {

// For the readers that build a list of which the shape keeps the last entries: before another entry is placed, the
// oldest go once there are a quarter more than are kept, so that the list costs memory 1.25 times its bound at most
// and time linear in its length; at its end the list keeps its last `count`.
void MakeRoomForLast(std::vector<std::unique_ptr<JsonMember>>& entries, const JsonShape& list);
void KeepLast(std::vector<std::unique_ptr<JsonMember>>& entries, size_t count);
// Of two members with one key, the later value holds, in the place of the first. Done once per object, by hash:
// looking each key up as it arrives would take quadratic time on a hostile text.
void MergeRepeatedKeys(std::vector<std::unique_ptr<JsonMember>>& members);
// "left out the 12 oldest entries, before the last 100"
std::string LeftOutBefore(size_t count, size_t bound);

template <class T, class Bounds = ReaderBounds>
std::unique_ptr<JsonShape> MakeShape(size_t defaultBound);

// The shape that the record T names for its raw member, or null for one read as a whole.
template <class T>
std::unique_ptr<JsonShape> RawShapeOf(std::string_view field) {
  if constexpr (requires { T::RawMembers; }) {
    for (const RawMember& member : T::RawMembers)
      if (member.Field == field) return member.Shape();
  }
  return nullptr;
}

template <class T, class Bounds>
std::unique_ptr<JsonShape> MakeRecordShape(size_t defaultBound) {
  std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members;
  T record{};
  record.VisitFields([&, key = KeysOf<T>()]<class... Field>(Field&...) mutable {
    [[maybe_unused]] const auto addOne = [&]<class F>(std::string_view name, F*) {
      if constexpr (std::same_as<F, Json>) {
        std::unique_ptr<JsonShape> raw = RawShapeOf<T>(name);
        members.emplace_back(name, raw ? std::move(raw) : MakeShape<F, Bounds>(defaultBound));
      } else if constexpr (IsVector<F>::value || IsOptional<F>::value) {
        // A list that its record names keeps its bound; any other the bound that its reader gives it.
        std::unique_ptr<JsonShape> shape = MakeShape<F, Bounds>(Bounds::template Of<T>(name, defaultBound));
        if (Bounds::template KeepsLast<T>(name)) shape = JsonShape::KeepingLast(std::move(shape));
        members.emplace_back(name, std::move(shape));
      } else {
        members.emplace_back(name, MakeShape<F, Bounds>(defaultBound));
      }
    };
    (addOne(*key++, static_cast<Field*>(nullptr)), ...);
  });
  return JsonShape::Record(std::move(members));
}

// `bound` is that of the list that T may be; the entries of a list keep their own records' bounds alone, as CutToBounds
// and ReadApart read them.
template <class T, class Bounds>
std::unique_ptr<JsonShape> MakeShape(size_t bound) {
  if constexpr (IsOptional<T>::value || IsShared<T>::value) {
    return MakeShape<std::remove_cvref_t<decltype(*std::declval<T&>())>, Bounds>(bound);
  } else if constexpr (requires { typename T::ReadsAs; }) {
    // A wrapper that reads as the value it holds, as an answer's value that may be left out.
    return MakeShape<typename T::ReadsAs, Bounds>(bound);
  } else if constexpr (IsVector<T>::value) {
    return JsonShape::List(MakeShape<typename T::value_type, Bounds>(SIZE_MAX), bound);
  } else if constexpr (JsonRecord<T>) {
    return MakeRecordShape<T, Bounds>(bound);
  } else if constexpr (JsonMap<T>) {
    return JsonShape::Map(MakeShape<typename T::mapped_type, Bounds>(SIZE_MAX));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
                       std::same_as<T, DateTime>) {
    return JsonShape::Plain();
  } else {
    return std::make_unique<JsonShape>(JsonShape::Kind::Whole);
  }
}

}  // namespace detail

template <class T>
std::unique_ptr<JsonShape> ReadLaterAs() {
  return detail::MakeShape<T>(SIZE_MAX);
}

// The shape of what reads a T, for its lists that no record names a bound for keeping `defaultBound` (as ReadApart's
// MaxEntries, or SIZE_MAX for a value read whole). Made once for each.
template <class T, size_t DefaultBound = SIZE_MAX, class Bounds = ReaderBounds>
const JsonShape& ShapeOf() {
  static const std::unique_ptr<JsonShape> shape = detail::MakeShape<T, Bounds>(DefaultBound);
  return *shape;
}

}  // namespace lw
