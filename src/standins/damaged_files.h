#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace lw {

class ILogger;

// How reading a stand-in's file went: read (or there is none), damaged and set aside, or not readable at all, which
// leaves it where it is; a stand-in should then not write over it.
enum class StandInFileRead { Read, SetAside, Unreadable };

// Reads a file that a stand-in keeps in the data folder: `read` gets its text, when there is one. A file that `read`
// refuses by throwing is damaged: it is set aside beside itself as "<name>.damaged-N", so that the next write does not
// overwrite what it held, and one warning says so with `what`, the file's description. The stand-in then starts
// without it.
StandInFileRead ReadOrSetAside(const std::string& path, std::string_view what, ILogger& logger,
                               const Callback<void(const std::string&)>& read);

}  // namespace lw
