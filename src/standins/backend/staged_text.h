#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "engine/json/json.h"

namespace lw {

// Reads the stand-in server's own files without building all of them: a staged crowd of friends makes one tens of
// megabytes, of which no answer can carry more than a few. The text is walked once for its shape (every text closed,
// every bracket matched, nothing after the end), which a file cut short fails with a JsonError, and only what is read
// is parsed.
//
//   StagedText text(fileText);
//   text.Members([&](const std::string& key) { key == "State" ? state = Json::Parse(text.Value()) : text.Value(); });
//   text.End();
class StagedText {
 public:
  explicit StagedText(std::string_view text) : text_(text) {}

  // The first character of the value that comes next: '{', '[', '"', or that of a plain value; '\0' at the end.
  char Kind();
  // Where the next value begins, or the last ended.
  std::size_t Position() const { return at_; }
  std::string_view Between(std::size_t begin, std::size_t end) const { return text_.substr(begin, end - begin); }

  // Passes over the next value, and gives its text as it stands.
  std::string_view Value();
  // Takes the object that comes next: `member` gets each key in turn and must take its value. A key given twice is
  // given twice.
  void Members(const Callback<void(const std::string&)>& member);
  // Takes the array that comes next: `element` must take each value in turn.
  void Elements(const Callback<void()>& element);
  // Fails unless nothing but space follows.
  void End();

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  char Next() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipSpace();
  void Take(char c);
  bool TakeIf(char c);
  void SkipText();
  void SkipContainer();

  std::string_view text_;
  std::size_t at_ = 0;
};

// Tells of a value of a stand-in's file that does not read, by its path ("Social/Friends") and why.
using UnreadValue = Callback<void(const std::string& path, const std::string& why)>;

// Leaves out each value of `value` that did not read (see UnreadableMark), telling of it by its path under `path`.
void LeaveOutUnread(Json& value, const std::string& path, const UnreadValue& unread);

// A value of a stand-in's own file, read apart (see ReadJsonApart): each value of it that does not read is left out,
// with a call of `unread` each, its path rooted at `path`. None when nothing of it reads, or the text is cut short.
// `enclosing` counts the containers around the value in its file, which nests no deeper than a document may.
std::optional<Json> ReadStandInValueApart(std::string_view text, const std::string& path, const UnreadValue& unread,
                                          int enclosing = 0);

// The staged schedule that comes next, {part: value}, read as far as it is asked for. Each part is parsed whole but for
// the lists among an object part's members, which are kept as their entries' texts: an entry is parsed when it is first
// asked for, and no list is read past the first entry whose compact text, with those before it, passes `listBytes`.
// Whatever sends every entry of such a list sends more than that all the same; the entries after it are only walked
// for their shape. A part that is no object is read whole at once. An entry that is no JSON is left out when it is
// reached, and `unread` hears of the first of each list, with the list's path ("Social/Friends") and why.
class StagedSchedule {
 public:
  using Unread = UnreadValue;

  StagedSchedule() = default;
  StagedSchedule(StagedText& text, std::size_t listBytes, Unread unread);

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
  class List {
   public:
    // `entries` lie within `text`, the list's own.
    List(std::string path, std::string_view text, const std::vector<std::string_view>& entries, std::size_t listBytes,
         Unread unread);
    // The entries read so far, which are at least `count` unless the list or its bound ends before.
    const Json& ReadTo(std::size_t count) const;

   private:
    std::string path_;
    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> entries_;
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
  static Held ReadPart(StagedText& text, std::string name, std::size_t listBytes, const Unread& unread);

  std::vector<Held> parts_;
};

}  // namespace lw
