#pragma once

namespace lw {

class Container;

void InstallManagerTables(Container& project);
// The level must also get an IManageableAreaProvider.
void InstallManagerModels(Container& game);

}  // namespace lw
