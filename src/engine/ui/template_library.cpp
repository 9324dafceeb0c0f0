/*
 * Parses XML views into trees of TemplateElement and resolves them in a fixed order: parameters,
 * slots, includes, then styles. An include takes the first three steps itself, with its own
 * attributes and children as input, and is replaced by the resulting root. Styles come last, over
 * the whole tree, so they reach included elements and only fill what no template or include has
 * set. Parsed sources and finished templates are kept apart, because an include needs the source
 * as it stood before its parameters were filled in.
 */
#include "engine/ui/template_library.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <unordered_set>

#include "engine/core/content_files.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "engine/ui/attributes.h"

namespace lw {
namespace {

// Deep enough for any real view; reached only by an include or a style that contains itself.
constexpr int MaxNesting = 24;

using Parameters = std::map<std::string, std::string, std::less<>>;

// The file names, and the names, kinds and values of the templates read, each kept once for the process, which the
// templates refer to.
std::string_view Lasting(std::string_view text) {
  // With a transparent hash and comparison, a text already known is found without building a
  // string for it.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // The set keeps its strings at fixed addresses while it grows, and nothing is erased, so the
  // views handed out stay valid. In a vector, short texts would move along with their strings.
  static std::unordered_set<std::string, Hash, std::equal_to<>> texts;
  const auto known = texts.find(text);
  return known != texts.end() ? *known : *texts.emplace(text).first;
}

// Holds only a view of the text, which must last until Parse returns. The parsed elements do not
// refer to it, as their names and values go through Lasting.
class XmlFile {
 public:
  XmlFile(const std::string& name, std::string_view text) : name_(Lasting(name)), text_(text) {}

  TemplateElement Parse() const {
    pugi::xml_document document;
    // The default options drop comments and text made only of white space, so neither trips the
    // checks for a second root or for stray text.
    const auto result = document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) PlaceAt(result.offset).Fail(result.description());
    const pugi::xml_node root = document.document_element();
    // pugixml accepts several elements at the top level, so this has to be checked here.
    if (const pugi::xml_node second = root.next_sibling()) {
      PlaceAt(second.offset_debug()).Fail("a file has only one root element");
    }
    return Convert(root);
  }

 private:
  SourcePlace PlaceAt(std::ptrdiff_t offset) const { return {name_, LineAt(text_, static_cast<std::size_t>(offset))}; }

  TemplateElement Convert(const pugi::xml_node& node) const {
    TemplateElement element;
    element.Kind = Lasting(node.name());
    element.Place = PlaceAt(node.offset_debug());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      // pugixml lets a repeated attribute pass, and Find would then see only the first. Attributes
      // have no offset of their own in pugixml, so they take the element's place.
      if (element.Find(attribute.name())) element.Place.Fail(std::string("'") + attribute.name() + "' is given twice");
      element.Attributes.push_back({Lasting(attribute.name()), Lasting(attribute.value()), element.Place});
    }
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) element.Place.Fail("text belongs in an attribute");
      element.Children.push_back(Convert(child));
    }
    return element;
  }

  std::string_view name_;
  std::string_view text_;
};

std::optional<std::string> TakeAttribute(TemplateElement& element, std::string_view name) {
  const TemplateAttribute* attribute = element.Find(name);
  if (!attribute) return std::nullopt;
  // Copied before the erase, after which the pointer no longer leads to this attribute.
  std::string value(attribute->Value);
  element.Attributes.erase(element.Attributes.begin() + (attribute - element.Attributes.data()));
  return value;
}

std::string TakeRequired(TemplateElement& element, const std::string& name) {
  auto value = TakeAttribute(element, name);
  if (!value) element.Place.Fail("<" + std::string(element.Kind) + "> needs '" + name + "'");
  return *value;
}

