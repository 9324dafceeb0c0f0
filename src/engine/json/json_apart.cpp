#include "engine/json/json_apart.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"

namespace lw {
namespace {

// The one member of a mark. No record has a key that starts with a NUL.
constexpr std::string_view MarkKey{"\0unreadable", 11};

// The kinds of damage, which are also the reasons that a mark gives.
constexpr std::string_view NoValue = "no JSON value";
constexpr std::string_view BrokenText = "a text that is no UTF-8, or has a control character or a broken escape";
constexpr std::string_view UnclosedText = "a text that is not closed";
constexpr std::string_view MissingValue = "a member without a value";
constexpr std::string_view NoSeparator = "a value followed by what is no separator";
constexpr std::string_view StrayCloser = "a closer that closes nothing";
constexpr std::string_view Unclosed = "a list or object that is not closed";
constexpr std::string_view BeyondNumbers = "a number beyond any number a double holds";
constexpr std::string_view TooDeep = "nested deeper than 100";

}  // namespace

bool DamagesOnlyItsValue(std::string_view kind) {
  return kind == NoValue || kind == BrokenText || kind == BeyondNumbers || kind == TooDeep;
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsCloser(char c) {
  return c == '}' || c == ']';
}

bool StartsValue(char c) {
  return c == '"' || c == '{' || c == '[' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

Json MarkOf(std::string_view reason) {
  Json mark = Json::Object();
  mark.Set(MarkKey, reason);
  return mark;
}

// The text as the parser is fed it from some place on, after a bracket that reopens the container that reading takes
// up again in. Notes how far the parser has read, and the line of the last visible character it took.
struct Feed {
  std::string_view Text;
  std::size_t From = 0;
  char Reopened = 0;
  std::size_t Reached = 0;
  int Line = 1;
  int NextLine = 1;
};

struct FeedIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  char operator*() const {
    if (Index == 0 && Source->Reopened) return Source->Reopened;
    return Source->Text[Source->From + Index - (Source->Reopened ? 1 : 0)];
  }
  bool operator==(const FeedIterator& other) const { return Index == other.Index; }
  FeedIterator& operator++() {
    const bool reopener = Index == 0 && Source->Reopened;
    const char c = **this;
    ++Index;
    if (reopener) return *this;
    Source->Reached = Source->From + Index - (Source->Reopened ? 1 : 0);
    if (c == '\n') {
      ++Source->NextLine;
    } else if (!IsSpace(c)) {
      Source->Line = Source->NextLine;
    }
    return *this;
  }

  Feed* Source;
  std::size_t Index;
};

}  // namespace

// Builds the compact document from the reader's events: what it is handed, each list of its shape within its bound.
class JsonApartTree final : public JsonFiller {
 public:
  JsonApartTree(Json& node, const JsonShape* shape) : node_(node), shape_(shape) {}

  void Key(std::string& key) override { key_ = std::move(key); }
  void Plain(Json&& value) override { Place(std::move(value)); }

  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    const JsonShape* shape = ShapeWithin(shape_, node_.IsObject(), key_);
    return std::make_unique<JsonApartTree>(Place(Container(isObject, line)), shape);
  }

  void Fail(const JsonError& error) override { node_.children_.back()->Value = MarkAt(error); }

  void Close() override {
    if (node_.IsObject()) detail::MergeRepeatedKeys(node_.children_);
    if (IsList() && shape_->KeepsLast()) detail::KeepLast(node_.children_, shape_->MaxEntries());
  }

  std::string Step() const override {
    return node_.IsObject() ? node_.children_.back()->Key : std::to_string(node_.children_.size() - 1);
  }

  static Json Container(bool isObject, int line) {
    Json container = isObject ? Json::Object() : Json::Array();
    container.line_ = line;
    return container;
  }

  static Json MarkAt(const JsonError& error) {
    Json mark = MarkOf(error.what());
    mark.line_ = error.Line();
    return mark;
  }

 private:
  bool IsList() const { return shape_ && shape_->GetKind() == JsonShape::Kind::List; }

  Json& Place(Json value) {
    if (IsList()) detail::MakeRoomForLast(node_.children_, *shape_);
    auto member = std::make_unique<JsonMember>(std::exchange(key_, {}), std::move(value));
    return node_.children_.emplace_back(std::move(member))->Value;
  }

  Json& node_;
  const JsonShape* shape_;
  std::string key_;
};

namespace {

// A value built by itself, which its filler owns until it hands it over.
class OwnedApartTree final : public JsonFiller {
 public:
  OwnedApartTree(Json root, const JsonShape* shape, std::function<void(Json&&)> done)
      : root_(std::make_unique<Json>(std::move(root))), tree_(*root_, shape), done_(std::move(done)) {}

  void Key(std::string& key) override { tree_.Key(key); }
  void Plain(Json&& value) override { tree_.Plain(std::move(value)); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override { return tree_.Open(isObject, line); }
  void Fail(const JsonError& error) override { tree_.Fail(error); }
  void Close() override {
    tree_.Close();
    done_(std::move(*root_));
  }
  std::string Step() const override { return tree_.Step(); }

 private:
  std::unique_ptr<Json> root_;
  JsonApartTree tree_;
  std::function<void(Json&&)> done_;
};

// Passes over what it is handed, and says where it is as a document would.
class PassedOver final : public JsonFiller {
 public:
  void Key(std::string& key) override { step_ = std::move(key); }
  void Plain(Json&&) override { Next(); }
  std::unique_ptr<JsonFiller> Open(bool, int) override {
    Next();
    return std::make_unique<PassedOver>();
  }
  void Fail(const JsonError&) override {}
  void Close() override {}
  std::string Step() const override { return step_.empty() ? std::to_string(entries_ - 1) : step_; }

