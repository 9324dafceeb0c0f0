#pragma once

#include <span>
#include <string_view>

namespace lw::migration {

// Every name of a member that a migration step reads, writes, moves or renames, whether in a call or in a JSON pointer
// or a JSON text of its own. An older savegame builds of what the current records do not name only the members of
// these names, so that a member that nothing reads costs nothing however large it is. A step that comes to use another
// name adds it here; a test reads the steps' sources and fails on a name that is missing.
std::span<const std::string_view> NamesThatStepsUse();

}  // namespace lw::migration
