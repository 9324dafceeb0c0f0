/*
 * Decides which parts of a JSON document get built, as a tree of shapes that the parser walks
 * alongside the text. At each key the parser asks the open object's shape for the member's shape,
 * and null means that nothing of that value is built through this shape. The helpers at the end
 * work on the children of a container still open: they trim a list to its last entries and fold
 * repeated keys together.
 */
#include "engine/json/json_shape.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace lw {

const JsonShape& JsonShape::Whole() {
  static const JsonShape whole(Kind::Whole);
  return whole;
}

namespace {

void SortOnce(std::vector<std::string_view>& names) {
  std::ranges::sort(names);
  const auto repeated = std::ranges::unique(names);
  names.erase(repeated.begin(), repeated.end());
}

}  // namespace

// The names are views, so their text must outlive the shape. They are sorted because Member finds
// them by binary search.
std::unique_ptr<JsonShape> JsonShape::WholeOfMembers(std::vector<std::string_view> names) {
  auto shape = std::make_unique<JsonShape>(Kind::Whole);
  SortOnce(names);
  shape->named_ = true;
  shape->names_ = std::move(names);
  return shape;
}

std::vector<std::string_view> JsonShape::MemberNames() const {
  std::vector<std::string_view> names;
  AddMemberNames(names);
  SortOnce(names);
  return names;
}

void JsonShape::AddMemberNames(std::vector<std::string_view>& names) const {
  if (entry_) entry_->AddMemberNames(names);
  for (const auto& [name, shape] : members_) {
    names.push_back(name);
    shape->AddMemberNames(names);
  }
}

const JsonShape* JsonShape::Member(std::string_view key) const {
  switch (kind_) {
    // Returning this shape itself applies the same names again to objects at every depth below.
    case Kind::Whole: return !named_ || std::ranges::binary_search(names_, key) ? this : nullptr;
    case Kind::Map: return entry_.get();
    case Kind::Record:
      for (const auto& [name, shape] : members_) {
        if (name == key) return shape;
      }
      return nullptr;
    default: return nullptr;
  }
}

std::unique_ptr<JsonShape> JsonShape::List(std::unique_ptr<JsonShape> entry, size_t maxEntries) {
  auto shape = std::make_unique<JsonShape>(Kind::List);
  shape->entry_ = std::move(entry);
  shape->maxEntries_ = maxEntries;
  return shape;
}

std::unique_ptr<JsonShape> JsonShape::KeepingLast(std::unique_ptr<JsonShape> list) {
  if (list->kind_ == Kind::List) list->keepsLast_ = true;
  return list;
}

std::unique_ptr<JsonShape> JsonShape::Map(std::unique_ptr<JsonShape> entry) {
  auto shape = std::make_unique<JsonShape>(Kind::Map);
  shape->entry_ = std::move(entry);
  return shape;
}

std::unique_ptr<JsonShape> JsonShape::Record(
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members) {
  auto shape = std::make_unique<JsonShape>(Kind::Record);
  for (auto& [name, member] : members) {
    // The raw pointer is taken before the move; owned_ then keeps the shape alive at the same
    // address.
    shape->members_.emplace_back(name, member.get());
    shape->owned_.push_back(std::move(member));
  }
  return shape;
}

std::unique_ptr<JsonShape> JsonShape::Sections(
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members) {
  std::unique_ptr<JsonShape> shape = Record(std::move(members));
  shape->isSections_ = true;
  return shape;
}

// Only borrows its members: owned_ stays empty, so the caller must keep them alive.
std::unique_ptr<JsonShape> JsonShape::RecordOf(std::vector<std::pair<std::string_view, const JsonShape*>> members) {
  auto shape = std::make_unique<JsonShape>(Kind::Record);
  shape->members_ = std::move(members);
  return shape;
}

void detail::MakeRoomForLast(std::vector<std::unique_ptr<JsonMember>>& entries, const JsonShape& list) {
  if (list.GetKind() != JsonShape::Kind::List || !list.KeepsLast()) return;
  const size_t kept = list.MaxEntries();
  // Letting a quarter more pile up spreads the cost of shifting entries: with 100 kept, 125 are
  // cut back to 100 before the next is added. The surplus left at the end goes when the list
  // closes.
  if (entries.size() >= kept + std::max<size_t>(1, kept / 4)) KeepLast(entries, kept);
}

void detail::KeepLast(std::vector<std::unique_ptr<JsonMember>>& entries, size_t count) {
  if (entries.size() <= count) return;
  entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(count));
}

// The last value wins but takes the first one's place: a:1, b:2, a:3 becomes a:3, b:2.
void detail::MergeRepeatedKeys(std::vector<std::unique_ptr<JsonMember>>& members) {
  if (members.size() < 2) return;
  std::unordered_map<std::string_view, Json*> firstOfKey(members.size());
  for (auto& member : members) {
    const auto [first, isNew] = firstOfKey.emplace(member->Key, &member->Value);
    if (isNew) continue;
    *first->second = std::move(member->Value);
    // The map's views point only into first members, so freeing a repeat leaves them valid.
    member.reset();
  }
  std::erase(members, nullptr);
}

std::string detail::LeftOutBefore(size_t count, size_t bound) {
  return fmt::format("left out the {} oldest entries, before the last {}", count, bound);
}

}  // namespace lw
