/*
 * Builds the message of a ContentError, leaving out a line number of 0.
 */
#include "engine/core/errors.h"

namespace lw {

ContentError::ContentError(const std::string& file, int line, const std::string& problem)
    : Error(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + problem) {}

}  // namespace lw