 private:
  void Next() { ++entries_; }

  std::string step_;
  std::size_t entries_ = 0;
};

// The value at the top of the document.
class JsonApartRoot final : public JsonFiller {
 public:
  JsonApartRoot(Json& value, const JsonShape& shape) : value_(value), shape_(shape) {}

  void Key(std::string&) override {}
  void Plain(Json&& value) override { value_ = std::move(value); }
  std::unique_ptr<JsonFiller> Open(bool isObject, int line) override {
    value_ = JsonApartTree::Container(isObject, line);
    return std::make_unique<JsonApartTree>(value_, &shape_);
  }
  void Fail(const JsonError& error) override { value_ = JsonApartTree::MarkAt(error); }
  void Close() override {}
  std::string Step() const override { return {}; }

 private:
  Json& value_;
  const JsonShape& shape_;
};

}  // namespace

// Reads with the parser from each place where reading takes up again, and decides after each fault where that is.
// The lower-case names are the parser's.
class JsonApartReader {
 public:
  JsonApartReader(std::string_view text, const JsonShape& shape, JsonFiller& root, JsonApartBuilds builds,
                  const JsonShape* unshaped)
      : text_(text),
        rootShape_(&shape),
        root_(root),
        buildsEverything_(builds == JsonApartBuilds::Everything),
        unshaped_(unshaped) {
    feed_.Text = text;
  }

  JsonApart Read() {
    // Each parse begins past the one before, or with fewer frames open.
    std::pair<std::size_t, std::size_t> previous{0, 0};
    for (bool first = true; !done_; first = false) {
      const std::pair<std::size_t, std::size_t> next{resumeAt_, stack_.size()};
      if (!first && next.first <= previous.first && next.second >= previous.second) {
        Cut();
        break;
      }
      previous = next;
      RunFrom(resumeAt_, resumeIn_);
    }
    return std::move(result_);
  }