// Removes the <Param> elements of a template's root and gives each the value that the include passes, or its default.
Parameters TakeParameters(TemplateElement& root, TemplateElement* include) {
  Parameters parameters;
  for (TemplateElement& child : root.Children) {
    if (child.Kind != "Param") continue;
    const std::string name = TakeRequired(child, "name");
    // Taking the value removes it from the include, so that ExpandInclude does not also copy it to
    // the root as an ordinary attribute. A value passed as empty still goes before the default.
    const auto passed = include ? TakeAttribute(*include, name) : std::nullopt;
    parameters[name] = passed.value_or(TakeAttribute(child, "default").value_or(""));
  }
  std::erase_if(root.Children, [](const TemplateElement& child) { return child.Kind == "Param"; });
  return parameters;
}

std::string WithParameters(std::string_view text, const Parameters& parameters) {
  std::string result;
  // Copies one character at a time, except that `$` takes along the letters, digits and hyphens
  // after it. With `width` as 40, "$width px" becomes "40 px"; "$width-2" looks for "width-2" and
  // stays as written if there is none. Inserted values are not searched again.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at + 1;
    if (text[at] == '$') {
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    }
    const auto parameter = end > at + 1 ? parameters.find(text.substr(at + 1, end - at - 1)) : parameters.end();
    result += parameter == parameters.end() ? text.substr(at, end - at) : std::string_view(parameter->second);
    at = end;
  }
  return result;
}

void SubstituteParameters(TemplateElement& element, const Parameters& parameters) {
  std::vector<TemplateAttribute> kept;
  for (const TemplateAttribute& attribute : element.Attributes) {
    const std::string value = WithParameters(attribute.Value, parameters);
    // An attribute that becomes empty through its parameters is left out, so that a style can
    // still fill it; one written as empty is kept.
    if (!value.empty() || attribute.Value.empty()) kept.push_back({attribute.Name, Lasting(value), attribute.Place});
  }
  element.Attributes = std::move(kept);
  for (TemplateElement& child : element.Children) SubstituteParameters(child, parameters);
}

using SlotContent = std::map<std::string, std::vector<TemplateElement>>;

// Replaces each <Slot> by the content meant for it, which leaves `content`, or else by its own children.
void FillSlots(TemplateElement& element, SlotContent& content) {
  std::vector<TemplateElement> children;
  for (TemplateElement& child : element.Children) {
    // Goes into the children first, so that slots within a slot's own default content are filled
    // too.
    FillSlots(child, content);
    if (child.Kind != "Slot") {
      children.push_back(std::move(child));
      continue;
    }
    // Extracting the content means that only the first slot of a name gets it; a second one falls
    // back to its own children. What is left in the map afterwards had no slot.
    auto given = content.extract(TakeAttribute(child, "name").value_or(""));
    std::ranges::move(given ? given.mapped() : child.Children, std::back_inserter(children));
  }
  element.Children = std::move(children);
}

// A kept template is built by appending attributes and children, which leaves vectors with room for as many again;
// the templates that a game reads add up to thousands of elements.
void Compact(TemplateElement& element) {
  element.Attributes.shrink_to_fit();
  for (TemplateElement& child : element.Children) Compact(child);
  element.Children.shrink_to_fit();
}

}  // namespace

void SourcePlace::Fail(const std::string& problem) const {
  throw ContentError(std::string(File), Line, problem);
}

// The pointer leads into Attributes and is good only until that vector changes.
const TemplateAttribute* TemplateElement::Find(std::string_view name) const {
  const auto found = std::ranges::find(Attributes, name, &TemplateAttribute::Name);
  return found == Attributes.end() ? nullptr : &*found;
}

TemplateLibrary& TemplateLibrary::Get() {
  return ProcessWide<TemplateLibrary>();
}

const TemplateElement& TemplateLibrary::Template(std::string_view name) {
  if (const auto known = templates_.find(name); known != templates_.end()) return known->second;
  LoadStyles();
  TemplateElement root = OwnSource(std::string(name));
  // Opened by itself, a template has no include to pass values, so its parameters take their
  // defaults. With no content given, its slots keep their own children.
  SubstituteParameters(root, TakeParameters(root, nullptr));
  SlotContent none;
  FillSlots(root, none);
  Expand(root, 0);
  ApplyStyles(root);
  root.RootOf = Lasting(name);
  Compact(root);
  // A map does not move its entries, so the reference stays valid when further templates are
  // added.
  return templates_.emplace(name, std::move(root)).first->second;
}

