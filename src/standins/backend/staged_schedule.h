#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "engine/json/json.h"

namespace lw {

class JsonFiller;

// Tells of a value of a stand-in's file that does not read, by its path ("Social/Friends") and why.
using UnreadValue = Callback<void(const std::string& path, const std::string& why)>;

// Leaves out each value of `value` that did not read (see UnreadableMark), telling of it by its path under `path`.
void LeaveOutUnread(Json& value, const std::string& path, const UnreadValue& unread);

// Leaves out the innermost object that `openPath` (see JsonApart::OpenPath) leads to within `value`, since it lacks
// what came after the cut; `value` itself stays, and lists keep the entries that came before the cut.
void LeaveOutCutRecord(Json& value, const std::vector<std::string>& openPath);

// A staged schedule, {part: value}, read without building all of it: a staged crowd of friends makes one tens of
// megabytes, of which no answer can carry more than a few. Each part is built as it is read but for the lists among an
// object part's members, which are kept as their entries' texts: an entry is parsed when it is first asked for, and no
// list is read past the first entry whose compact text, with those before it, passes `listBytes`. Whatever sends
// every entry of such a list sends more than that all the same. A value that does not read costs itself: `unread`
// hears of it as it is read, by its path; of a list's entries, of the first that does not read, when it is reached.
//
//   StagedSchedule schedule;
//   ObjectAtTop top([&] { return schedule.Filler(text, 1 << 20, unread); });
//   const JsonApart read = ReadJsonApartInto(text, JsonShape::Whole(), top);
class StagedSchedule {
 public:
  using Unread = UnreadValue;

  // What fills the schedule from the events of the reader (see ReadJsonApartInto) of `text`, the whole text that the
  // reader reads, which the lists' entries are kept from. It replaces what the schedule held.
  std::unique_ptr<JsonFiller> Filler(std::string_view text, std::size_t listBytes, Unread unread);
  // Leaves out what a cut went into, as the path from the schedule's object to the innermost list or object left open
  // leads to it: the part or member that is an object, or the entry; a cut between the parts leaves the whole out.
  void LeaveOutCut(const std::vector<std::string>& openPath);

  bool Has(std::string_view part) const;
  // The part, its lists read as far as they go; null when it is not staged.
  const Json* Part(std::string_view part) const;
  // A member of an object part; a list among them is read as far as it goes, and no other.
  const Json* Member(std::string_view part, std::string_view member) const;
  // The first `most` entries of a list among the part's members, reading none after them; empty when there is none.
  Json Entries(std::string_view part, std::string_view list, std::size_t most) const;
  // Every part, each read as far as it goes.
  Json All() const;

 private:
  class PartsFiller;
  class MembersFiller;
  class EntriesFiller;

  class List {
   public:
    List(std::string path, std::size_t listBytes, Unread unread)
        : path_(std::move(path)), listBytes_(listBytes), unread_(std::move(unread)) {}
    // The next entry, by its text; or one that did not read, and why.
    void Add(std::string_view text);
    void AddUnread(std::string why);
    // The entry added last did not read after all.
    void UnreadLast(std::string why);
    std::size_t Size() const { return entries_.size(); }
    // The entries read so far, which are at least `count` unless the list or its bound ends before.
    const Json& ReadTo(std::size_t count) const;

   private:
    std::string path_;
    // The entries' texts one after the other, and where each lies in it; an empty one did not read, for the reason
    // kept with its index.
    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> entries_;
    std::vector<std::pair<std::size_t, std::string>> unreadEntries_;
    std::size_t listBytes_;
    Unread unread_;
    mutable Json read_ = Json::Array();
    // The entries passed so far, and the bytes that they count against the bound.
    mutable std::size_t next_ = 0;
    mutable std::size_t spent_ = 0;
    mutable bool toldUnread_ = false;
  };

  // An object part holds its lists in `Lists`, and null in their places among the other members.
  struct Held {
    std::string Name;
    Json Plain;
    std::vector<std::pair<std::string, List>> Lists;
    mutable std::optional<Json> Whole;
  };

  const Held* Find(std::string_view part) const;

  std::vector<Held> parts_;
};

// A schedule that is a file of its own, read straight into it: each kind of damage says one line to `tell` (see
// ReadFileApart), and a text whose top is no object throws.
StagedSchedule ReadStagedSchedule(std::string_view text, std::size_t listBytes, StagedSchedule::Unread unread,
                                  std::string_view what, const Callback<void(const std::string&)>& tell);

}  // namespace lw
