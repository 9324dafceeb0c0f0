/*
 * Runs the stream reader over a text with a filler that drops what it is handed, so that all that
 * is left is the JsonError thrown on the way, or nothing.
 */
#include "engine/json/read_text.h"

#include <fmt/core.h>

namespace lw {
namespace {

// Hears a whole text and keeps none of it.
class PassingOver final : public JsonFiller {
 public:
  void Key(std::string&) override {}
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool, int) override { return nullptr; }
  void Fail(const JsonError&) override {}
  void Close() override {}
  std::string Step() const override { return {}; }
};

}  // namespace

namespace detail {

void ThrowTooLong(std::size_t size, std::size_t mostBytes) {
  throw JsonError(fmt::format("The text of {} bytes is longer than the {} that it may be", size, mostBytes), 0);
}

}  // namespace detail

std::optional<JsonError> JsonFault(std::string_view text, std::size_t mostBytes) {
  try {
    // Thrown inside the try, so a text too long comes back as a fault too; one of exactly
    // mostBytes is still read.
    if (text.size() > mostBytes) detail::ThrowTooLong(text.size(), mostBytes);
    const Json::CutList none = [](const std::string&, const std::string&) {};
    JsonStream stream(none);
    PassingOver root;
    stream.Run(text, root);
    return std::nullopt;
  } catch (const JsonError& error) {
    // Any exception other than a JsonError passes on to the caller.
    return error;
  }
}

}  // namespace lw
