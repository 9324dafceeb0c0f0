#include "engine/animation/animation_elements.h"

#include "engine/animation/animator.h"
#include "engine/animation/character.h"
#include "engine/animation/particle_emitter.h"
#include "engine/ui/element_registry.h"

namespace lw {
namespace {

// Marks a child for its <Character>, which is built after it.
class BoneRequest final : public Component {
 public:
  explicit BoneRequest(std::string bone) : BoneName(std::move(bone)) {}

  const std::string BoneName;
};

// Puts the template's file and line on a name that turns out to be wrong.
void UseAttribute(Attributes& attributes, std::string_view name, const Callback<void(const std::string&)>& use) {
  try {
    use(attributes.Text(name));
  } catch (const ArgumentError& error) {
    attributes.Fail(name, error.what());
  }
}

void BuildCharacter(Node& node, Attributes& attributes) {
  if (!attributes.Has("rig")) attributes.Fail("rig", "is required");
  Character& character = node.Add<Character>(Rig::Named(attributes.Text("rig")));
  character.SetColor(attributes.Colour("color"));
  character.SetTimeScale(attributes.Float("speed", 1));
  UseAttribute(attributes, "skin", [&](const std::string& skin) { character.SetSkin(skin); });
  UseAttribute(attributes, "clip", [&](const std::string& clip) { character.Play(clip); });
  for (Node* child : node.Children()) {
    if (const BoneRequest* request = child->Get<BoneRequest>()) {
      UseAttribute(attributes, "rig", [&](const std::string&) { character.Carry(*child, request->BoneName); });
    }
  }
}

void BuildParticles(Node& node, Attributes& attributes) {
  ParticleSettings settings;
  const auto readSpan = [&attributes](std::string_view name, ParticleSettings::Span& span) {
    const Vec2 pair = attributes.Pair(name, {span.Min, span.Max});
    span = {std::min(pair.X, pair.Y), std::max(pair.X, pair.Y)};
  };
  settings.Picture = Sprite::Named(attributes.Text("sprite"));
  settings.Additive = attributes.Bool("additive");
  settings.Burst = attributes.Int("burst");
  settings.Rate = attributes.Float("rate");
  settings.Duration = attributes.Float("duration", settings.Duration);
  settings.Loops = attributes.Bool("loop");
  settings.PlaysWhenEnabled = attributes.Bool("autoplay", true);
  readSpan("life", settings.Life);
  readSpan("speed", settings.Speed);
  readSpan("angle", settings.Angle);
  readSpan("particle-size", settings.Width);
  readSpan("spin", settings.Spin);
  settings.Gravity = {0, -attributes.Float("gravity")};
  settings.EndScale = attributes.Float("end-scale", 1);
  settings.StartColor = attributes.Colour("color");
  settings.EndColor = attributes.Colour("end-color", settings.StartColor.WithAlpha(0));
  node.Add<ParticleEmitter>(settings);
}

}  // namespace

void RegisterAnimationElements() {
  ElementRegistry& registry = ElementRegistry::Get();
  registry.AddElement("Character", BuildCharacter);
  registry.AddElement("Particles", BuildParticles);
  registry.AddAttribute("bone",
                        [](Node& node, Attributes& attributes) { node.Add<BoneRequest>(attributes.Text("bone")); });
  registry.AddAttribute("animator", [](Node& node, Attributes& attributes) {
    UseAttribute(attributes, "animator",
                 [&](const std::string& name) { node.Add<Animator>(AnimatorController::Named(name)); });
  });
}

}  // namespace lw