std::vector<std::string> TemplateLibrary::TemplateNames() {
  std::vector<std::string> names;
  for (const std::string& file : ListContent("views", ".xml")) {
    // Cuts 6 characters from the front and 4 from the end: the 23 characters of
    // "views/mine/corridor.xml" leave the 13 of "mine/corridor".
    const std::string name = file.substr(sizeof "views/" - 1, file.size() - sizeof "views/.xml" + 1);
    if (!name.starts_with("styles/")) names.push_back(name);
  }
  return names;
}

std::optional<Color> TemplateLibrary::ParseColor(std::string_view text) {
  LoadStyles();
  const std::vector<std::string_view> words = SplitWords(text);
  if (words.empty() || words.size() > 2) return std::nullopt;
  std::optional<Color> color;
  if (words[0].starts_with('#')) {
    color = Color::Parse(words[0]);
  } else if (const auto named = colors_.find(words[0]); named != colors_.end()) {
    color = named->second;
  }
  const std::optional<float> opacity = words.size() == 2 ? ParseNumber(words[1]) : 1.0f;
  if (!color || !opacity) return std::nullopt;
  // Multiplies the colour's own alpha rather than replacing it: 0.5 with an opacity of 0.6 gives
  // 0.3.
  color->A *= *opacity;
  return color;
}

void TemplateLibrary::DefineTemplate(const std::string& name, std::string_view xml) {
  TemplateElement source = XmlFile("views/" + name + ".xml", xml).Parse();
  Compact(source);
  // Both Source and OwnSource look here before they read a file, so a template supplied beforehand
  // goes before a file of that name. A source already kept is not replaced.
  sources_.emplace(name, std::move(source));
}

void TemplateLibrary::DefineStyles(const std::string& file, std::string_view xml) {
  LoadStyles();
  // The loop keeps the whole element that Parse returns alive, not just its children.
  for (TemplateElement& entry : XmlFile(file, xml).Parse().Children) {
    // Taken out of the entry, so that a style's name is not merged into elements as if it were one
    // of its attributes.
    const std::string name = TakeRequired(entry, "name");
    bool isNew = false;
    if (entry.Kind == "Style") {
      isNew = styles_.emplace(name, entry).second;
    } else if (entry.Kind == "Color") {
      // The value may itself name a colour defined earlier, with an opacity of its own.
      const std::optional<Color> color = ParseColor(TakeRequired(entry, "value"));
      if (!color) entry.Place.Fail("the value of '" + name + "' is not a colour");
      isNew = colors_.emplace(name, *color).second;
    } else {
      entry.Place.Fail("unknown element <" + std::string(entry.Kind) + "> among styles");
    }
    if (!isNew) entry.Place.Fail("'" + name + "' is defined twice");
  }
}

const TemplateElement& TemplateLibrary::Source(const std::string& name, const SourcePlace* includedAt) {
  if (!sources_.contains(name)) {
    const std::string file = "views/" + name + ".xml";
    // Reported at the include, where the wrong name stands.
    if (includedAt && !ContentExists(file)) includedAt->Fail("there is no template '" + name + "'");
    DefineTemplate(name, ReadContent(file));
  }
  return sources_.at(name);
}

// The expanded template is kept, so its own file is kept parsed only once another template includes it: most are
// included by none.
TemplateElement TemplateLibrary::OwnSource(const std::string& name) {
  if (const auto known = sources_.find(name); known != sources_.end()) return known->second;
  const std::string file = "views/" + name + ".xml";
  // Parsed within the same expression, since XmlFile only views the text that ReadContent gives.
  return XmlFile(file, ReadContent(file)).Parse();
}

void TemplateLibrary::Expand(TemplateElement& element, int depth) {
  if (element.Kind == "Include") return ExpandInclude(element, depth);
  // The depth counts includes within includes, not levels of the tree, so children get the same
  // depth.
  for (TemplateElement& child : element.Children) Expand(child, depth);
}

