/*
 * Keeps one process-wide slot for the current request; each scope fills it and later puts back
 * what it found.
 */
#include "backend/connections/request_ids.h"

#include <utility>

#include "engine/core/process_wide.h"

namespace lw {
namespace {

struct CurrentRequest {
  std::shared_ptr<IdentifiedRequest> Request;
};

std::shared_ptr<IdentifiedRequest>& Innermost() {
  return ProcessWide<CurrentRequest>().Request;
}

}  // namespace

RequestIdScope::RequestIdScope(std::shared_ptr<IdentifiedRequest> request)
    : outer_(std::exchange(Innermost(), std::move(request))) {}

// Scopes must end innermost first, or the request of an ended scope becomes current again.
RequestIdScope::~RequestIdScope() {
  Innermost() = std::move(outer_);
}

std::shared_ptr<IdentifiedRequest> RequestIdScope::Current() {
  return Innermost();
}

}  // namespace lw
