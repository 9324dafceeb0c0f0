#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/json/json_stream.h"

namespace lw {

// The object at the top of a stand-in's file, read by the filler that `open` gives; anything else passes over.
class ObjectAtTop final : public JsonFiller {
 public:
  explicit ObjectAtTop(std::function<std::unique_ptr<JsonFiller>()> open);

  void Key(std::string&) override {}
  void Plain(Json&&) override {}
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override;
  void Fail(const JsonError&) override { opened_ = false; }
  void Close() override {}
  std::string Step() const override { return {}; }

  // Whether the text's top was an object that closed, or that a cut left open.
  bool Opened() const { return opened_; }

 private:
  std::function<std::unique_ptr<JsonFiller>()> open_;
  bool opened_ = false;
};

}  // namespace lw
