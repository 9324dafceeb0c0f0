/*
 * Runs the parse and the caller's reader inside one try, so a JsonError from either gains the
 * file's name.
 */
#include "engine/json/config.h"

#include "engine/core/content_files.h"

namespace lw {

void ReadJsonContent(std::string_view name, const Callback<void(const Json&)>& read) {
  try {
    read(Json::Parse(ReadContent(name)));
  } catch (const JsonError& error) {
    throw ContentError(std::string(name), error.Line(), error.what());
  }
}

}  // namespace lw
