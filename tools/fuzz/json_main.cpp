// libFuzzer's entry for the readers of outside text: whatever the bytes, each reader returns, within the sanitizers'
// rules and the fuzzer's time and memory bounds. A crash, a hang or an escaped exception other than the one a reader
// documents is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/json.h"
#include "engine/json/unreadable_values.h"

namespace {

void ReadStrictly(std::string_view text) {
  try {
    lw::Json::Parse(text);
  } catch (const lw::JsonError&) {
  }
  lw::Json::IsWellFormed(text);
  lw::Json::ParsePrefix(text);
}

void ReadApart(std::string_view text) {
  lw::ParseApart(text);
  lw::MarkUnreadableValues(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadStrictly(text);
  ReadApart(text);
  return 0;
}
