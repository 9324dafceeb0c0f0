/*
 * Maps the names that templates use to functions that put components on a node. RegisterUiElements
 * passes the one shared registry through a function for each group of names. An element's function
 * adds the main component, such as a button; attributes such as "press" or "disabled-sprite" then
 * add companions that work on it. Those attributes therefore depend on the component being on the
 * node before they are applied.
 */
#include "ui/ui_elements.h"

#include "engine/animation/animation_elements.h"
#include "engine/animation/particle_emitter.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "ui/audio/firework_sound_fx.h"
#include "ui/audio/panel_sound.h"
#include "ui/lists/scroll_helpers.h"
#include "ui/panels/panel_animation.h"
#include "ui/popups/tutorial_arrows.h"
#include "ui/services/safe_area.h"
#include "ui/widgets/button_feedback.h"
#include "ui/widgets/force_touch.h"
#include "ui/widgets/looping_effects.h"
#include "ui/widgets/pinchable_scroll_rect.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/tab_group.h"
#include "ui/widgets/ui_line.h"

namespace lw {
namespace {

// Finds the component that an attribute works on, and reports the attribute by name if the node
// has none: "press" on a node without a Button fails here. The dereference relies on Fail not
// returning, since the pointer is null in that case.
template <class T>
T& ServedComponent(Node& node, Attributes& attributes, std::string_view attribute) {
  T* component = node.Get<T>();
  if (!component) attributes.Fail(attribute, "does not suit this element");
  return *component;
}

void RegisterButtons(ElementRegistry& registry) {
  registry.AddElement("VtlButton",
                      [](Node& node, Attributes& attributes) { ConfigureButton(node.Add<VtlButton>(), attributes); });
  registry.AddElement("ForceTouchButton", [](Node& node, Attributes& attributes) {
    ConfigureButton(node.Add<ForceTouchButton>(), attributes);
  });
  registry.AddAttribute("press", [](Node& node, Attributes& attributes) {
    // A false value adds nothing, so the button keeps its size when pressed.
    if (attributes.Bool("press"))
      node.Add<DefaultVtlButtonAnimator>(ServedComponent<Button>(node, attributes, "press"));
  });
  registry.AddAttribute("sound", [](Node& node, Attributes& attributes) {
    // Unlike "press", a false value still adds the player: it only leaves out the general click
    // sound, and refused clicks stay audible.
    node.Add<ButtonAudioPlayer>(ServedComponent<Button>(node, attributes, "sound"), attributes.Bool("sound"));
  });
  registry.AddAttribute("disabled-sprite", [](Node& node, Attributes& attributes) {
    // Needs both a Button and an Image on this same node, since the image's sprite is what gets
    // swapped.
    node.Add<ButtonBackground>(ServedComponent<Button>(node, attributes, "disabled-sprite"),
                               ServedComponent<Image>(node, attributes, "disabled-sprite"),
                               Sprite::Named(attributes.Text("disabled-sprite")));
  });
}

void RegisterPanels(ElementRegistry& registry) {
  registry.AddAttribute("panel-animation", [](Node& node, Attributes& attributes) {
    const PanelAnimationConfig* config = PanelAnimation::Find(attributes.Text("panel-animation"));
    // An unknown name is a template error rather than a panel without animation; the dereference
    // below depends on stopping here.
    if (!config) attributes.Fail("panel-animation", "is not in config/panel_animations.json");
    node.Add<PanelAnimation>(*config);
  });
  registry.AddAttribute(
      "open-sound", [](Node& node, Attributes& attributes) { node.Add<PanelSound>(attributes.Text("open-sound")); });
}

void RegisterWidgets(ElementRegistry& registry) {
  registry.AddElement("Line", [](Node& node, Attributes& attributes) {
    UiLine& line = node.Add<UiLine>(attributes.Float("line-width", 4));
    // The colour is read without asking whether it is there, while the sprite below is optional.
    line.SetColor(attributes.Colour("color"));
    if (attributes.Has("sprite")) line.SetSprite(Sprite::Named(attributes.Text("sprite")));
  });
  registry.AddElement("PinchableScrollRect", [](Node& node, Attributes& attributes) {
    // The first child is what scrolls, so the children have to be on the node before this function
    // runs.
    if (node.ChildCount() == 0) attributes.Fail("content", "is missing: it is the first child");
    node.Add<PinchableScrollRect>();
  });
  registry.AddAttribute(
      "progress", [](Node& node, Attributes& attributes) { node.Add<ProgressBar>(attributes.Float("progress")); });
  // A second value, as an Include's, replaces the template's own.
  registry.AddAttribute("tutorial-arrow", [](Node& node, Attributes& attributes) {
    const ArrowPriority priority = attributes.Choice(
        "tutorial-arrow",
        {{"reminder", ArrowPriority::Reminder}, {"feature", ArrowPriority::Feature}, {"step", ArrowPriority::Step}},
        ArrowPriority::Feature);
    // Changing the mark that is there keeps the node to a single request; a second mark would
    // compete with the first for the one arrow drawn.
    if (auto* mark = node.Get<TutorialArrowMark>()) return mark->SetPriority(priority);
    node.Add<TutorialArrowMark>(priority);
  });
  registry.AddAttribute("tabs", [](Node& node, Attributes& attributes) {
    if (attributes.Bool("tabs")) node.Add<TabGroup>();
  });
  registry.AddAttribute("safe-area", [](Node& node, Attributes& attributes) {
    if (attributes.Bool("safe-area")) node.Add<SafeAreaUIFixer>();
  });
  registry.AddAttribute("firework-sound", [](Node& node, Attributes& attributes) {
    if (!attributes.Bool("firework-sound")) return;
    // The sound follows a particle emitter, so the attribute fails on a node that has none.
    node.Add<FireworkSoundFx>(ServedComponent<ParticleEmitter>(node, attributes, "firework-sound"));
  });
  registry.AddAttribute("reset-on-show", [](Node& node, Attributes& attributes) {
    if (!attributes.Bool("reset-on-show")) return;
    // Needs the ScrollView on the node that carries the attribute, not on a child.
    node.Add<ScrollRectReseter>(ServedComponent<ScrollView>(node, attributes, "reset-on-show"));
  });
}

}  // namespace

void RegisterUiElements() {
  RegisterAnimationElements();
  ElementRegistry& registry = ElementRegistry::Get();
  RegisterButtons(registry);
  RegisterPanels(registry);
  RegisterWidgets(registry);
  RegisterLoopingEffects(registry);
}

}  // namespace lw
