#pragma once

#include <string>

namespace lw {

// Where the game's server is, the first that says: the command line (--backend URL), the environment
// (LODEWORKS_BACKEND), the player's own settings ($XDG_CONFIG_HOME/lodeworks/network_settings.json, or
// ~/.config/lodeworks/network_settings.json, with the member "BackendEndpoint"), and the content's settings. An
// address that is no http or https one is passed over with a line. Empty stands for the stand-in inside the game.
std::string ChosenBackendEndpoint(const std::string& commandLine, const std::string& configured);

// The player's own settings file: none when neither XDG_CONFIG_HOME nor HOME is set.
std::string UserNetworkSettingsPath();

}  // namespace lw
