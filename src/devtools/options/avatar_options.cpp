#include "devtools/options/avatar_options.h"

#include "features/social/avatars/avatars_interfaces.h"

namespace lw {

// Pictures already shown keep showing; those asked for from now on are initials.
DebugOptionsAvatarsContainer::DebugOptionsAvatarsContainer() : AbstractDebugOptionsContainer("Avatars") {
  AddValue<bool>(
      "ForceUserNameInitials",
      [] { return GetRegisteredInstance<ICheatAvatarLoadingBackend>().ForceUserNameInitials(); },
      [](bool force) { GetRegisteredInstance<ICheatAvatarLoadingBackend>().SetForceUserNameInitials(force); });
}

}  // namespace lw
