#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "engine/json/line_counting.h"

namespace lw {
using detail::LineCountingIterator;

// Builds a document from the parser's events; the lower-case names are the parser's.
class JsonBuilder {
 public:
  Json Build(std::string_view text) {
    nlohmann::json::sax_parse(LineCountingIterator{text.data(), &line_},
                              LineCountingIterator{text.data() + text.size(), &line_}, this);
    return std::move(root_);
  }

  // Builds only what the shape names, or also what `unshaped` builds of what it does not name, and hands each list
  // cut at its bound to `cut`.
  Json BuildShaped(std::string_view text, const JsonShape& shape, const Json::CutList& cut, const JsonShape* unshaped) {
    rootShape_ = &shape;
    cut_ = &cut;
    unshaped_ = unshaped;
    return Build(text);
  }

  // Stops at the first fault, where Build throws, and keeps what came before it.
  JsonPrefix BuildPrefix(std::string_view text) {
    prefix_.emplace();
    prefix_->Value = Build(text);
    return std::move(*prefix_);
  }

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(int64_t value) { return Add(value); }
  bool number_unsigned(uint64_t value) {
    return std::in_range<int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_array(size_t) { return Open(Json::Array()); }
  bool start_object(size_t) { return Open(Json::Object()); }

  bool key(std::string& key) {
    if (skipping_ > 0) return true;
    if (rootShape_) {
      dueMember_ = frames_.back().Shape->Member(key);
      if (!dueMember_ && unshaped_) dueMember_ = unshaped_->Member(key);
    }
    key_ = std::move(key);
    return true;
  }

  bool end_array() {
    if (skipping_ > 0) return EndSkipped();
    if (rootShape_) CloseFrame();
    open_.pop_back();
    return true;
  }

  bool end_object() {
    if (skipping_ > 0) return EndSkipped();
    if (rootShape_) CloseFrame();
    detail::MergeRepeatedKeys(open_.back()->children_);
    open_.pop_back();
    return true;
  }

  bool parse_error(size_t, const std::string&, const std::exception& error) {
    if (prefix_) return KeepWhatWasOpen();
    constexpr size_t LongestMessage = 300;  // the parser quotes the whole offending token
    const std::string_view message = error.what();
    throw JsonError(std::string(message.substr(message.find("] ") + 2, LongestMessage)), line_);
  }

 private:
  // Each open container but the innermost holds the next one as its last child.
  bool KeepWhatWasOpen() {
    prefix_->Whole = false;
    for (size_t depth = 0; depth + 1 < open_.size(); ++depth) {
      const Json::Children& children = open_[depth]->children_;
      prefix_->OpenPath.push_back(open_[depth]->IsObject() ? children.back()->Key
                                                           : std::to_string(children.size() - 1));
    }
    // The innermost first, since merging moves the values that hold it.
    for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
      if ((*open)->IsObject()) detail::MergeRepeatedKeys((*open)->children_);
    }
    return false;
  }

  bool Add(Json value) {
    if (skipping_ > 0) {
      skippedHolds_ |= !value.IsNull();
      return true;
    }
    if (rootShape_ && !ShapeOfNext()) {
      if (SummarizesNext()) Place(PassedOver(!value.IsNull()));
      return true;
    }
    Place(std::move(value));
    return true;
  }

  // Where only some members are built of what the shape does not name, a member passed over keeps its place, as a
  // null where it held no plain value but null, however deep, and as true where it did: what changes the document as a
  // whole may count the members of an object or take out those that hold nothing.
  bool SummarizesNext() const { return unshaped_ && !open_.empty() && open_.back()->IsObject(); }
  static Json PassedOver(bool holds) { return holds ? Json(true) : Json(); }

  bool EndSkipped() {
    if (--skipping_ == 0 && std::exchange(summarizing_, false)) Place(PassedOver(skippedHolds_));
    return true;
  }

  bool Open(Json container) {
    // What is skipped nests as deep as what is built: a text is refused or cut there, whatever reads it.
    if (open_.size() + skipping_ == Json::MaxDepth) {
      // A prefix ends there, as at any other fault.
      if (prefix_) return KeepWhatWasOpen();
      throw JsonError(fmt::format("nested deeper than {}", Json::MaxDepth), line_);
    }
    if (skipping_ > 0) return ++skipping_, true;
    const JsonShape* shape = rootShape_ ? ShapeOfNext() : nullptr;
    if (rootShape_ && !shape) {
      summarizing_ = SummarizesNext();
      skippedHolds_ = false;
      return skipping_ = 1, true;
    }
    open_.push_back(&Place(std::move(container)));
    if (shape) frames_.push_back({shape});
    return true;
  }

