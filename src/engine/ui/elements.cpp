/*
 * Defines the engine's built-in template elements by registering a builder for each with the
 * ElementRegistry. A builder runs on a node that already has its rectangle and children, reads its
 * attributes and adds the matching components. The shared helpers keep common attributes alike
 * across elements: AddImage and AddBackground for pictures, ReadTextStyle, ReadTextPaint and
 * AddLabel for texts, ReadLayout for containers. Sizes that the template leaves out are worked out
 * from the node's anchors, so the geometry has to be set before these builders run.
 */
#include "engine/ui/elements.h"

#include "engine/scene/camera.h"
#include "engine/scene/space.h"
#include "engine/ui/controls.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/visibility_trigger.h"

namespace lw {
namespace {

// Translations run longer than the English that a layout was made for, so texts shrink unless told otherwise.
constexpr float DefaultShrink = 0.55f;

// The axes along which the template leaves the size to the element.
Axes UnsizedAxes(const Node& node, const Attributes& attributes) {
  // "size" settles both axes. Otherwise an axis is unsized when it has no attribute of its own and
  // its anchors coincide; anchors that lie apart already stretch the node. With "fill-x" and no
  // sizes, X runs from 0 to 1 and is taken, while Y has 0.5 twice and is left to the element.
  if (attributes.Has("size")) return {};
  return {!attributes.Has("width") && node.AnchorMin().X == node.AnchorMax().X,
          !attributes.Has("height") && node.AnchorMin().Y == node.AnchorMax().Y};
}

// An explicit "fit" wins, even over a given size; without it, the element fits its content on just
// the axes that the template left open.
Axes ReadFit(const Node& node, Attributes& attributes) {
  return attributes.Choice<Axes>(
      "fit", {{"none", {}}, {"width", {true, false}}, {"height", {false, true}}, {"both", {true, true}}},
      UnsizedAxes(node, attributes));
}

// Gives an Image or a button the size of its picture on the axes that the template leaves open,
// and keeps the sizes that it states.
void SizeAfterSprite(Image& image, const Attributes& attributes) {
  Node& node = image.GetNode();
  const Axes unsized = UnsizedAxes(node, attributes);
  const Vec2 natural = image.GetSprite().Size();
  // With both axes open the image itself takes over the sizing. The flag is true only if the
  // template names neither an anchor nor a pivot, so a placement that it does give is passed on as
  // a reason to hold back.
  if (unsized.X && unsized.Y) return image.FollowSprite(!attributes.Has("anchor") && !attributes.Has("pivot"));
  if (!image.GetSprite()) return;
  const bool proportional = !image.GetSprite().IsSliced();
  // From here at most one axis is open. A sprite of 200 by 100 with height="50" gets the width 200
  // * 50 / 100 = 100. A sliced sprite keeps its natural 200, and so does one whose height comes
  // from its anchors and not from the attribute.
  if (unsized.X) node.SetWidth(natural.X * (proportional && attributes.Has("height") ? node.Size().Y / natural.Y : 1));
  if (unsized.Y) node.SetHeight(natural.Y * (proportional && attributes.Has("width") ? node.Size().X / natural.X : 1));
}

Image& AddImage(Node& node, Attributes& attributes) {
  // A colour alone makes a picture without a sprite; beside a sprite, the same attribute is set as
  // the colour of that sprite's image.
  const bool plain = attributes.Has("color") && !attributes.Has("sprite");
  Image& image = plain ? node.Add<Image>(Color{}) : node.Add<Image>(Sprite::Named(attributes.Text("sprite")));
  image.SetColor(attributes.Colour("color"));
  image.SetTiled(attributes.Bool("tiled"));
  image.SetPatternScale(attributes.Float("pattern-scale", 1));
  image.SetKeepAspect(attributes.Bool("keep-aspect"));
  image.SetGreyscale(attributes.Bool("greyscale"));
  image.SetAdditive(attributes.Bool("additive"));
  image.SetInPieces(attributes.Bool("pieces"));
  const auto flip =
      attributes.Choice<Axes>("flip", {{"x", {true, false}}, {"y", {false, true}}, {"both", {true, true}}}, {});
  image.SetFlipped(flip.X, flip.Y);
  image.SetFill(attributes.Float("fill", 1));
  image.SetFillOrigin(attributes.Choice<FillOrigin>("fill-from",
                                                    {{"left", FillOrigin::Left},
                                                     {"right", FillOrigin::Right},
                                                     {"bottom", FillOrigin::Bottom},
                                                     {"top", FillOrigin::Top},
                                                     {"clockwise", FillOrigin::Clockwise},
                                                     {"anticlockwise", FillOrigin::Anticlockwise}},
                                                    FillOrigin::Left));
  return image;
}

TextStyle ReadTextStyle(Attributes& attributes) {
  TextStyle style;
  style.Size = attributes.Float("font-size", style.Size);
  // Unless given, the least size follows the font size: 20 may shrink to 11. Setting it equal to
  // "font-size" leaves no room to shrink.
  style.MinSize = attributes.Float("min-font-size", style.Size * DefaultShrink);
  style.Weight =
      attributes.Choice("weight", {{"bold", FontWeight::Bold}, {"regular", FontWeight::Regular}}, style.Weight);
  style.Wrap = attributes.Bool("wrap", true);
  style.LineSpacing = attributes.Float("line-spacing", 1);
  style.RichText = attributes.Bool("rich", true);
  const Vec2 align = attributes.Spot("align");
  // The spot is reduced to three steps each way: below 0.5 is left or bottom, above is right or
  // top, and exactly 0.5 is the middle. So 0.4 counts as fully left.
  style.Align = align.X < 0.5f ? TextAlign::Left : align.X > 0.5f ? TextAlign::Right : TextAlign::Center;
  style.VerticalAlign = align.Y < 0.5f   ? TextVerticalAlign::Bottom
                        : align.Y > 0.5f ? TextVerticalAlign::Top
                                         : TextVerticalAlign::Middle;
  return style;
}

// The name of the tint's attribute is passed in because a button or a text field already uses
// "color" for its background, and its caption has to take "text-color" instead.
TextPaint ReadTextPaint(Attributes& attributes, std::string_view colorAttribute) {
  TextPaint paint;
  paint.Tint = attributes.Colour(colorAttribute);
  paint.OutlineWidth = attributes.Float("outline");
  paint.OutlineColor = attributes.Colour("outline-color", paint.OutlineColor);
  paint.ShadowOffset = attributes.Pair("shadow-offset", paint.ShadowOffset);
  paint.ShadowColor = attributes.Colour("shadow-color", paint.ShadowColor);
  return paint;
}

Label& AddLabel(Node& node, Attributes& attributes, const TextStyle& style, const TextPaint& paint) {
  Label& label = node.Add<Label>(attributes.Text("text"), style);
  // The term is set after the plain text, and only when the template has one.
  if (attributes.Has("term")) label.SetTerm(attributes.Text("term"));
  label.SetColor(paint.Tint);
  label.SetOutline(paint.OutlineWidth, paint.OutlineColor);
  label.SetShadow(paint.ShadowOffset, paint.ShadowColor);
  return label;
}

// The look is read even when there is no caption, since a style cannot know whether its button has one.
void AddCaption(Node& node, Attributes& attributes, std::string name, bool wanted) {
  const TextStyle style = ReadTextStyle(attributes);
  const TextPaint paint = ReadTextPaint(attributes, "text-color");
  const Margins margins = attributes.Has("text-margin") ? attributes.Edges("text-margin") : Margins{8, 4, 8, 4};
  // Leaves only after all the reads above; leaving sooner would make a button without a caption
  // fail on text attributes that its style brings along.
  if (!wanted) return;
  // The text gets a node of its own that fills the parent within the margins, so it sits apart
  // from the background picture on the parent.
  Node& caption = node.AddChild(std::move(name));
  caption.FillParent(margins);
  AddLabel(caption, attributes, style, paint);
}

// Also adds the background picture, so a container must not call AddBackground again. The
// alignment passed in is just the default for "align": rows use the centre, columns and grids the
// middle of the top edge.
LayoutSettings ReadLayout(Node& node, Attributes& attributes, Vec2 alignment) {
  AddBackground(node, attributes);
  return {attributes.Edges("padding"), attributes.Pair("spacing"), attributes.Spot("align", alignment),
          ReadFit(node, attributes)};
}

void AddPictureElements(ElementRegistry& registry) {
  registry.AddElement(
      "Image", [](Node& node, Attributes& attributes) { SizeAfterSprite(AddImage(node, attributes), attributes); });
  registry.AddElement("Gradient", [](Node& node, Attributes& attributes) {
    using enum Gradient::Direction;
    node.Add<Gradient>(attributes.Colour("from"), attributes.Colour("to"),
                       attributes.Choice("direction", {{"down", Down}, {"right", Right}}, Down));
  });
  registry.AddElement("Label", [](Node& node, Attributes& attributes) {
    // The two readers share no attribute, so it does not matter which argument is evaluated first.
    Label& label = AddLabel(node, attributes, ReadTextStyle(attributes), ReadTextPaint(attributes, "color"));
    label.SetFit(ReadFit(node, attributes), attributes.Float("max-width", TextLayout::Unbounded));
    if (attributes.Bool("widens-parent")) label.SetWidensParent(true);
    if (attributes.Bool("ellipsis")) label.SetEllipsis(true);
  });
}

void AddLayoutElements(ElementRegistry& registry) {
  registry.AddElement("Row", [](Node& node, Attributes& attributes) {
    const LayoutSettings settings = ReadLayout(node, attributes, {0.5f, 0.5f});
    node.Add<LineLayout>(LineLayout::Direction::Row, settings, attributes.Bool("stretch"));
  });
  registry.AddElement("Column", [](Node& node, Attributes& attributes) {
    const LayoutSettings settings = ReadLayout(node, attributes, {0.5f, 1});
    node.Add<LineLayout>(LineLayout::Direction::Column, settings, attributes.Bool("stretch"));
  });
  registry.AddElement("Grid", [](Node& node, Attributes& attributes) {
    // The cell size has no default, so a grid without one fails before any component is added.
    if (!attributes.Has("cell")) attributes.Fail("cell", "is missing");
    const LayoutSettings settings = ReadLayout(node, attributes, {0.5f, 1});
    node.Add<GridLayout>(attributes.Pair("cell"), attributes.Int("columns"), settings,
                         attributes.Bool("center-last-row"));
  });
  registry.AddElement("ScrollView", [](Node& node, Attributes& attributes) {
    // The template's children are already built at this point, so a count of zero means that there
    // is nothing to scroll.
    if (node.ChildCount() == 0) attributes.Fail("content", "is missing: it is the first child");
    AddBackground(node, attributes);
    node.Add<ScrollView>(attributes.Choice<Axes>(
        "direction", {{"vertical", {false, true}}, {"horizontal", {true, false}}, {"both", {true, true}}},
        {false, true}));
  });
}

void AddControlElements(ElementRegistry& registry) {
  registry.AddElement("Button",
                      [](Node& node, Attributes& attributes) { ConfigureButton(node.Add<Button>(), attributes); });
  // A Toggle is configured as a Button, so it takes the same background, caption and hit padding;
  // only "on" is its own.
  registry.AddElement("Toggle", [](Node& node, Attributes& attributes) {
    ConfigureButton(node.Add<Toggle>(attributes.Bool("on")), attributes);
  });
  registry.AddElement("Slider", [](Node& node, Attributes& attributes) {
    AddBackground(node, attributes);
    Slider& slider = node.Add<Slider>();
    // The range goes in before the value, so that SetValue meets the template's limits and step
    // and not the defaults.
    slider.SetRange(attributes.Float("min"), attributes.Float("max", 1), attributes.Float("step"));
    slider.SetValue(attributes.Float("value"));
    slider.SetInteractable(attributes.Bool("interactable", true));
    slider.SetHitPadding(attributes.Float("hit-padding"));
  });
  registry.AddElement("TextField", [](Node& node, Attributes& attributes) {
    AddBackground(node, attributes);
    // The caption is always wanted here, even for an empty field, and is in place before the
    // TextField is added. "text" is read twice: for this label, and for the field's own content
    // below.
    AddCaption(node, attributes, "Text", true);
    node.Add<TextField>(attributes.Int("max-length", 64)).SetText(attributes.Text("text"));
  });
}

void AddSpaceElements(ElementRegistry& registry) {
  // Adds nothing, yet a Node still takes the geometry, appearance and role attributes, since the
  // registry reads those for all elements.
  registry.AddElement("Node", [](Node&, Attributes&) {});
  registry.AddElement("Canvas", [](Node& node, Attributes&) { node.Add<Canvas>(); });
  registry.AddElement(
      "World", [](Node& node, Attributes& attributes) { node.Add<World>(attributes.Text("world", World::Main)); });
  registry.AddElement("Camera", [](Node& node, Attributes& attributes) {
    // Falls back to the same world as the World element does, so a template that names neither
    // pairs the two.
    Camera& camera = node.Add<Camera>(attributes.Text("world", World::Main));
    camera.SetZoom(attributes.Float("zoom", 1));
    camera.SetBackground(attributes.Colour("background", camera.Background()));
    camera.SetEnabled(attributes.Bool("enabled", true));
  });
  registry.AddElement("VisibilityTrigger", [](Node& node, Attributes&) { node.Add<VisibilityTrigger>(); });
}

}  // namespace

// The order of the four calls is free, as no element name occurs twice. A module that later adds
// one of these names replaces the engine's builder.
void AddEngineElements(ElementRegistry& registry) {
  AddSpaceElements(registry);
  AddPictureElements(registry);
  AddLayoutElements(registry);
  AddControlElements(registry);
}

// Without a sprite or a colour the node gets no Image at all, so callers have to allow for its
// absence.
void AddBackground(Node& node, Attributes& attributes) {
  if (attributes.Has("sprite") || attributes.Has("color")) AddImage(node, attributes);
}

void ConfigureButton(Button& button, Attributes& attributes) {
  Node& node = button.GetNode();
  AddBackground(node, attributes);
  // Comes after the background, whose Image it measures. A button without a picture keeps the size
  // from its geometry; its caption does not widen it, as the caption fills the button.
  if (auto* image = node.Get<Image>()) SizeAfterSprite(*image, attributes);
  AddCaption(node, attributes, "Caption", attributes.Has("text") || attributes.Has("term"));
  button.SetInteractable(attributes.Bool("interactable", true));
  button.SetHitPadding(attributes.Float("hit-padding"));
}

}  // namespace lw
