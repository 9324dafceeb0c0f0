/*
 * Reads the attributes of one template element as typed values and reports bad ones at their place
 * in the template. The typed getters go through Text, which marks the attribute as read, and then
 * parse what it returns. Once an element's reader has asked for what it knows, RequireAllRead
 * rejects whatever was left over, so misspelt names do not pass silently. A missing attribute
 * gives the fallback, while one that is present but malformed fails.
 */
#include "engine/ui/attributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/ui/template_library.h"

namespace lw {

// The flags in read_ run parallel to the element's attributes, one for each by index.
Attributes::Attributes(const TemplateElement& element, std::string prefix)
    : element_(element), prefix_(std::move(prefix)), read_(element.Attributes.size()) {}

// Does not count as reading: an attribute that is merely tested for still fails in RequireAllRead.
bool Attributes::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

std::string Attributes::Text(std::string_view name, std::string_view fallback) {
  const TemplateAttribute* attribute = Read(name);
  return std::string(attribute ? attribute->Value : fallback);
}

bool Attributes::Bool(std::string_view name, bool fallback) {
  return Choice<bool>(name, {{"true", true}, {"false", false}}, fallback);
}

int Attributes::Int(std::string_view name, int fallback) {
  if (!Has(name)) return fallback;
  const std::optional<int> value = ParseInt(Text(name));
  // The value is used right after this, so Fail must not return; the other getters rely on that
  // too.
  if (!value) Fail(name, "must be a whole number");
  return *value;
}

float Attributes::Float(std::string_view name, float fallback) {
  if (!Has(name)) return fallback;
  const std::vector<float> numbers = Numbers(name);
  // An attribute that is present but empty yields no numbers and fails here instead of giving the
  // fallback.
  if (numbers.size() != 1) Fail(name, "must be one number");
  return numbers[0];
}

Vec2 Attributes::Pair(std::string_view name, Vec2 fallback) {
  if (!Has(name)) return fallback;
  const std::vector<float> numbers = Numbers(name);
  if (numbers.empty() || numbers.size() > 2) Fail(name, "must be one or two numbers");
  // With one number, front and back are the same element, so "8" gives 8 and 8.
  return {numbers.front(), numbers.back()};
}

Margins Attributes::Edges(std::string_view name) {
  if (!Has(name)) return {};
  const std::vector<float> n = Numbers(name);
  if (n.size() == 4) return {n[0], n[1], n[2], n[3]};
  if (n.empty() || n.size() > 2) Fail(name, "must be one, two or four numbers");
  // Two numbers are repeated in turn: "4 8" becomes 4, 8, 4, 8, and "4" fills all four. Three are
  // refused.
  return {n.front(), n.back(), n.front(), n.back()};
}

Vec2 Attributes::Spot(std::string_view name, Vec2 fallback) {
  // Two words are taken as coordinates, as in "0.25 1". Anything else, a missing attribute
  // included, is left to Choice. In the named spots Y grows upwards, so the top is 1.
  if (SplitWords(Text(name)).size() == 2) return Pair(name);
  return Choice<Vec2>(name,
                      {{"top-left", {0, 1}},
                       {"top", {0.5f, 1}},
                       {"top-right", {1, 1}},
                       {"left", {0, 0.5f}},
                       {"center", {0.5f, 0.5f}},
                       {"right", {1, 0.5f}},
                       {"bottom-left", {0, 0}},
                       {"bottom", {0.5f, 0}},
                       {"bottom-right", {1, 0}}},
                      fallback);
}

Color Attributes::Colour(std::string_view name, Color fallback) {
  if (!Has(name)) return fallback;
  const std::optional<Color> color = TemplateLibrary::Get().ParseColor(Text(name));
  if (!color) Fail(name, "is not a colour");
  return *color;
}

std::vector<float> Attributes::Numbers(std::string_view name) {
  std::vector<float> numbers;
  // The words are views into this string, so it needs a name that outlives the loop.
  const std::string text = Text(name);
  for (const std::string_view word : SplitWords(text)) {
    const std::optional<float> number = ParseNumber(word);
    if (!number) Fail(name, "must consist of numbers");
    numbers.push_back(*number);
  }
  return numbers;
}

void Attributes::Fail(std::string_view name, const std::string& problem) const {
  const TemplateAttribute* attribute = Find(name);
  // Without an attribute to point at, the element's place is reported. That call has to throw or
  // otherwise not come back, since the next line uses the pointer.
  if (!attribute) element_.Place.Fail("'" + std::string(name) + "' of <" + std::string(element_.Kind) + "> " + problem);
  attribute->Place.Fail(std::string(attribute->Name) + "=\"" + std::string(attribute->Value) + "\" " + problem);
}

// Call it after the last getter, because an attribute not read by then counts as unknown. Names
// that start with "data-" are let through, and the first other unread one is reported.
void Attributes::RequireAllRead() const {
  for (std::size_t i = 0; i < read_.size(); ++i) {
    const TemplateAttribute& attribute = element_.Attributes[i];
    if (read_[i] || attribute.Name.starts_with("data-")) continue;
    attribute.Place.Fail("<" + std::string(element_.Kind) + "> has no attribute '" + std::string(attribute.Name) + "'");
  }
}

const TemplateAttribute* Attributes::Find(std::string_view name) const {
  return prefix_.empty() ? element_.Find(name) : element_.Find(prefix_ + std::string(name));
}

const TemplateAttribute* Attributes::Read(std::string_view name) {
  const TemplateAttribute* attribute = Find(name);
  // The index is the distance from the start of the element's list, so Find has to return a
  // pointer into that list, not to a copy.
  if (attribute) read_[static_cast<std::size_t>(attribute - element_.Attributes.data())] = true;
  return attribute;
}

// Splits at spaces alone, and runs of them yield no empty words: " 4  8" gives "4" and "8". The
// views are valid as long as the text behind them.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  // When no word is left, start is npos, which is larger than any size and ends the loop.
  for (std::size_t start = text.find_first_not_of(' '); start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  return words;
}

std::optional<float> ParseNumber(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12px" stops early and is refused. from_chars also accepts
  // "inf" and "nan", hence the check for a finite value.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lw
