#include "backend/server_calls/server_call_logger.h"

#include <typeinfo>

#include "engine/core/type_name.h"
#include "utility/logging/logger.h"

namespace lw {

void ServerCallLogger::Error(const IServerCallRequest& request, const Failure& exception, const std::string& message) {
  (void)exception;
  logger_.Warning("{0}\n{1}: {2}", message, TypeName(typeid(request)), request.ToString());
}

}  // namespace lw