void TemplateLibrary::ExpandInclude(TemplateElement& include, int depth) {
  const std::string name = TakeRequired(include, "template");
  if (depth > MaxNesting) include.Place.Fail("'" + name + "' includes itself");
  // A copy, because the kept source must stay unresolved for the next include, which may pass
  // other values.
  TemplateElement root = Source(name, &include.Place);
  // Done before the content from the include comes in, so that content is not searched for this
  // template's parameters. It also comes before the root's own includes are expanded, which lets a
  // template hand its parameters on.
  SubstituteParameters(root, TakeParameters(root, &include));
  // What remains on the include, after the template's name and the parameters, overrides the
  // root's attributes. The old one is removed first, so that no name stands twice.
  for (const TemplateAttribute& attribute : include.Attributes) {
    TakeAttribute(root, attribute.Name);
    root.Attributes.push_back(attribute);
  }

  SlotContent content;
  for (TemplateElement& child : include.Children) {
    const std::string slot = TakeAttribute(child, "slot").value_or("");
    content[slot].push_back(std::move(child));
  }
  // Runs while the root's own includes are still unexpanded, so a slot placed inside one of them
  // hands the content on to the inner template.
  FillSlots(root, content);
  for (auto& [slot, elements] : content) {
    // Content left under a name is an error, while nameless content without a slot goes to the end
    // of the root's children. Each entry was made by adding an element, so there is a first one.
    if (!slot.empty()) elements.front().Place.Fail("'" + name + "' has no slot '" + slot + "'");
    std::ranges::move(elements, std::back_inserter(root.Children));
  }

  Expand(root, depth + 1);
  // Set after Expand, because a root that is itself an include is replaced there, RootOf included;
  // the outer template's name is the one that stays.
  root.RootOf = Lasting(name);
  include = std::move(root);
}

void TemplateLibrary::ApplyStyles(TemplateElement& element) {
  // The first to set an attribute wins: the element itself, then the styles it names, then the
  // style called after its kind.
  if (const auto names = TakeAttribute(element, "style")) MergeStyles(element, {"style", *names, element.Place}, 0);
  if (styles_.contains(element.Kind)) MergeStyles(element, {"style", element.Kind, element.Place}, 0);
  for (TemplateElement& child : element.Children) ApplyStyles(child);
}

// Merging only fills gaps, so it goes from the style that counts most, the last one named, to those it is based on.
void TemplateLibrary::MergeStyles(TemplateElement& element, const TemplateAttribute& names, int depth) const {
  if (depth > MaxNesting) names.Place.Fail("the style '" + std::string(names.Value) + "' is based on itself");
  const std::vector<std::string_view> words = SplitWords(names.Value);
  // For "A B", where B is based on C, the order is B, C, A: each style is followed by its bases
  // before the one named to its left.
  for (auto name = words.rbegin(); name != words.rend(); ++name) {
    const auto style = styles_.find(*name);
    if (style == styles_.end()) names.Place.Fail("there is no style '" + std::string(*name) + "'");
    for (const TemplateAttribute& attribute : style->second.Attributes) {
      if (attribute.Name != "style" && !element.Find(attribute.Name)) element.Attributes.push_back(attribute);
    }
    if (const TemplateAttribute* bases = style->second.Find("style")) MergeStyles(element, *bases, depth + 1);
  }
}

void TemplateLibrary::LoadStyles() {
  if (stylesLoaded_) return;
  // Set before reading, because DefineStyles and ParseColor call this method again and would
  // otherwise recurse without end.
  stylesLoaded_ = true;
  for (const std::string& file : ListContent("views/styles", ".xml")) DefineStyles(file, ReadContent(file));
  // Added after the files, and emplace replaces nothing, so a file's own colour of that name
  // stays.
  colors_.emplace("white", Color{1, 1, 1, 1});
  colors_.emplace("black", Color{0, 0, 0, 1});
  colors_.emplace("clear", Color{0, 0, 0, 0});
}

}  // namespace lw
