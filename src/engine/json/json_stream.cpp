/*
 * Reads a text while it is parsed, by turning the parser's events into calls on a stack of
 * fillers. JsonStreamEvents passes each key, value and bracket to the innermost open filler, whose
 * Open gives the filler for a nested value, or null to pass it over. Where a value is wanted as a
 * document, Build supplies a filler that grows a tree within its shape and hands it over on
 * closing. The stream owns the stack and derives paths from it. A JsonError thrown on closing
 * reaches the enclosing filler as Fail, while one in the text itself ends the parse.
 */
#include "engine/json/json_stream.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/json/json_apart.h"
#include "engine/json/line_counting.h"

namespace lw {

// Builds one value as a document, as a shaped parse builds it (Json::Parse with a shape): what the shape names, each
// list within its bound, a list or object where the shape awaits another kind empty.
class JsonTreeFiller final : public JsonFiller {
 public:
  JsonTreeFiller(Json& node, const JsonShape* shape, JsonStream& stream, std::function<void(Json&&)> done = {})
      : node_(node), shape_(shape), stream_(stream), done_(std::move(done)) {}

  void Key(std::string& key) override {
    due_ = shape_ ? shape_->Member(key) : nullptr;
    key_ = std::move(key);
  }

  void Plain(Json&& value) override {
    if (ShapeOfNext()) Place(std::move(value));
  }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    const JsonShape* shape = ShapeOfNext();
    if (!shape) return nullptr;
    return std::make_unique<JsonTreeFiller>(Place(Container(isObject, line)), shape, stream_);
  }

  void Fail(const JsonError&) override {}

  void Close() override {
    if (node_.IsObject()) detail::MergeRepeatedKeys(node_.children_);
    // Passed-over entries are counted in seen_ too: with a bound of 100 and 112 entries, 12 are
    // told as left out.
    if (IsList() && seen_ > shape_->MaxEntries()) {
      const std::size_t bound = shape_->MaxEntries();
      if (shape_->KeepsLast()) detail::KeepLast(node_.children_, bound);
      stream_.TellCut(shape_->KeepsLast() ? detail::LeftOutBefore(seen_ - bound, bound)
                                          : detail::LeftOutPast(seen_ - bound, bound));
    }
    // Comes last, since it moves the finished tree out of node_. Nested fillers have no done_, as
    // their node already stands in its parent.
    if (done_) done_(std::move(node_));
  }

  static Json Container(bool isObject, int line) {
    Json container = isObject ? Json::Object() : Json::Array();
    container.line_ = line;
    return container;
  }

  static Json MarkAt(const JsonError& damage) {
    Json mark = UnreadableMark(damage.what());
    mark.line_ = damage.Line();
    return mark;
  }

  // Needs a child to have been placed, which holds while a nested filler is open, since Open
  // places its container first.
  std::string Step() const override {
    return node_.IsObject() ? node_.children_.back()->Key : std::to_string(node_.children_.size() - 1);
  }

 private:
  bool IsList() const { return shape_ && shape_->GetKind() == JsonShape::Kind::List; }

  // Call this once for each value: it uses up due_ in an object and counts the entry in a list.
  // With a bound of 2 that keeps the first, the third entry gets null yet still raises seen_ to 3.
  // An array where the shape awaits a plain value, map or record gets null for its entries and so
  // stays empty.
  const JsonShape* ShapeOfNext() {
    if (node_.IsObject()) return std::exchange(due_, nullptr);
    if (!shape_) return nullptr;
    switch (shape_->GetKind()) {
      case JsonShape::Kind::Whole: return shape_;
      case JsonShape::Kind::List:
        return seen_++ < shape_->MaxEntries() || shape_->KeepsLast() ? &shape_->Entry() : nullptr;
      default: return nullptr;
    }
  }

  // Each member is allocated by itself, so the returned reference, which a nested filler holds as
  // its node, stays valid when children_ grows.
  Json& Place(Json value) {
    if (IsList()) detail::MakeRoomForLast(node_.children_, *shape_);
    auto member = std::make_unique<JsonMember>(std::exchange(key_, {}), std::move(value));
    return node_.children_.emplace_back(std::move(member))->Value;
  }

  Json& node_;
  const JsonShape* shape_;
  JsonStream& stream_;
  std::function<void(Json&&)> done_;
  const JsonShape* due_ = nullptr;
  std::string key_;
  std::size_t seen_ = 0;
};

namespace {

// A value built by itself, which its filler owns until it hands it over.
class OwnedTreeFiller final : public JsonFiller {
 public:
  OwnedTreeFiller(Json root, const JsonShape* shape, JsonStream& stream, std::function<void(Json&&)> done)
      : root_(std::make_unique<Json>(std::move(root))), tree_(*root_, shape, stream, std::move(done)) {}

  void Key(std::string& key) override { tree_.Key(key); }
  void Plain(Json&& value) override { tree_.Plain(std::move(value)); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override { return tree_.Open(isObject, line); }
  void Fail(const JsonError& error) override { tree_.Fail(error); }
  void Close() override { tree_.Close(); }
  std::string Step() const override { return tree_.Step(); }

 private:
  // Must be declared before tree_, which binds to the Json it points to during construction.
  std::unique_ptr<Json> root_;
  JsonTreeFiller tree_;
};

}  // namespace

// Hands the parser's events to the filler of the innermost open list or object; the lower-case names are the
// parser's.
class JsonStreamEvents {
 public:
  JsonStreamEvents(std::vector<std::unique_ptr<JsonFiller>>& open, JsonFiller& root) : open_(open), root_(root) {}

