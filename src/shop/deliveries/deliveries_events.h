#pragma once

// For the developer tools: what every daily delivery hears.
namespace lw {

// Flips each delivery's switch that lets it be collected whatever its countdown says.
struct ToggleDailyDeliveryCheatEvent {};
// Leaves one day to each delivery that has more.
struct SkipDeliveriesToLastDayCheatEvent {};

}  // namespace lw
