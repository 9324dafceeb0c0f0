/*
 * Binds the table importers in one container and the manager services and models in another, each
 * type through BindSingle; the caller decides which containers these are and when each is filled.
 */
#include "managers/model/manager_installer.h"

#include "engine/container/container.h"
#include "managers/model/manager_pool.h"

namespace lw {

void InstallManagerTables(Container& project) {
  project.BindSingle<ManagerImporter>();
  project.BindSingle<ManagerRarityImporter>();
  project.BindSingle<ManagerEffectImporter>();
}

void InstallManagerModels(Container& game) {
  game.BindSingle<ManagerAssignmentSavegameService>();
  game.BindSingle<ManagerSkillEffects>();
  game.BindSingle<BasicManagerFactory>();
  game.BindSingle<BasicManagerPoolModel>();
  game.BindSingle<ManagerPoolModel>();
  game.BindSingle<ActivateAllManagerModel>();
}

}  // namespace lw
