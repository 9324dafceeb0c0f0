#include "shop/granted_purchases.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/file_apart.h"
#include "engine/json/json.h"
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

// The file is read apart: a damaged entry costs itself, and a file cut short keeps the ids that came whole before the
// cut (an id that the cut went into, which may be another's beginning, is no id). An entry that is not a transaction id
// is left out, and so are the oldest beyond the bound, which no file of the game's holds: each with one line however
// many there are. A file that does not read at all costs only itself. Linear, so that a file grown or damaged to any
// length delays the start no more than reading it takes.
void GrantedPurchases::Load() {
  try {
    const auto text = files::ReadIfExists(path_);
    if (!text) return;
    const JsonApart read = ReadFileApart(*text, "The granted purchases' file",
                                         [this](const std::string& line) { logger_.Warning("{0}", line); });
    const Json& stored = read.Value;
    if (!stored.IsArray()) stored.ThrowExpected("a list of transaction ids");
    std::unordered_set<std::string_view> seen;
    std::size_t unreadable = 0;
    const Json* firstUnreadable = nullptr;
    for (const Json& entry : stored.Elements()) {
      if (UnreadableReason(entry)) continue;  // told of with its kind
      if (entry.IsString() && !entry.AsString().empty() && entry.AsString().size() <= MaxIdLength) {
        if (seen.insert(entry.AsString()).second) ids_.push_back(entry.AsString());
      } else if (unreadable++ == 0) {
        firstUnreadable = &entry;
      }
    }
    if (firstUnreadable) {
      logger_.Warning(
          "The granted purchases' file holds {0} entries that are no transaction ids, which it leaves out: "
          "{1} first",
          unreadable, firstUnreadable->ToString().substr(0, MaxIdLength));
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
