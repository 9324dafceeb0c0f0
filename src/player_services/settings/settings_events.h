#pragma once

namespace lw {

struct OpenLanguagesSettingsButtonClickedEvent {};

// The game scene is rebuilt right after it.
struct LanguageChangedEvent {};

struct OpenTipsPanelEvent {};

}  // namespace lw
