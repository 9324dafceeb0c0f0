#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

namespace lw {

struct TemplateAttribute;
struct TemplateElement;

// Typed access to the attributes of one template element. A malformed value throws with its file and line.
class Attributes {
 public:
  explicit Attributes(const TemplateElement& element, std::string prefix = {});

  bool Has(std::string_view name) const;

  std::string Text(std::string_view name, std::string_view fallback = {});
  bool Bool(std::string_view name, bool fallback = false);
  int Int(std::string_view name, int fallback = 0);
  float Float(std::string_view name, float fallback = 0);
  // "x y", or one number for both.
  Vec2 Pair(std::string_view name, Vec2 fallback = {0, 0});
  // "all", "horizontal vertical" or "left top right bottom".
  Margins Edges(std::string_view name);
  // "top-left", "top", ..., "center", or two numbers, as fractions of a rectangle from its bottom left.
  Vec2 Spot(std::string_view name, Vec2 fallback = {0.5f, 0.5f});
  Color Colour(std::string_view name, Color fallback = {1, 1, 1, 1});
  std::vector<float> Numbers(std::string_view name);

  template <class T>
  T Choice(std::string_view name, std::initializer_list<std::pair<std::string_view, T>> choices, T fallback) {
    if (!Has(name)) return fallback;
    const std::string word = Text(name);
    std::string known;
    for (const auto& [choice, value] : choices) {
      if (choice == word) return value;
      known.append(" ").append(choice);
    }
    Fail(name, "must be one of" + known);
  }

  [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
  // Fails on the first attribute that nobody has asked for, other than those that start with "data-".
  void RequireAllRead() const;

 private:
  const TemplateAttribute* Find(std::string_view name) const;
  const TemplateAttribute* Read(std::string_view name);

  const TemplateElement& element_;
  std::string prefix_;
  std::vector<bool> read_;
};

std::vector<std::string_view> SplitWords(std::string_view text);
std::optional<float> ParseNumber(std::string_view word);

}  // namespace lw