  bool null() { return Plain(nullptr, Event::Literal); }
  bool boolean(bool value) { return Plain(value, Event::Literal); }
  bool number_integer(int64_t value) { return Plain(value, Event::Number); }
  bool number_unsigned(uint64_t value) {
    return std::in_range<int64_t>(value) ? Plain(value, Event::Number)
                                         : Plain(static_cast<double>(value), Event::Number);
  }
  bool number_float(double value, const std::string&) {
    if (std::isfinite(value)) return Plain(value, Event::Number);
    NoteEvent(Event::Number);
    if (!stack_.empty()) PlaceMark(stack_.back(), BeyondNumbers);
    return true;
  }
  bool string(std::string& value) { return Plain(std::move(value), Event::String); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_array(std::size_t) { return Open(false); }
  bool start_object(std::size_t) { return Open(true); }
  bool end_array() { return Close(); }
  bool end_object() { return Close(); }

  bool key(std::string& key) {
    Frame& frame = stack_.back();
    frame.DueShape = frame.Filler && frame.Shape ? frame.Shape->Member(key) : nullptr;
    frame.ValueDue = true;
    frame.DuePassedOver = buildsEverything_ && unshaped_ && !frame.DueShape && !unshaped_->Member(key);
    // Where everything is built, a member that no record names keeps its key too, for what changes the document.
    if (frame.DueShape || (buildsEverything_ && frame.Filler)) frame.Key = std::move(key);
    NoteEvent(Event::Key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const std::exception& error) {
    const std::string_view message = error.what();
    faultKind_ = message.find("invalid string") != std::string_view::npos    ? BrokenText
                 : message.find("number overflow") != std::string_view::npos ? BeyondNumbers
                                                                             : NoValue;
    return false;
  }

 private:
  enum class Event { Opened, Separator, Key, Literal, Number, String, Closed };

  enum class LastIs { Nothing, Plain, Closed };

  // An open list or object, which its filler reads unless no reader looks at it.
  struct Frame {
    bool IsObject = false;
    std::unique_ptr<JsonFiller> Filler;
    const JsonShape* Shape = nullptr;
    std::size_t Seen = 0;
    // A key has come, and its value not yet; the key and its shape, where it is read.
    bool ValueDue = false;
    std::string Key;
    const JsonShape* DueShape = nullptr;
    // Where everything is built, whether the member that comes is one that nothing names, and so the value that starts
    // now.
    bool DuePassedOver = false;
    bool PassesOver = false;
    // What came last, where it is read. A plain value waits, with its key, until what follows shows it whole, so
    // that damage after it can still take its place; of a list or object closed, whether it held anything.
    LastIs Last = LastIs::Nothing;
    std::optional<Json> Pending;
    std::string PendingKey;
    // Where the plain value that waits lies in the text, and where the frame's own opener stands.
    std::optional<std::pair<std::size_t, std::size_t>> PendingSpan;
    std::size_t Begin = 0;
    bool LastHeld = false;
    // How many values its filler took, and the key of the list or object opened last: where a cut leaves it open.
    std::size_t Placed = 0;
    std::string OpenedKey;
    // Of a frame passed over, whether it stands for a member that keeps its place in the frame around, and whether it
    // held a plain value but null.
    bool Summarized = false;
    bool Holds = false;
  };

  // Where reading takes up again after a fault.
  struct TakeUp {
    enum class Kind { Cut, AtKey, AtValue, Close } What = Kind::Cut;
    std::size_t Depth = 0;
    std::size_t At = 0;
  };

  // One parse, from `at`, until the parser ends the document or meets a fault.
  void RunFrom(std::size_t at, char reopened) {
    feed_.From = at;
    feed_.Reopened = reopened;
    feed_.Reached = at;
    CountLinesTo(at);
    depth_ = 0;
    reopening_ = reopened != 0;
    closedAll_ = false;
    abort_ = Abort::None;
    faultKind_ = NoValue;
    const std::size_t length = text_.size() - at + (reopened ? 1 : 0);
    const bool parsed = nlohmann::json::sax_parse(FeedIterator{&feed_, 0}, FeedIterator{&feed_, length}, this);
    if (parsed || (abort_ == Abort::None && closedAll_)) return Step(lastEnd_);
    if (abort_ == Abort::TooDeep) return SkipTooDeep();
    if (abort_ == Abort::StrayCloser) return Recover(strayAt_ + 1, true, StrayCloser);
    Recover(lastEnd_, false, faultKind_);
  }

  void CountLinesTo(std::size_t at) {
    for (; countedTo_ < at; ++countedTo_) {
      if (text_[countedTo_] == '\n') {
        ++nextLine_;
      } else if (!IsSpace(text_[countedTo_])) {
        line_ = nextLine_;
      }
    }
    feed_.Line = line_;
    feed_.NextLine = nextLine_;
  }

  void NoteEvent(Event event) {
    previousEnd_ = lastEnd_;
    lastEnd_ = feed_.Reached;
    // The parser has read one character past a number, unless the text ended there.
    if (event == Event::Number && lastEnd_ > 0 && !IsNumberCharacter(text_[lastEnd_ - 1])) --lastEnd_;
    lastEvent_ = event;
  }

  bool Plain(Json value, Event event) {
    NoteEvent(event);
    if (stack_.empty()) {
      if (!rootPlaced_) PlaceRoot(std::move(value));
      return true;
    }
    Frame& frame = stack_.back();
    const JsonShape* shape = ShapeOfNext(frame);
    if (Builds(frame, shape)) {
      Deliver(frame, std::move(value), std::pair(ValueBegin(previousEnd_), lastEnd_));
    } else if (Summarizes(frame)) {
      Deliver(frame, PassedOver(!value.IsNull()));
    } else {
      frame.Holds |= !value.IsNull();
      frame.Last = LastIs::Nothing;
    }
    return true;
  }

  // Where only some members are built of what the shape does not name, a member passed over keeps its place, as a
  // null where it held no plain value but null, however deep, and as true where it did: what changes the document as a
  // whole may count the members of an object or take out those that hold nothing.
  static bool Summarizes(const Frame& frame) { return frame.Filler && frame.PassesOver; }
  static Json PassedOver(bool holds) { return holds ? Json(true) : Json(); }

  bool Open(bool isObject) {
    if (std::exchange(reopening_, false)) {
      ++depth_;
      NoteEvent(Event::Opened);
      return true;
    }
    const JsonShape* shape = rootShape_;
    if (!stack_.empty()) shape = ShapeOfNext(stack_.back());
    const bool builds = stack_.empty() ? !rootPlaced_ : Builds(stack_.back(), shape);
    if ((builds && builtDepth_ + 1 >= Json::MaxDepth) || stack_.size() >= MaxSkippedDepth) {
      abort_ = Abort::TooDeep;
      tooDeepBuilt_ = builds;
      return false;
    }
    ++depth_;
    NoteEvent(Event::Opened);
    std::unique_ptr<JsonFiller> filler;
    if (stack_.empty() && builds) {
      rootPlaced_ = true;
      filler = root_.Open(isObject, feed_.Line);
    } else if (builds) {
      filler = OpenIn(stack_.back(), isObject);
    }
    if (!stack_.empty()) stack_.back().Last = LastIs::Nothing;
    const JsonShape* frameShape = filler ? shape : nullptr;
    const bool summarized = !builds && !stack_.empty() && Summarizes(stack_.back());
    builtDepth_ += filler ? 1 : 0;
    stack_.push_back({.IsObject = isObject,
                      .Filler = std::move(filler),
                      .Shape = frameShape,
                      .Begin = lastEnd_ - 1,
                      .Summarized = summarized});
    return true;
  }

  bool Close() {
    if (!CloserFits(feed_.Reached, stack_.size() - 1)) {
      abort_ = Abort::StrayCloser;
      strayAt_ = feed_.Reached - 1;
      return false;
    }
    NoteEvent(Event::Closed);
    PopClosed(lastEnd_);
    closedAll_ = --depth_ == 0;
    return true;
  }

  void PlaceRoot(Json value) {
    rootPlaced_ = true;
    value.line_ = feed_.Line;
    root_.Plain(std::move(value));
  }

  // A plain value is handed to the frame's filler once the next thing in the frame comes.
  void Deliver(Frame& frame, Json value, std::optional<std::pair<std::size_t, std::size_t>> span = std::nullopt) {
    Flush(frame);
    value.line_ = feed_.Line;
    frame.Pending.emplace(std::move(value));
    frame.PendingSpan = span;
    if (frame.IsObject) frame.PendingKey = std::move(frame.Key);
    frame.Last = LastIs::Plain;
  }

  static void Flush(Frame& frame) {
    if (!frame.Pending) return;
    if (frame.IsObject) frame.Filler->Key(frame.PendingKey);
    frame.Filler->Plain(std::move(*frame.Pending));
    frame.Pending.reset();
    if (frame.PendingSpan) frame.Filler->Spans(frame.PendingSpan->first, frame.PendingSpan->second);
    frame.PendingSpan.reset();
    ++frame.Placed;
  }

  std::unique_ptr<JsonFiller> OpenIn(Frame& frame, bool isObject) {
    Flush(frame);
    frame.OpenedKey = frame.Key;
    if (frame.IsObject) frame.Filler->Key(frame.Key);
    ++frame.Placed;
    return frame.Filler->Open(isObject, feed_.Line);
  }

  // The filler of what holds the frame at `depth`.
  JsonFiller& Around(std::size_t depth) { return depth == 0 ? root_ : *stack_[depth - 1].Filler; }

  // Closes the filler of the frame at `depth`, and says whether it closed as a whole; a filler that throws, as one
  // that reads a text whole does, fails within what holds it.
  bool CloseFiller(Frame& frame, std::size_t depth) {
    return CloseFiller(frame, depth, [&] { frame.Filler->Close(); });
  }

  template <class Closing>
  bool CloseFiller(Frame& frame, std::size_t depth, const Closing& close) {
    if (!frame.Filler) return false;
    Flush(frame);
    try {
      close();
    } catch (const JsonError& error) {
      Around(depth).Fail(error);
      return false;
    }
    return true;
  }

  // Whether the value that starts in the frame, of that shape, is read. A list's bound holds wherever everything is
  // read, too.
  bool Builds(const Frame& frame, const JsonShape* shape) const {
    return frame.Filler && (shape || (buildsEverything_ && !IsList(frame) && !frame.PassesOver));
  }

  static bool IsList(const Frame& frame) { return frame.Shape && frame.Shape->GetKind() == JsonShape::Kind::List; }

  // The shape of the value that starts now in the frame, or null when no reader looks at it.
  static const JsonShape* ShapeOfNext(Frame& frame) {
    frame.PassesOver = false;
    if (frame.IsObject) {
      frame.ValueDue = false;
      frame.PassesOver = std::exchange(frame.DuePassedOver, false);
      return std::exchange(frame.DueShape, nullptr);
    }
    if (!frame.Shape) return nullptr;
    switch (frame.Shape->GetKind()) {
      case JsonShape::Kind::Whole: return frame.Shape;
      case JsonShape::Kind::List:
        return frame.Seen++ < frame.Shape->MaxEntries() || frame.Shape->KeepsLast() ? &frame.Shape->Entry() : nullptr;
      default: return nullptr;
    }
  }

  // A closer at `at` closes the frame when what follows fits the frame around it.
  bool CloserFits(std::size_t at, std::size_t frame) const {
    const std::size_t next = SkipSpace(at);
    if (next >= text_.size()) return true;
    const char c = text_[next];
    // What follows the document is no part of it, unless it goes on as a document would.
    if (frame == 0) return c != ',' && !IsCloser(c);
    const Frame& around = stack_[frame - 1];
    if (IsCloser(c)) return (c == '}') == around.IsObject;
    // Damage after the closer is no reason to doubt it: only a separator or closer that the frame around does not
    // await is.
    if (c != ',') return true;
    const std::size_t after = SkipSpace(next + 1);
    if (after >= text_.size()) return true;
    if (IsCloser(text_[after])) return (text_[after] == '}') == around.IsObject;
    if (!IsKeyAt(after)) return !around.IsObject;
    const std::string_view key = KeyAt(after);
    // A section's name begins the next member of the record of sections, and of no other.
    if (const std::optional<std::size_t> sections = SectionsNaming(key, frame)) return *sections + 1 == frame;
    // A member that the record being closed has, and the one around it has not, is the closed one's after all.
    return around.IsObject && !(Knows(stack_[frame], key) && around.Shape && !Knows(around, key));
  }

  static bool HoldsSomething(const Json& value) { return (value.IsObject() || value.IsArray()) && value.Size() > 0; }

  // Whether what came last in the frame is a list or object that held something (a mark is one too).
  static bool LastHeldSomething(const Frame& frame) {
    return frame.Last == LastIs::Plain ? HoldsSomething(*frame.Pending) : frame.LastHeld;
  }

  // Whether a value that begins with `first` is of the kind that the shape reads.
  static bool Fits(const JsonShape& shape, char first) {
    switch (shape.GetKind()) {
      case JsonShape::Kind::Whole: return true;
      case JsonShape::Kind::List: return first == '[';
      case JsonShape::Kind::Plain: return first != '[' && first != '{';
      default: return first == '{';
    }
  }

  static bool Knows(const Frame& frame, std::string_view key) {
    return frame.IsObject && frame.Shape && frame.Shape->Member(key);
  }

  // The record of sections, among the frames below `below`, that the key begins a section of.
  std::optional<std::size_t> SectionsNaming(std::string_view key, std::size_t below) const {
    for (std::size_t frame = std::min(below, stack_.size()); frame-- > 0;) {
      if (stack_[frame].Shape && stack_[frame].Shape->IsSection(key)) return frame;
    }
    return std::nullopt;
  }

  std::string_view KeyAt(std::size_t at) const { return text_.substr(at + 1, TextEnd(at) - at - 1); }

  // Closes the frame on top, whose closer ends before `end`.
  void PopClosed(std::size_t end) {
    const bool whole = CloseFiller(stack_.back(), stack_.size() - 1);
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    if (whole) Around(stack_.size()).Spans(frame.Begin, end);
    builtDepth_ -= frame.Filler ? 1 : 0;
    if (frame.Filler && IsList(frame) && frame.Seen > frame.Shape->MaxEntries()) {
      const std::size_t bound = frame.Shape->MaxEntries();
      result_.LeftOut.emplace_back(PathTo(stack_.size()), frame.Shape->KeepsLast()
                                                              ? detail::LeftOutBefore(frame.Seen - bound, bound)
                                                              : detail::LeftOutPast(frame.Seen - bound, bound));
    }
    if (!stack_.empty() && frame.Summarized) return Deliver(stack_.back(), PassedOver(frame.Holds));
    if (!stack_.empty() && !frame.Filler) stack_.back().Holds |= frame.Holds;
    NoteClosed(frame);
  }

  // The frame now on top heard the list or object that came last in it close.
  void NoteClosed(const Frame& closed) {
    if (stack_.empty()) return;
    stack_.back().Last = closed.Filler ? LastIs::Closed : LastIs::Nothing;
    stack_.back().LastHeld = closed.Placed > 0;
  }

  // Takes out a frame that the text never closed, its filler never closed: what holds it hears that it failed, when
  // it is the outermost of those taken out.
  void PopUnclosed(bool outermost) {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    builtDepth_ -= frame.Filler ? 1 : 0;
    if (!frame.Filler || !outermost) return;
    if (frame.Shape && frame.Shape->GetKind() == JsonShape::Kind::Map) return KeepUnclosedMap(frame);
    frame.Filler.reset();
    Around(stack_.size()).Fail(JsonError(std::string(Unclosed), line_));
    Count(Unclosed, true);
    ++result_.Damaged;
    if (!stack_.empty()) stack_.back().Last = LastIs::Nothing;
  }

  // The entries of a map stand each by itself: of one that the text never closed, only the entry that was being read
  // when the damage came is lost.
  void KeepUnclosedMap(Frame& map) {
    if (map.Placed > 0 && map.Last == LastIs::Nothing) {
      map.Last = LastIs::Closed;
      MarkLast(map, Unclosed);
    }
    CloseFiller(map, stack_.size());
    NoteClosed(map);
  }

  // The keys and indexes that lead to the frame at `depth`.
  std::string PathTo(std::size_t depth) const {
    std::string path;
    for (std::size_t at = 0; at < depth && stack_[at].Filler; ++at) path += "/" + stack_[at].Filler->Step();
    return path;
  }

  // What follows the last thing read, from `at`: a separator, a closer, the end, or damage.
  void Step(std::size_t at) {
    while (true) {
      at = SkipSpace(at);
      if (stack_.empty()) return Finish();
      if (at >= text_.size()) return Cut();
      const char c = text_[at];
      if (c == ',') {
        lastEnd_ = at + 1;
        lastEvent_ = Event::Separator;
        return Resume(at + 1, stack_.back().IsObject ? '{' : '[');
      }
      if (!IsCloser(c) || (c == '}') != stack_.back().IsObject || !CloserFits(at + 1, stack_.size() - 1))
        return Recover(at, true, IsCloser(c) ? StrayCloser : NoSeparator);
      PopClosed(at + 1);
      lastEnd_ = ++at;
      lastEvent_ = Event::Closed;
    }
  }

  // Damage from `from` on: marks what it costs, and finds where reading takes up again. `afterValue` says that the
  // value before the damage was whole.
  void Recover(std::size_t from, bool afterValue, std::string_view kind) {
    if (stack_.empty()) return RecoverAtTheTop(from);
    Frame& frame = stack_.back();
    std::size_t scan = from;
    bool valueDue =
        !afterValue && (lastEvent_ == Event::Opened || lastEvent_ == Event::Separator || lastEvent_ == Event::Key);
    if (!afterValue) {
      const std::size_t next = SkipSpace(lastEnd_);
      if (next < text_.size() && text_[next] == ',' && !valueDue) {
        valueDue = true;
        scan = next + 1;
      } else if (next < text_.size() && text_[next] == ':' && lastEvent_ == Event::String && !frame.IsObject) {
        return KeyInList(from);
      }
    }
    if (!valueDue && TextRanIntoKey(from)) return UnclosedTextBefore(lastEnd_ - 1);
    if (!valueDue) {
      if (const std::optional<TakeUp> next = MissingSeparator(from)) {
        Count(NoSeparator, frame.Filler != nullptr);
        return Apply(*next);
      }
      scan = PastLoneQuote(scan);
    }
    const TakeUp takeUp = FindTakeUp(scan);
    if (takeUp.What == TakeUp::Kind::Cut) return Cut();
    // A frame that is taken out as unclosed is marked as a whole.
    if (takeUp.Depth + 1 < stack_.size()) return Apply(takeUp);
    std::size_t next = SkipSpace(scan);
    if (next < text_.size() && text_[next] == ':') next = SkipSpace(next + 1);
    const bool endsHere = next < text_.size() && (text_[next] == ',' || IsCloser(text_[next]));
    if (valueDue && frame.IsObject && frame.ValueDue) {
      PlaceMark(frame, endsHere ? MissingValue : kind);
    } else if (valueDue && !frame.IsObject && !(endsHere && text_[next] == ']')) {
      PlaceMark(frame, kind);
    } else if (!valueDue && frame.Last != LastIs::Nothing && !(kind == StrayCloser && LastHeldSomething(frame))) {
      // A list or object that holds what its own closer closed is whole, whatever stray closer follows it.
      MarkLast(frame, kind == NoValue ? NoSeparator : kind);
    } else {
      Count(kind, frame.Filler != nullptr);
    }
    Apply(takeUp);
  }

  // A text that was never closed runs to the quote that opens the next key: what follows that quote is the key's
  // name, and no separator.
  bool TextRanIntoKey(std::size_t from) const {
    return lastEvent_ == Event::String && stack_.back().IsObject && from == lastEnd_ && lastEnd_ > 0 &&
           text_[lastEnd_ - 1] == '"' && from < text_.size() && !IsSpace(text_[from]) && IsKeyAt(lastEnd_ - 1);
  }

  void UnclosedTextBefore(std::size_t keyAt) {
    Frame& frame = stack_.back();
    if (frame.Last != LastIs::Nothing) {
      MarkLast(frame, UnclosedText);
    } else {
      Count(UnclosedText, frame.Filler != nullptr);
    }
    Apply({TakeUp::Kind::AtKey, *ObjectForKey(keyAt), keyAt});
  }

  // A key where a list's entry belongs: the list was not closed, and the key is the next member of an object that
  // holds it.
  void KeyInList(std::size_t from) {
    Frame& list = stack_.back();
    if (list.Last == LastIs::Plain) {
      list.Pending.reset();
      list.Last = LastIs::Nothing;
    }
    const std::size_t keyAt = SkipSpaceAndCommas(previousEnd_);
    const std::optional<std::size_t> object = ObjectForKey(keyAt);
    if (!object) return Apply(FindTakeUp(std::max(from, lastEnd_)));
    Apply({TakeUp::Kind::AtKey, *object, keyAt});
  }

  // The text begins with damage: the document is the first list or object after it.
  void RecoverAtTheTop(std::size_t from) {
    if (rootPlaced_) return Finish();
    const std::size_t start = text_.find_first_of("{[", std::max(from, resumeAt_ + 1));
    if (start == std::string_view::npos) return Finish();
    Resume(start, 0);
  }

  // A member or entry that follows the one before without a separator.
  std::optional<TakeUp> MissingSeparator(std::size_t from) const {
    const std::size_t next = SkipSpace(from);
    if (next >= text_.size() || next == lastEnd_) return std::nullopt;
    if (stack_.back().IsObject && IsKeyAt(next)) {
      const std::optional<std::size_t> sections = SectionsNaming(KeyAt(next), stack_.size());
      return TakeUp{TakeUp::Kind::AtKey, sections.value_or(stack_.size() - 1), next};
    }
    if (!stack_.back().IsObject && StartsValue(text_[next]) && !IsKeyAt(next))
      return TakeUp{TakeUp::Kind::AtValue, stack_.size() - 1, next};
    return std::nullopt;
  }

  // A quote that stands alone in a text ends it early: what came after belongs to the damaged value, up to the
  // quote that was to end it. One that stands where a separator belongs is passed over.
  std::size_t PastLoneQuote(std::size_t at) const {
    if (at >= text_.size()) return at;
    if (lastEvent_ == Event::String && at == lastEnd_ && !IsSpace(text_[at]) && text_[at] != ',' &&
        !IsCloser(text_[at])) {
      const std::size_t quote = text_.find('"', at);
      return quote == std::string_view::npos ? text_.size() : quote + 1;
    }
    const std::size_t next = SkipSpace(at);
    return next < text_.size() && text_[next] == '"' ? next + 1 : at;
  }

  // The first place from `at` where the text goes on as the open frames await: a separator before the next member
  // or entry, or a closer, outside whatever lists and objects the damage itself opens.
  TakeUp FindTakeUp(std::size_t at) const {
    const std::size_t from = at;
    std::size_t depth = 0;
    while (at < text_.size()) {
      const char c = text_[at];
      // The parser refused a key that begins where the scan does.
      if (c == '"' && depth == 0 && at > from && stack_.back().IsObject && IsKeyAt(at)) {
        // A member that no separator comes before, as after a comment.
        return {TakeUp::Kind::AtKey, *ObjectForKey(at), at};
      } else if (c == '"') {
        at = TextEnd(at);
        if (at >= text_.size()) break;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (IsCloser(c) && depth > 0) {
        --depth;
      } else if (IsCloser(c)) {
        if (const std::optional<std::size_t> frame = FrameClosedBy(c, at)) return {TakeUp::Kind::Close, *frame, at + 1};
      } else if (c == ',' && depth == 0) {
        const std::size_t next = SkipSpace(at + 1);
        if (next < text_.size() && IsKeyAt(next)) {
          if (const std::optional<std::size_t> object = ObjectForKey(next)) return {TakeUp::Kind::AtKey, *object, next};
        } else if (next < text_.size() && !stack_.back().IsObject && StartsValue(text_[next])) {
          return {TakeUp::Kind::AtValue, stack_.size() - 1, next};
        }
      }
      ++at;
    }
    return {};
  }

  // The frame that a closer at `at` closes: the innermost when it matches; for a '}', the innermost object when only
  // lists that were never closed stand above it.
  std::optional<std::size_t> FrameClosedBy(char closer, std::size_t at) const {
    std::size_t frame = stack_.size() - 1;
    if (closer == '}') {
      while (frame > 0 && !stack_[frame].IsObject) --frame;
    }
    if (stack_[frame].IsObject != (closer == '}')) return std::nullopt;
    if (closer == ']' && frame != stack_.size() - 1) return std::nullopt;
    return CloserFits(at + 1, frame) ? std::optional(frame) : std::nullopt;
  }

  // The object whose next member the key at `at` begins: the innermost whose record has such a member, or else the
  // innermost object.
  std::optional<std::size_t> ObjectForKey(std::size_t at) const {
    const std::string_view key = KeyAt(at);
    if (const std::optional<std::size_t> sections = SectionsNaming(key, stack_.size())) return sections;
    const std::size_t valueAt = SkipSpace(SkipSpace(TextEnd(at) + 1) + 1);
    const char first = valueAt < text_.size() ? text_[valueAt] : '\0';
    std::optional<std::size_t> innermost, knowing;
    for (std::size_t frame = stack_.size(); frame-- > 0;) {
      const Frame& open = stack_[frame];
      if (!open.IsObject) continue;
      if (!innermost) innermost = frame;
      if (!open.Filler || !Knows(open, key)) continue;
      if (Fits(*open.Shape->Member(key), first)) return frame;
      if (!knowing) knowing = frame;
    }
    return knowing ? knowing : innermost;
  }

  void Apply(const TakeUp& takeUp) {
    if (takeUp.What == TakeUp::Kind::Cut) return Cut();
    while (stack_.size() > takeUp.Depth + 1) PopUnclosed(stack_.size() == takeUp.Depth + 2);
    if (takeUp.What == TakeUp::Kind::Close) {
      PopClosed(takeUp.At);
      lastEnd_ = takeUp.At;
      lastEvent_ = Event::Closed;
      return Step(takeUp.At);
    }
    lastEnd_ = takeUp.At;
    lastEvent_ = Event::Separator;
    Resume(takeUp.At, takeUp.What == TakeUp::Kind::AtKey ? '{' : '[');
  }

  // A list or object deeper than a document may nest costs itself, whatever it holds.
  void SkipTooDeep() {
    std::size_t at = feed_.Reached - 1;
    for (std::size_t depth = 0; at < text_.size(); ++at) {
      const char c = text_[at];
      if (c == '"') {
        at = TextEnd(at);
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (IsCloser(c) && --depth == 0) {
        break;
      }
    }
    if (at >= text_.size()) return Cut();
    if (stack_.empty()) return Finish();
    Frame& frame = stack_.back();
    frame.Last = LastIs::Nothing;
    if (tooDeepBuilt_) {
      Deliver(frame, MarkOf(TooDeep));
      Count(TooDeep, true);
      ++result_.Damaged;
    }
    lastEnd_ = at + 1;
    lastEvent_ = Event::Closed;
    Step(at + 1);
  }

  void PlaceMark(Frame& frame, std::string_view reason) {
    const bool built = Builds(frame, ShapeOfNext(frame));
    Count(reason, built);
    if (!built) return;
    Deliver(frame, MarkOf(reason));
    ++result_.Damaged;
  }

  // A plain value that waits is marked in its place; a list or object already closed fails within its frame.
  void MarkLast(Frame& frame, std::string_view reason) {
    if (frame.Last == LastIs::Plain) {
      *frame.Pending = MarkOf(reason);
      frame.Pending->line_ = line_;
      frame.PendingSpan.reset();
    } else {
      frame.Filler->Fail(JsonError(std::string(reason), line_));
    }
    Count(reason, true);
    ++result_.Damaged;
  }

  // Damage that no reader looks at costs nothing, and is not told.
  void Count(std::string_view kind, bool built) {
    if (!built) return;
    auto& kinds = result_.DamageByKind;
    const auto found = std::ranges::find(kinds, kind, &std::pair<std::string, std::size_t>::first);
    if (found == kinds.end()) {
      kinds.emplace_back(kind, 1);
    } else {
      ++found->second;
    }
  }

  void Resume(std::size_t at, char reopened) {
    resumeAt_ = at;
    resumeIn_ = reopened;
  }

  void Finish() { done_ = true; }

  // The text ends within the document. A number or word that it ends in is left out, since the cut may have taken
  // its last characters.
  void Cut() {
    done_ = true;
    result_.Whole = false;
    if (stack_.empty()) return;
    Frame& frame = stack_.back();
    const bool endsInPlain = (lastEvent_ == Event::Number || lastEvent_ == Event::Literal) && lastEnd_ == text_.size();
    if (endsInPlain && frame.Last == LastIs::Plain) frame.Pending.reset();
    for (std::size_t depth = 0; depth + 1 < stack_.size() && stack_[depth + 1].Filler; ++depth) {
      result_.OpenPath.push_back(StepToOpen(stack_[depth]));
      result_.OpenPathIndexes.push_back(!stack_[depth].IsObject);
    }
    for (std::size_t depth = stack_.size(); depth-- > 0;) {
      const bool lastOpen = depth + 1 < stack_.size() && stack_[depth + 1].Filler;
      CloseFiller(stack_[depth], depth, [&] { stack_[depth].Filler->CloseCut(lastOpen); });
    }
  }

  // The key or index of what the frame opened last, as the document holds it once a list keeps its last entries.
  static std::string StepToOpen(const Frame& frame) {
    if (frame.IsObject) return frame.OpenedKey;
    const bool keepsLast = IsList(frame) && frame.Shape->KeepsLast();
    return std::to_string((keepsLast ? std::min(frame.Placed, frame.Shape->MaxEntries()) : frame.Placed) - 1);
  }

  std::size_t SkipSpace(std::size_t at) const {
    while (at < text_.size() && IsSpace(text_[at])) ++at;
    return at;
  }

  // Where the value begins that follows what ended at `at`, past the separator or colon before it.
  std::size_t ValueBegin(std::size_t at) const {
    while (at < text_.size() && (IsSpace(text_[at]) || text_[at] == ',' || text_[at] == ':')) ++at;
    return at;
  }

  std::size_t SkipSpaceAndCommas(std::size_t at) const {
    while (at < text_.size() && (IsSpace(text_[at]) || text_[at] == ',')) ++at;
    return at;
  }

  // The closing quote of the text that opens at `at`, or the end of the text. No text holds a line's end: one that
  // meets it was never closed, and ends there.
  std::size_t TextEnd(std::size_t at) const {
    for (std::size_t from = at + 1;;) {
      const std::size_t quote = std::min(text_.find('"', from), text_.size());
      const std::size_t lineEnd = text_.substr(0, quote).find('\n', from);
      if (lineEnd != std::string_view::npos) return lineEnd;
      if (quote == text_.size()) return quote;
      std::size_t backslashes = 0;
      while (text_[quote - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return quote;
      from = quote + 1;
    }
  }

  // Whether a key, a text followed by a colon, begins at `at`.
  bool IsKeyAt(std::size_t at) const {
    if (text_[at] != '"') return false;
    const std::size_t end = TextEnd(at);
    if (end >= text_.size() || text_[end] != '"') return false;
    const std::size_t colon = SkipSpace(end + 1);
    return colon < text_.size() && text_[colon] == ':';
  }

  enum class Abort { None, StrayCloser, TooDeep };
  // What no reader looks at may nest deeper than a document, but not without end: each open list costs a frame.
  static constexpr std::size_t MaxSkippedDepth = 4096;

  std::string_view text_;
  const JsonShape* rootShape_;
  JsonFiller& root_;
  const bool buildsEverything_;
  const JsonShape* unshaped_;
  JsonApart result_;
  std::vector<Frame> stack_;
  std::size_t builtDepth_ = 0;
  bool rootPlaced_ = false;

  // Where the next parse begins, and the bracket that reopens the frame it begins in.
  bool done_ = false;
  std::size_t resumeAt_ = 0;
  char resumeIn_ = 0;

  // The parse under way: its feed, how deep it is, and how it stopped.
  Feed feed_;
  std::size_t depth_ = 0;
  bool reopening_ = false;
  bool closedAll_ = false;
  Abort abort_ = Abort::None;
  std::size_t strayAt_ = 0;
  bool tooDeepBuilt_ = false;
  std::string_view faultKind_ = NoValue;

  // Where the last thing read ended, and the one before it, and what it was.
  std::size_t lastEnd_ = 0;
  std::size_t previousEnd_ = 0;
  Event lastEvent_ = Event::Opened;

  std::size_t countedTo_ = 0;
  int line_ = 1;
  int nextLine_ = 1;
};

JsonApart ReadJsonApart(std::string_view text) {
  return ReadJsonApart(text, JsonShape::Whole());
}

JsonApart ReadJsonApart(std::string_view text, const JsonShape& shape, JsonApartBuilds builds,
                        const JsonShape* unshaped) {
  Json value;
  JsonApartRoot root(value, shape);
  JsonApart read = ReadJsonApartInto(text, shape, root, builds, unshaped);
  read.Value = std::move(value);
  return read;
}

JsonApart ReadJsonApartInto(std::string_view text, const JsonShape& shape, JsonFiller& root, JsonApartBuilds builds,
                            const JsonShape* unshaped) {
  return JsonApartReader(text, shape, root, builds, unshaped).Read();
}

std::unique_ptr<JsonFiller> BuildApart(bool isObject, int line, const JsonShape* shape,
                                       std::function<void(Json&&)> done) {
  return std::make_unique<OwnedApartTree>(JsonApartTree::Container(isObject, line), shape, std::move(done));
}

std::unique_ptr<JsonFiller> PassOverApart() {
  return std::make_unique<PassedOver>();
}

// The reader hands over only what its shape builds: a member is of its record's shape for it, an entry of its list's.
const JsonShape* ShapeWithin(const JsonShape* shape, bool inObject, std::string_view key) {
  if (!shape) return nullptr;
  if (inObject) return shape->Member(key);
  if (shape->GetKind() == JsonShape::Kind::Whole) return shape;
  return shape->GetKind() == JsonShape::Kind::List ? &shape->Entry() : nullptr;
}

Json UnreadableMark(std::string_view reason) {
  return MarkOf(reason);
}

const std::string* UnreadableReason(const Json& value) {
  // A mark stays one when something adds members to it, as a migration that completes a record.
  if (!value.IsObject()) return nullptr;
  const Json* reason = value.Find(MarkKey);
  return reason && reason->IsString() ? &reason->AsString() : nullptr;
}

}  // namespace lw
