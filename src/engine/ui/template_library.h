#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace lw {

// Where something stands in a content file. Every element and attribute has one, so it names the file without a copy
// of its own: the names of the files read last as long as the process.
struct SourcePlace {
  std::string_view File;
  int Line = 0;

  // Throws a content error that starts with the file and the line.
  [[noreturn]] void Fail(const std::string& problem) const;
};

struct TemplateAttribute {
  // Names and values are kept once for the process, as file names are: the templates that a game reads hold tens of
  // thousands of attributes, and styles and includes repeat the same values in many of them.
  std::string_view Name;
  std::string_view Value;
  SourcePlace Place;
};

// An element of a view template, with its includes, parameters and styles already resolved.
struct TemplateElement {
  // Both are kept once for the process, as attributes' names are.
  std::string_view Kind;
  SourcePlace Place;
  // The name of the template of which this element is the root; empty for the other elements.
  std::string_view RootOf;
  std::vector<TemplateAttribute> Attributes;
  std::vector<TemplateElement> Children;

  const TemplateAttribute* Find(std::string_view name) const;
};

// Reads the view templates in content/views, each once, and the styles and colours in content/views/styles.
class TemplateLibrary {
 public:
  static TemplateLibrary& Get();

  // The template of that name ("mine/corridor"). Throws, with file and line, when it is missing or malformed.
  const TemplateElement& Template(std::string_view name);
  // The names of all the templates in the content folder.
  static std::vector<std::string> TemplateNames();

  // Reads "#rgb", "#rrggbb", "#rrggbbaa" or the name of a colour, optionally followed by an opacity ("black 0.6").
  std::optional<Color> ParseColor(std::string_view text);

  // Supply a template, or a file of styles, that is not in the content folder.
  void DefineTemplate(const std::string& name, std::string_view xml);
  void DefineStyles(const std::string& file, std::string_view xml);

 private:
  const TemplateElement& Source(const std::string& name, const SourcePlace* includedAt);
  TemplateElement OwnSource(const std::string& name);
  void Expand(TemplateElement& element, int depth);
  void ExpandInclude(TemplateElement& include, int depth);
  void ApplyStyles(TemplateElement& element);
  void MergeStyles(TemplateElement& element, const TemplateAttribute& names, int depth) const;
  void LoadStyles();

  std::map<std::string, TemplateElement, std::less<>> sources_;
  std::map<std::string, TemplateElement, std::less<>> templates_;
  std::map<std::string, TemplateElement, std::less<>> styles_;
  std::map<std::string, Color, std::less<>> colors_;
  bool stylesLoaded_ = false;
};

}  // namespace lw
