#include "shop/granted_purchases.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"
#include "engine/files/files.h"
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

// An entry that is not a transaction id is left out with a line; a file that does not read costs only itself.
void GrantedPurchases::Load() {
  try {
    const auto text = files::ReadIfExists(path_);
    if (!text) return;
    const Json stored = Json::Parse(*text);
    if (!stored.IsArray()) stored.ThrowExpected("a list of transaction ids");
    for (const Json& entry : stored.Elements()) {
      if (entry.IsString() && !entry.AsString().empty() && entry.AsString().size() <= MaxIdLength) {
        if (!Holds(entry.AsString())) ids_.push_back(entry.AsString());
      } else {
        logger_.Warning(
            "The granted purchases' file holds an entry that is no transaction id, which it leaves out: {0}",
            entry.ToString());
      }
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
