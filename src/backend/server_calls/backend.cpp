/*
 * Recognizes request-limit errors by searching the message, case-sensitively, for either of two
 * names.
 */
#include "backend/server_calls/backend.h"

namespace lw {

bool Backend::IsLimitExceedance(const std::string& message) {
  return message.find("APIRequestLimitExceeded") != std::string::npos ||
         message.find("APIClientRequestRateLimitExceeded") != std::string::npos;
}

}  // namespace lw
