#include "shop/granted_purchases.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/file_apart.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/platform/platform.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr auto FileName = "granted_purchases.json";

}  // namespace

GrantedPurchases::GrantedPurchases(ILogger& logger)
    : GrantedPurchases(logger, Platform::Get().DataDir + '/' + FileName) {}

GrantedPurchases::GrantedPurchases(ILogger& logger, std::string path) : logger_(logger), path_(std::move(path)) {
  Load();
}

bool GrantedPurchases::Holds(const std::string& transactionId) const {
  return std::ranges::find(ids_, transactionId) != ids_.end();
}

void GrantedPurchases::Add(const std::string& transactionId) {
  if (Holds(transactionId)) return;
  ids_.push_back(transactionId);
  if (ids_.size() > MaxKept) ids_.erase(ids_.begin(), ids_.end() - MaxKept);
  Write();
}

void GrantedPurchases::KeepOnly(const std::vector<std::string>& unfinished) {
  const auto gone =
      std::erase_if(ids_, [&](const std::string& id) { return std::ranges::find(unfinished, id) == unfinished.end(); });
  if (gone > 0) Write();
}

namespace {

// What the file's entries that are no transaction ids come to: how many, and the first of them as the log shows it.
struct NoIds {
  std::size_t Count = 0;
  std::string First;
};

// The file's list, entry by entry: each transaction id is kept once, and each entry that is none only counted; of
// those, only the first is built, for the log.
class GrantedIdsFiller final : public JsonFiller {
 public:
  GrantedIdsFiller(std::vector<std::string>& ids, NoIds& noIds) : ids_(ids), noIds_(noIds) {}

  void Key(std::string&) override {}
  void Plain(Json&& entry) override {
    if (UnreadableReason(entry)) return;  // told of with its kind
    if (entry.IsString() && !entry.AsString().empty() && entry.AsString().size() <= GrantedPurchases::MaxIdLength) {
      if (seen_.insert(entry.AsString()).second) ids_.push_back(entry.AsString());
    } else if (noIds_.Count++ == 0) {
      noIds_.First = entry.ToString().substr(0, GrantedPurchases::MaxIdLength);
    }
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    if (noIds_.Count++ > 0) return PassOverApart();
    return BuildApart(isObject, line, &JsonShape::Whole(), [this](Json&& entry) {
      noIds_.First = entry.ToString().substr(0, GrantedPurchases::MaxIdLength);
    });
  }
  // An entry that did not read is told of with its kind, and is not counted among those that are no ids.
  void Fail(const JsonError&) override {
    if (--noIds_.Count == 0) noIds_.First.clear();
  }
  void Close() override {}
  std::string Step() const override { return {}; }

 private:
  std::vector<std::string>& ids_;
  NoIds& noIds_;
  std::unordered_set<std::string> seen_;
};

// The value at the top, which must be the list.
class GrantedFileFiller final : public JsonFiller {
 public:
  GrantedFileFiller(std::vector<std::string>& ids, NoIds& noIds) : ids_(ids), noIds_(noIds) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override { top_ = std::move(value); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    if (isObject) {
      top_ = Json::Object();
      return PassOverApart();
    }
    top_ = Json::Array();
    return std::make_unique<GrantedIdsFiller>(ids_, noIds_);
  }
  void Fail(const JsonError& error) override { top_ = UnreadableMark(error.what()); }
  void Close() override {}
  std::string Step() const override { return {}; }

  // What stood at the top, as far as a line about it says: a list, an object, or the plain value or mark itself.
  const Json& Top() const { return top_; }

 private:
  std::vector<std::string>& ids_;
  NoIds& noIds_;
  Json top_;
};

}  // namespace

// The file is read apart straight into the list of ids: a damaged entry costs itself, and a file cut short keeps the
// ids that came whole before the cut (an id that the cut went into, which may be another's beginning, is no id). An
// entry that is not a transaction id is left out, and so are the oldest beyond the bound, which no file of the game's
// holds: each with one line however many there are. A file that does not read at all costs only itself. Linear, so
// that a file grown or damaged to any length delays the start no more than reading it takes.
void GrantedPurchases::Load() {
  try {
    const auto text = files::ReadIfExists(path_);
    if (!text) return;
    NoIds noIds;
    GrantedFileFiller file(ids_, noIds);
    ReadFileApartInto(*text, JsonShape::Whole(), file, "The granted purchases' file",
                      [this](const std::string& line) { logger_.Warning("{0}", line); });
    if (!file.Top().IsArray()) file.Top().ThrowExpected("a list of transaction ids");
    if (noIds.Count > 0) {
      logger_.Warning(
          "The granted purchases' file holds {0} entries that are no transaction ids, which it leaves out: "
          "{1} first",
          noIds.Count, noIds.First);
    }
    if (ids_.size() > MaxKept) {
      logger_.Warning("The granted purchases' file holds {0} transactions; the newest {1} are kept", ids_.size(),
                      MaxKept);
      ids_.erase(ids_.begin(), ids_.end() - MaxKept);
    }
  } catch (const std::exception& error) {
    logger_.Warning(error, "The granted purchases' file could not be read; the savegame's record stands alone");
    ids_.clear();
  }
}

void GrantedPurchases::Write() {
  Json list = Json::Array();
  for (const std::string& id : ids_) list.Append(Json(id));
  try {
    files::Replace(path_, list.ToString());
    writeFailed_ = false;
  } catch (const IoError& error) {
    if (!std::exchange(writeFailed_, true)) {
      logger_.Warning(error, "The granted purchases' file could not be written; the savegame's record stands alone");
    }
  }
}

}  // namespace lw
