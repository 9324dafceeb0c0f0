#pragma once

namespace lw {

// The expeditions panel asks for the tickets; the selection for the reroll's confirmation; the info button for the
// rules.
struct OpenSelectExpeditionPanelEvent {};
struct OpenExpeditionConfirmRerollPanelEvent {};
struct ExpeditionInfoButtonClickedEvent {};

}  // namespace lw