  // The shape of the value that starts now, or null when nothing is built of it.
  const JsonShape* ShapeOfNext() {
    if (open_.empty()) return rootShape_;
    if (!open_.back()->IsArray()) return std::exchange(dueMember_, nullptr);
    Frame& frame = frames_.back();
    switch (frame.Shape->GetKind()) {
      case JsonShape::Kind::Whole: return frame.Shape;
      case JsonShape::Kind::List:
        return frame.Seen++ < frame.Shape->MaxEntries() || frame.Shape->KeepsLast() ? &frame.Shape->Entry() : nullptr;
      default: return unshaped_;
    }
  }

  void CloseFrame() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (frame.Shape->GetKind() != JsonShape::Kind::List || frame.Seen <= frame.Shape->MaxEntries()) return;
    const size_t bound = frame.Shape->MaxEntries();
    if (frame.Shape->KeepsLast()) detail::KeepLast(open_.back()->children_, bound);
    std::string path;
    for (size_t depth = 0; depth + 1 < open_.size(); ++depth) {
      const Json::Children& children = open_[depth]->children_;
      path += "/" + (open_[depth]->IsObject() ? children.back()->Key : std::to_string(children.size() - 1));
    }
    (*cut_)(path, frame.Shape->KeepsLast() ? detail::LeftOutBefore(frame.Seen - bound, bound)
                                           : detail::LeftOutPast(frame.Seen - bound, bound));
  }

  Json& Place(Json value) {
    value.line_ = line_;
    if (open_.empty()) return root_ = std::move(value);
    Json::Children& children = open_.back()->children_;
    if (!frames_.empty() && open_.back()->IsArray()) detail::MakeRoomForLast(children, *frames_.back().Shape);
    auto member = std::make_unique<JsonMember>(std::exchange(key_, {}), std::move(value));
    return children.emplace_back(std::move(member))->Value;
  }

  // A shaped parse: the shape of each open container, that of the member whose key came last, and how deep the parser
  // is within a value that no reader looks at.
  struct Frame {
    const JsonShape* Shape;
    size_t Seen = 0;
  };
  const JsonShape* rootShape_ = nullptr;
  const Json::CutList* cut_ = nullptr;
  std::vector<Frame> frames_;
  const JsonShape* dueMember_ = nullptr;
  size_t skipping_ = 0;
  // Whether the value being skipped is a member passed over that keeps its place, and whether it holds a plain value
  // but null.
  bool summarizing_ = false;
  bool skippedHolds_ = false;
  // What is built of a value that no reader looks at, or null where nothing is.
  const JsonShape* unshaped_ = nullptr;

  Json root_;
  std::vector<Json*> open_;
  std::string key_;
  int line_ = 1;
  std::optional<JsonPrefix> prefix_;
};

Json Json::Parse(std::string_view text) {
  return JsonBuilder().Build(text);
}

Json Json::Parse(std::string_view text, const JsonShape& shape, const CutList& cut) {
  return JsonBuilder().BuildShaped(text, shape, cut, nullptr);
}

Json Json::ParseWithinBounds(std::string_view text, const JsonShape& shape, const CutList& cut,
                             const JsonShape& unshaped) {
  return JsonBuilder().BuildShaped(text, shape, cut, &unshaped);
}

JsonPrefix Json::ParsePrefix(std::string_view text) {
  return JsonBuilder().BuildPrefix(text);
}

namespace {

// Follows the parser's events only as deep as a document may nest, and keeps nothing.
struct WellFormedness {
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(int64_t) { return true; }
  bool number_unsigned(uint64_t) { return true; }
  bool number_float(double, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool key(std::string&) { return true; }
  bool start_array(size_t) { return ++depth <= Json::MaxDepth; }
  bool start_object(size_t) { return ++depth <= Json::MaxDepth; }
  bool end_array() { return --depth, true; }
  bool end_object() { return --depth, true; }
  bool parse_error(size_t, const std::string&, const std::exception&) { return false; }
  int depth = 0;
};

}  // namespace

bool Json::IsWellFormed(std::string_view text) {
  WellFormedness follower;
  return nlohmann::json::sax_parse(text, &follower);
}

}  // namespace lw
