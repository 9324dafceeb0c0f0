/*
 * Starts the game from randomly damaged savegames and checks that the damaged text survives on
 * disk, in place or as the refused copy, while a mine is selected and the progress is finite. What
 * was loaded is then written out and must load again under the same Id. The rounds share one
 * folder and one diagnostics object, so each has to clear both before the next.
 */
#include <cmath>

#include "engine/json/json.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/savegame_progress.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/storage/storage_fixture.h"
#include "support/rounds.h"
#include "support/save_mangler.h"

namespace lw {
namespace {

// A stored savegame, damaged in any version that it passes through.
std::string DamagedFile(SaveMangler& mangler) {
  Json document = Json::Parse(
      StoredSave(mangler.Pick({"version_001", "version_010_untouched", "version_034", "version_090", "version_162",
                               "version_163", "version_164", "version_165", "version_166"})));
  const int stored = document.At("Version").AsInt();
  // A save older than 34 gets 34 as its upper limit in some rounds, so that the early forms are
  // damaged too and not just the later ones.
  const int target = mangler.Between(stored, stored < 34 && mangler.OneIn(2) ? 34 : Savegame::CurrentVersion);
  // The two migrators meet at 34: from 1 to 100 the first covers 1 to 34 and the second 34 to 100,
  // while 90 to 120 needs the second alone.
  if (stored < 34) MigrateFromVersion001().Migrate(document, stored, std::min(target, 34));
  if (target > 34) MigrateFromVersion034().Migrate(document, std::max(stored, 34), target);

  if (mangler.OneIn(6)) return mangler.MangleBytes(document.ToString());
  for (int changes = mangler.Between(1, 4); changes > 0; --changes) mangler.MangleValue(document);
  return document.ToString();
}

}  // namespace

TEST_F(SavegameStorage, ADamagedFileIsEitherPlayedOrKept) {
  const std::string kept = std::string(Local) + ".refused-1";
  SaveMangler mangler;
  for (int round = RoundsOr(100); round > 0; --round) {
    const std::string text = DamagedFile(mangler);
    SCOPED_TRACE(text);
    Put(Local, text);
    const Savegame& savegame = Start();
    ASSERT_EQ(Stored(Stored(Local) ? Local : kept), text);
    ASSERT_FALSE(diagnostics_->Logged("FATAL"));
    EXPECT_TRUE(project_->Resolve<ISelectedSavegameService>().SelectedMine().Selected);
    EXPECT_TRUE(std::isfinite(SavegameProgress(savegame, identity_).TotalProgressValue()));

    // Whatever was accepted must load again once it has been saved.
    const std::string saved = TextOf(savegame);
    // With the refused copy gone as well, the next round can expect the suffix -1 again.
    files::Remove(folder_.File(kept));
    files::Remove(folder_.File(Local));
    Put(Local, saved);
    ASSERT_EQ(Start().Id, Json::Parse(saved).At("Id").AsString());
    files::Remove(folder_.File(Local));
    *diagnostics_ = {};
  }
}

}  // namespace lw