  void Run(std::string_view text) {
    // Both iterators share line_, so it follows the parser and each event can be stamped with the
    // current line.
    nlohmann::json::sax_parse(detail::LineCountingIterator{text.data(), &line_},
                              detail::LineCountingIterator{text.data() + text.size(), &line_}, this);
  }

  bool null() { return Plain(nullptr); }
  bool boolean(bool value) { return Plain(value); }
  bool number_integer(int64_t value) { return Plain(value); }
  bool number_unsigned(uint64_t value) {
    // 9223372036854775807 stays an integer, while 9223372036854775808 no longer fits int64_t and
    // becomes a double.
    return std::in_range<int64_t>(value) ? Plain(value) : Plain(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Plain(value); }
  bool string(std::string& value) { return Plain(std::move(value)); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_array(size_t) { return Open(false); }
  bool start_object(size_t) { return Open(true); }
  bool end_array() { return Close(); }
  bool end_object() { return Close(); }

  bool key(std::string& key) {
    if (skipping_ == 0) Innermost().Key(key);
    return true;
  }

  bool parse_error(size_t, const std::string&, const std::exception& error) {
    constexpr size_t LongestMessage = 300;  // the parser quotes the whole offending token
    const std::string_view message = error.what();
    // Cuts the parser's bracketed error identifier from the front of its message. Throwing leaves
    // sax_parse at once.
    throw JsonError(std::string(message.substr(message.find("] ") + 2, LongestMessage)), line_);
  }

 private:
  JsonFiller& Innermost() { return open_.empty() ? root_ : *open_.back(); }

  bool Plain(Json value) {
    if (skipping_ > 0) return true;
    value.line_ = line_;
    Innermost().Plain(std::move(value));
    return true;
  }

  bool Open(bool isObject) {
    // What is passed over nests as deep as what is read: a text is refused there, whatever reads it.
    if (open_.size() + skipping_ == Json::MaxDepth)
      throw JsonError(fmt::format("nested deeper than {}", Json::MaxDepth), line_);
    if (skipping_ > 0) return ++skipping_, true;
    std::unique_ptr<JsonFiller> filler = Innermost().Open(isObject, line_);
    // skipping_ is the depth within a passed-over value: for [[1]] it goes 1, 2, 1, 0, and fillers
    // hear events again at 0.
    if (!filler) return skipping_ = 1, true;
    open_.push_back(std::move(filler));
    return true;
  }

  bool Close() {
    if (skipping_ > 0) return --skipping_, true;
    try {
      // Closes before popping, because PathToClosing takes the last filler on the stack for the
      // one that is closing.
      open_.back()->Close();
      open_.pop_back();
    } catch (const JsonError& error) {
      // The failed filler has to go first, so that Innermost is the one that opened it, or the
      // root.
      open_.pop_back();
      Innermost().Fail(error);
    }
    return true;
  }

  std::vector<std::unique_ptr<JsonFiller>>& open_;
  JsonFiller& root_;
  size_t skipping_ = 0;
  int line_ = 1;
};

std::string JsonStream::PathToClosing() const {
  std::string path;
  // Leaves out the closing filler's own step: with a record at Mines, its list at 3 and the entry
  // closing, the path is /Mines/3. The path of the topmost value is empty.
  for (std::size_t depth = 0; depth + 1 < open_.size(); ++depth) path += "/" + open_[depth]->Step();
  return path;
}

std::unique_ptr<JsonFiller> JsonStream::Build(bool isObject, int line, const JsonShape* shape,
                                              std::function<void(Json&&)> done) {
  // What reads the built value may throw as it closes, as a filler's Close does.
  auto reading = [this, done = std::move(done)](Json&& built) {
    try {
      done(std::move(built));
    } catch (const JsonError& error) {
      // Marks the error as one of content before rethrowing it, so the parent's FailIsDamage does
      // not take it for damage.
      detail::CloseFails(*this, error);
    }
  };
  if (reader_ == Reader::Apart) return BuildApart(isObject, line, shape, std::move(reading));
  return std::make_unique<OwnedTreeFiller>(JsonTreeFiller::Container(isObject, line), shape, *this, std::move(reading));
}

void JsonStream::Run(std::string_view text, JsonFiller& root) {
  // A run that ended by an exception leaves its fillers on the stack, which would otherwise
  // receive the next text's events.
  open_.clear();
  JsonStreamEvents(open_, root).Run(text);
}

namespace detail {

Json MarkOf(const JsonError& damage) {
  return JsonTreeFiller::MarkAt(damage);
}

void CloseFails(JsonStream& stream, const JsonError& error) {
  stream.NoteCloseFails();
  throw error;
}

JsonError WithinStep(const JsonError& error, std::string_view step) {
  const std::string_view inner = error.what();
  // Paths grow from the inside out: "expected a number" at step 3 becomes "/3: expected a number",
  // and at step Mines "/Mines/3: expected a number". The colon is added only once.
  return JsonError(fmt::format("/{}{}{}", step, inner.starts_with('/') ? "" : ": ", inner), error.Line());
}

}  // namespace detail
}  // namespace lw
