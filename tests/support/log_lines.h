#pragma once

#include "utility/logging/logger.h"

namespace lw {

// A logger, or a sink, that keeps every line with its cause.
struct LogLines final : ILogger {
  void Log(LogLevel, const std::string& message, const std::exception* cause) override {
    Lines.push_back(cause ? message + ' ' + cause->what() : message);
  }
  bool LogEnabled(LogLevel) const override { return true; }

  std::vector<std::string> Lines;
};

}  // namespace lw
