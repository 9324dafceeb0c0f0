#pragma once

#include "../engine/ui/ui_fixture.h"
#include "engine/audio/audio.h"
#include "framework/events/event_bus.h"
#include "ui/audio/sound_service.h"
#include "ui/ui_elements.h"

namespace lw {

// A canvas that knows the game's elements, and a record of the sounds.
class ToolkitFixture : public UiFixture {
 protected:
  using Clips = std::vector<std::string>;
  static constexpr Vec2 Middle{270, 480};

  ToolkitFixture() {
    RegisterUiElements();
    Audio::Listen(owner_, [this](const PlayedSound& sound) {
      if (sound.Gain > 0) heard_.push_back(sound.Clip);
    });
  }

  Clips Heard() { return std::exchange(heard_, {}); }

  SoundService& sounds_ = Make<SoundService>(owner_, GlobalBus(), owner_);

 private:
  Clips heard_;
};

}  // namespace lw
