#pragma once

namespace lw {

class Container;

// The owned super managers' records and who works where, over the savegame's record; the level must have the gems
// and the bonus tree.
void InstallSuperManagerPersistence(Container& game);
// Their models, hiring and the previews; the level must have the managers' services.
void InstallSuperManagerModels(Container& game);

}  // namespace lw
