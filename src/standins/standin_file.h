#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/callback.h"
#include "engine/json/json_apart.h"
#include "standins/damaged_files.h"

namespace lw {

class ILogger;
class JsonFiller;
class JsonShape;

// A file that a stand-in keeps in the data folder, as a server keeps its store, and the one rule for changing it: a
// change stands only once it is written. The stand-in makes the change to what it holds, writes it whole, and on a
// failed write (a full disk) holds what it held before, as the file still does, and answers the change as failed. So
// no caller hears "done" of what the next start would not find; the caller's own rule tries again later.
//
//   if (!file_.Change(ledger_, [&](StoreLedger& ledger) { ledger.Codes.push_back(code); }, &ToJsonText<StoreLedger>))
//     return Refuse();
class StandInFile {
 public:
  // `name` in the data folder; `what` says what it holds in log lines ("The stand-in coupon ledger").
  StandInFile(std::string name, std::string what, ILogger& logger)
      : name_(std::move(name)), what_(std::move(what)), logger_(logger) {}

  std::string Path() const;

  // The file's text for `read`, when there is one; a damaged one (which `read` refuses by throwing) is set aside.
  StandInFileRead Read(const Callback<void(const std::string&)>& read) const;
  // The same with the text read apart (see ReadFileApart): a damaged value costs itself, with one line for each kind of
  // damage. A file of which nothing usable reads, which `read` refuses by throwing, is set aside as by Read.
  StandInFileRead ReadApart(const Callback<void(JsonApart& read)>& read) const;
  // The same with the text's events handed to `root` (see ReadJsonApartInto), so that what reads goes straight into
  // its records; `read` then looks at what the reading found, and refuses the file by throwing.
  StandInFileRead ReadApartInto(const JsonShape& shape, JsonFiller& root,
                                const Callback<void(JsonApart& read)>& read) const;

  // Writes `text` in place of the file, through a temporary one. False when that failed: the first failure of a run
  // of them is logged, and so is the first write that gets through after them.
  bool Write(std::string_view text);

  // Makes `change` to `held` and writes `text(held)`. True when written; otherwise `held` is as it was before.
  template <class T, class Changer, class Text>
  bool Change(T& held, Changer&& change, Text&& text) {
    T before = held;
    std::forward<Changer>(change)(held);
    if (Write(std::forward<Text>(text)(std::as_const(held)))) return true;
    held = std::move(before);
    return false;
  }

  // As on a full disk: the next `count` writes fail. For the developer tools, and so for journeys.
  void FailWrites(int count) { failingWrites_ = count > 0 ? count : 0; }
  int FailingWrites() const { return failingWrites_; }

 private:
  // The text read apart by `reading`, its damage told once `read` has taken the file.
  StandInFileRead ReadTold(
      const Callback<JsonApart(const std::string& text, const Callback<void(const std::string&)>& tell)>& reading,
      const Callback<void(JsonApart& read)>& read) const;

  std::string name_;
  std::string what_;
  ILogger& logger_;
  bool isFailing_ = false;
  int failingWrites_ = 0;
};

}  // namespace lw
