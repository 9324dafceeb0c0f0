#include <algorithm>

#include "engine/json/json.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/savegame_loaders.h"
#include "savegame/storage/storage_fixture.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// Two mines, a balance, purchases, skills, a card and chests: records before and after the others.
const char* const Whole =
    R"({"Id":"00000000-0000-4000-8000-000000000049","Data":{"Mines":[{"MineNumber":1,"PrestigeCount":2},)"
    R"({"MineNumber":2,"Selected":true}],"Resources":{"SuperCash":250,"Gems":[{"GemId":1,"GemAmount":5}]},)"
    R"("Iaps":{"BoughtOfferIds":[3],"GrantedTransactionIds":["T-1","T-2"]},)"
    R"("Skills":[{"SkillId":1,"Level":2},{"SkillId":2,"Level":1}],"Collectibles":[{"CollectibleId":101,"Level":3}],)"
    R"("Chests":[{"Type":1,"Amount":4}]},"Version":166})";

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, text.npos) << what;
  return text.replace(at, what.size(), with);
}

std::string CutBefore(const std::string& text, const std::string& what) {
  return text.substr(0, text.find(what));
}

std::vector<int> MineNumbers(const Savegame& savegame) {
  std::vector<int> numbers;
  for (const auto& mine : savegame.Mines) numbers.push_back(mine->MineNumber);
  return numbers;
}

// The richest savegame, with a balance of its own in each place, as one line of text.
std::string EverythingWithDistinctBalances() {
  Json document = Json::Parse(StoredSave("everything"));
  Json& resources = *document.FindPointer("/Data/Resources");
  resources.Set("SuperCash", 4321);
  for (int amount = 11; Json & gem : resources.At("Gems").Elements()) gem.Set("GemAmount", amount++);
  for (int cash = 1000; Json & mine : resources.At("MineCashSavegames").Elements()) mine.Set("Cash", cash++);
  return document.ToString();
}

class PartialLoad : public SavegameStorage {
 protected:
  PartialLoad() { QORLogger::Factory().AddLogger(log_); }

  void Write(const std::string& name, const std::string& content) { files::Replace(folder_.File(name), content); }
  const SavegameLoadReport& Report() { return project_->Resolve<SavegameLoadReport>(); }
  size_t LinesWith(std::string_view text) {
    return std::ranges::count_if(log_->Lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }

  std::shared_ptr<LogLines> log_ = std::make_shared<LogLines>();
};

}  // namespace

// When neither file reads whole, a damaged field costs that field, and no more: the rest of its record is played, the
// field takes its default or its entry leaves its list with one line, and the file is kept aside as it was.
TEST_F(PartialLoad, WhatReadsOfTheFileIsPlayedWhenTheBackupIsDamagedToo) {
  struct Case {
    const char* Damage;
    std::string Text;
    std::vector<std::string> Lost;
    std::vector<int> Mines = {1, 2};
    double SuperCash = 250;
    size_t Skills = 2;
    size_t Chests = 1;
    const char* Line = "could not be read";
    std::vector<std::string> Granted = {"T-1", "T-2"};
  };
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  const Case cases[] = {
      {"a wrong-typed balance",
       Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":"lots")"),
       {"Resources/SuperCash"},
       {1, 2},
       0},
      {"a wrong-typed gem beside the balance",
       Replaced(Whole, R"("GemAmount":5)", R"("GemAmount":"many")"),
       {"Resources/Gems/0/GemAmount"}},
      {"NaN in a mine", Replaced(Whole, R"("PrestigeCount":2)", R"("PrestigeCount":NaN)"), {"Mines/0/PrestigeCount"}},
      {"1e400 in the first mine",
       Replaced(Whole, R"("PrestigeCount":2)", R"("PrestigeCount":1e400)"),
       {"Mines/0/PrestigeCount"},
       {1, 2},
       250,
       2,
       1,
       "a number beyond any number a double holds"},
      {"a byte that is no UTF-8 in the first mine",
       Replaced(Whole, R"("PrestigeCount":2)", "\"PrestigeCount\":\"\xff\""),
       {"Mines/0/PrestigeCount"},
       {1, 2},
       250,
       2,
       1,
       "a text that is no UTF-8"},
      {"a mine nested 200,000 deep", Replaced(Whole, R"({"MineNumber":1,"PrestigeCount":2})", deep), {"Mines/0"}, {2}},
      {"1e308 as a skill's level", Replaced(Whole, R"("Level":2)", R"("Level":1e308)"), {"Skills/0/Level"}},
      {"a cut in a card",
       CutBefore(Whole, R"("Level":3)"),
       {"Collectibles/0"},
       {1, 2},
       250,
       2,
       0,
       "cut short in Collectibles/0, which is left out; the records that were not written start anew: "
       "CollectibleRewardsSavegame, Chests, Inventory,"},
      {"a cut in a number of the balances",
       CutBefore(Whole, R"(5}]},"Iaps")") + "5",
       {"Resources/Gems/0"},
       {1, 2},
       250,
       0,
       0,
       "cut short in Resources/Gems/0, which is left out;",
       {}},
      {"both mines",
       Replaced(Replaced(Whole, R"({"MineNumber":1,"PrestigeCount":2})", "\"one\""),
                R"({"MineNumber":2,"Selected":true})", "2"),
       {"Mines/0", "Mines/1"},
       {1},
       250,
       2,
       1,
       "kept no normal mine; it starts with the first mine of a new game"},
      {"an unplayable mine",
       Replaced(Whole, R"("MineNumber":2,)", R"("MineNumber":2,"Tier":{"Corridors":[{"Tier":1},{"Tier":1}]},)"),
       {"Mine 2"},
       {1},
       250,
       2,
       1,
       "The savegame's mine 2 cannot be played, and is left out"},
  };
  for (int number = 1; const Case& c : cases) {
    SCOPED_TRACE(c.Damage);
    log_->Lines.clear();
    Write(Backup, "{\"Id\":\"00000000-0000-4000-8000");
    Write(Local, c.Text);
    const Savegame& savegame = Start();
    EXPECT_EQ(savegame.Id, "00000000-0000-4000-8000-000000000049");
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
    EXPECT_EQ(Report().Lost, c.Lost);
    EXPECT_EQ(MineNumbers(savegame), c.Mines);
    EXPECT_EQ(savegame.Resources->SuperCash, c.SuperCash);
    EXPECT_EQ(savegame.Skills.size(), c.Skills);
    EXPECT_EQ(savegame.Chests.size(), c.Chests);
    EXPECT_EQ(savegame.Iaps->GrantedTransactionIds, c.Granted);
    EXPECT_EQ(std::ranges::count_if(log_->Lines,
                                    [&c](const std::string& line) {
                                      return line.find(c.Line) != line.npos &&
                                             line.find("damaged values of one kind") == line.npos;
                                    }),
              1)
        << testing::PrintToString(log_->Lines);
    ASSERT_TRUE(SaveOnce());
    EXPECT_EQ(Stored("savegame.json.refused-" + std::to_string(number++)), c.Text);
    // What was played saves and loads whole again.
    const std::string saved = TextOf(savegame);
    Write(Local, saved);
    EXPECT_EQ(TextOf(Start()), saved);
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Whole);
  }
}

// Of a whole game's file, a gem's amount that does not read costs that amount: the super cash, the other gems and
// every mine's cash stay. A list of places keeps them, its damaged entry at the default.
TEST_F(PartialLoad, ABadFieldLeavesTheMoneyBesideIt) {
  Json document = Json::Parse(StoredSave("shop_gems"));
  const Json resources = document.At("Data").At("Resources");
  document.FindPointer("/Data/Resources/Gems/0")->Set("GemAmount", "many");
  document.FindPointer("/Data/Resources")->Set("WorldSkillpoints", Json::Array({4, "x", 2, 0, 0, 0}));
  Write(Local, document.ToString());
  const Savegame& savegame = Start();
  EXPECT_EQ(Report().Lost, (std::vector<std::string>{"Resources/Gems/0/GemAmount", "Resources/WorldSkillpoints/1"}));
  EXPECT_EQ(savegame.Resources->SuperCash, resources.At("SuperCash").AsDouble());
  EXPECT_EQ(savegame.Resources->Gems.size(), resources.At("Gems").Size());
  EXPECT_EQ(savegame.Resources->WorldSkillpoints, (std::vector<int64_t>{4, 0, 2, 0, 0, 0}));
  ASSERT_EQ(savegame.Mines.size(), document.At("Data").At("Mines").Size());
  for (size_t index = 0; index < savegame.Mines.size(); ++index) {
    EXPECT_EQ(savegame.Mines[index]->MineNumber, document.At("Data").At("Mines").At(index).At("MineNumber").AsInt());
  }
  for (size_t index = 0; index < savegame.Resources->MineCashSavegames.size(); ++index) {
    EXPECT_EQ(savegame.Resources->MineCashSavegames[index]->Cash,
              resources.At("MineCashSavegames").At(index).At("Cash").AsDouble());
  }
}

// A file of an older version whose migration fails stays refused, even in part: the backup is played instead.
TEST_F(PartialLoad, AnOlderFileThatDoesNotMigrateGivesWayToTheBackup) {
  const std::string older = Replaced(Whole, R"("Version":166)", R"("Version":2)");
  Write(Local, Replaced(older, R"("Iaps":{"BoughtOfferIds":[3],)", R"("Iaps":"damaged","Iap":{)"));
  Write(Backup, Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":"lots")"));
  const Savegame& savegame = Start();
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
  EXPECT_EQ(Report().Lost, std::vector<std::string>{"Resources/SuperCash"});
  EXPECT_EQ(savegame.Skills.size(), 2u);
  EXPECT_EQ(LinesWith("The backup savegame did not read whole"), 1u);
  EXPECT_EQ(LinesWith("could not be migrated from version 2"), 1u);
}

// A purchase that either file lists as granted stays granted, whatever else of the purchases' record was lost, so that
// the store's redelivery of it is recognised: the backup's ids join the file's read, which keeps more than the
// backup's, and where the cut file keeps less, the backup's read is played with its own.
TEST_F(PartialLoad, GrantedPurchasesOfEitherFileStayGranted) {
  const std::string idsUnreadable = Replaced(Whole, R"(["T-1","T-2"])", R"("T-1 T-2")");
  const std::string cutInPurchases = CutBefore(Whole, R"("GrantedTransactionIds")");
  const std::string backupWithMore =
      Replaced(Replaced(Whole, R"("T-2"])", R"("T-2","T-3"])"),
               R"("Skills":[{"SkillId":1,"Level":2},{"SkillId":2,"Level":1}])", R"("Skills":"two")");
  for (const auto& [local, lost] :
       {std::pair(idsUnreadable, "Iaps/GrantedTransactionIds"), std::pair(cutInPurchases, "Skills")}) {
    SCOPED_TRACE(local);
    Write(Local, local);
    Write(Backup, backupWithMore);
    const Savegame& savegame = Start();
    EXPECT_EQ(Report().Lost, std::vector<std::string>{lost});
    EXPECT_EQ(savegame.Iaps->BoughtOfferIds, std::vector<int>{3});
    EXPECT_EQ(savegame.Iaps->GrantedTransactionIds, (std::vector<std::string>{"T-1", "T-2", "T-3"}));
    EXPECT_EQ(savegame.Resources->SuperCash, 250);
    files::Remove(folder_.File(Local));
    files::Remove(folder_.File(Backup));
  }
  // The cut backup alone: the ids that it wrote before the cut.
  Write(Backup, CutBefore(Whole, R"(,"T-2")") + ",");
  EXPECT_EQ(Start().Iaps->GrantedTransactionIds, std::vector<std::string>{"T-1"});
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
}

// A good backup is played rather than part of the file; what holds nothing to play gives a new game, said as such.
TEST_F(PartialLoad, AGoodBackupComesFirstAndNothingToPlayIsANewGame) {
  Write(Local, Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":"lots")"));
  Write(Backup, Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":90)"));
  EXPECT_EQ(Start().Resources->SuperCash, 90);
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Backup);

  files::Remove(folder_.File(Backup));
  for (const char* nothing : {"[1,2]", R"({"Id":"00000000-0000-4000-8000-000000000049","Data":[)",
                              R"({"Version":999,"Data":{"Mines":[]}})"}) {
    SCOPED_TRACE(nothing);
    Write(Local, nothing);
    EXPECT_NE(Start().Id, "00000000-0000-4000-8000-000000000049");
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::NewGame);
  }
}

// A savegame from which no game can be built goes the way of one that does not read: set aside, the next source loaded,
// down to a new game, after which there is nothing left to try.
TEST_F(PartialLoad, AnUnplayableSavegameGivesWayToTheNextSource) {
  Write(Local, Whole);
  Write(Backup, Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":90)"));
  Start();
  ISavegameLoadingService& loading = project_->Resolve<ISavegameLoadingService>();
  EXPECT_TRUE(loading.ReplaceUnplayable("no level 99"));
  EXPECT_EQ(Current().Resources->SuperCash, 90);
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Backup);
  EXPECT_EQ(LinesWith("No game could be built from the savegame, which is set aside: no level 99"), 1u);

  EXPECT_TRUE(loading.ReplaceUnplayable("still no level 99"));
  EXPECT_EQ(Current().Resources->SuperCash, 0);
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::NewGame);
  const Savegame* newGame = &Current();
  EXPECT_FALSE(loading.ReplaceUnplayable("the game's own fault"));
  EXPECT_EQ(&Current(), newGame);
  ASSERT_TRUE(SaveOnce());
  EXPECT_EQ(Stored("savegame.json.refused-1"), Whole);
  EXPECT_TRUE(files::Exists(folder_.File("savegame_bkp.json.refused-1")));
}

// Of two copies that read only in part, the one that keeps more of its values is played, and the log says which; the
// file, the newer of the two, when they keep as much. A file cut at half its bytes loses every balance and the mines
// after the cut, where a backup that is whole but for its super cash loses that alone.
TEST_F(PartialLoad, OfTwoDamagedCopiesTheOneThatKeepsMoreIsPlayed) {
  const std::string whole = EverythingWithDistinctBalances();
  const std::string cutAtHalf = whole.substr(0, whole.size() / 2);
  const std::string badSuperCash = Replaced(whole, R"("SuperCash":4321)", R"("SuperCash":"x")");
  const std::string badGem = Replaced(whole, R"("GemAmount":11)", R"("GemAmount":"x")");
  struct Case {
    const char* What;
    std::string File, Backup;
    const char* Played;
    std::vector<std::string> Lost;
    double SuperCash;
  };
  const Case cases[] = {
      {"the file cut at half", cutAtHalf, badSuperCash, "the backup savegame is played", {"Resources/SuperCash"}, 0},
      {"the backup cut at half", badSuperCash, cutAtHalf, "the savegame is played", {"Resources/SuperCash"}, 0},
      {"one field lost in each", badGem, badSuperCash, "the savegame is played", {"Resources/Gems/0/GemAmount"}, 4321},
  };
  const Json stored = Json::Parse(whole).At("Data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    log_->Lines.clear();
    Write(Local, c.File);
    Write(Backup, c.Backup);
    const Savegame& savegame = Start();
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
    EXPECT_EQ(Report().Lost, c.Lost);
    EXPECT_EQ(LinesWith(std::string("Neither the savegame nor its backup read whole: ") + c.Played), 1u);
    // Only the played copy's losses are told, each once.
    EXPECT_EQ(LinesWith("could not be read, and"), c.Lost.size()) << testing::PrintToString(log_->Lines);
    EXPECT_EQ(savegame.Resources->SuperCash, c.SuperCash);
    EXPECT_EQ(savegame.Mines.size(), stored.At("Mines").Size());
    EXPECT_EQ(savegame.Resources->Gems.back()->GemAmount, 13);
    EXPECT_EQ(savegame.Resources->MineCashSavegames.front()->Cash, 1000);
    ASSERT_EQ(savegame.Collectibles.size(), stored.At("Collectibles").Size());
    EXPECT_EQ(savegame.Collectibles.back()->Level,
              stored.At("Collectibles").At(stored.At("Collectibles").Size() - 1).At("Level").AsInt());
    files::Remove(folder_.File(Local));
    files::Remove(folder_.File(Backup));
  }
}

// The paths of the plain values that differ between two documents, or that one of them lacks.
void CollectDifferences(const Json& a, const Json& b, const std::string& path, std::vector<std::string>& out) {
  if (a.IsObject() && b.IsObject()) {
    for (const auto& [key, value] : a.Members()) {
      const Json* other = b.Find(key);
      other ? CollectDifferences(value, *other, path + "/" + key, out) : out.push_back(path + "/" + key);
    }
    for (const auto& [key, value] : b.Members())
      if (!a.Has(key)) out.push_back(path + "/" + key);
  } else if (a.IsArray() && b.IsArray()) {
    for (size_t index = 0; index < std::max(a.Size(), b.Size()); ++index) {
      const std::string at = path + "/" + std::to_string(index);
      index < a.Size() && index < b.Size() ? CollectDifferences(a.At(index), b.At(index), at, out) : out.push_back(at);
    }
  } else if (a != b) {
    out.push_back(path);
  }
}

// One character that is no JSON value, or a comment, costs its value alone: with any of them as the first mine's
// elevator level, the richest savegame is played as it was but for that level, and the loss is said in one line.
TEST_F(PartialLoad, OneCharacterThatIsNoValueCostsThatValueAlone) {
  const std::string whole = EverythingWithDistinctBalances();
  const std::string level = R"("Elevator":{"Id":1,"Level":60)";
  Write(Local, whole);
  const Json played = Json::Parse(TextOf(Start()));
  const std::string nul(1, '\0');
  for (const std::string& damage : {std::string("+60"), std::string("True"), std::string("'60'"), std::string(),
                                    std::string("6") + nul, std::string("60 /* a note */")}) {
    SCOPED_TRACE(damage);
    log_->Lines.clear();
    Write(Local, Replaced(whole, level, R"("Elevator":{"Id":1,"Level":)" + damage));
    const Json partial = Json::Parse(TextOf(Start()));
    std::vector<std::string> differences;
    CollectDifferences(played, partial, "", differences);
    EXPECT_EQ(differences, std::vector<std::string>{"/Data/Mines/0/Elevator/Level"});
    EXPECT_EQ(Report().Lost, std::vector<std::string>{"Mines/0/Elevator/Level"});
    EXPECT_EQ(LinesWith("could not be read, and"), 1u) << testing::PrintToString(log_->Lines);
  }
}

// A file that a newer game wrote is no damage: the log names its version, it is kept aside as it is, and the report
// says so, whatever is played in its place.
TEST_F(PartialLoad, ASavegameOfANewerGameIsKeptAndToldAsNewer) {
  const std::string newer = Replaced(Whole, R"("Version":166)", R"("Version":999)");
  Write(Local, newer);
  EXPECT_NE(Start().Id, "00000000-0000-4000-8000-000000000049");
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::NewGame);
  EXPECT_TRUE(Report().NewerVersion);
  EXPECT_EQ(LinesWith("The savegame is of version 999, which a newer game wrote; this one reads up to version 166"),
            1u);
  ASSERT_TRUE(SaveOnce());
  EXPECT_EQ(Stored("savegame.json.refused-1"), newer);

  Write(Local, newer);
  Write(Backup, Whole);
  EXPECT_EQ(Start().Resources->SuperCash, 250);
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Backup);
  EXPECT_TRUE(Report().NewerVersion);

  Write(Local, Whole);
  Start();
  EXPECT_FALSE(Report().NewerVersion);
}

// A start that played anything but the whole file holds the cloud's copy, before the file is set aside, and every start
// after it finds the hold until it is released; a whole file or a first start holds nothing.
TEST_F(PartialLoad, AStartThatDidNotPlayTheWholeFileHoldsTheCloudsCopyUntilReleased) {
  const auto held = [this] { return project_->Resolve<CloudCopyHold>().Held(); };
  Start();
  EXPECT_FALSE(held()) << "a first start";
  Write(Local, Whole);
  Start();
  EXPECT_FALSE(held()) << "a whole file";

  const std::string damaged = Replaced(Whole, R"("SuperCash":250)", R"("SuperCash":"lots")");
  struct Case {
    const char* What;
    std::optional<std::string> File, Backup;
  };
  const Case cases[] = {
      {"what reads of the file", damaged, std::nullopt},
      {"the backup", damaged, Whole},
      {"the backup beside no file", std::nullopt, Whole},
      {"a new game after a newer game's file", Replaced(Whole, R"("Version":166)", R"("Version":999)"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.File) Write(Local, *c.File);
    if (c.Backup) Write(Backup, *c.Backup);
    Start();
    EXPECT_TRUE(held());
    EXPECT_TRUE(files::Exists(folder_.File(CloudCopyHold::FileName)));
    // The savegame that was played reads whole at the next start, and the hold stays.
    Write(Local, TextOf(Current()));
    Start();
    EXPECT_TRUE(held());
    project_->Resolve<CloudCopyHold>().Release();
    EXPECT_FALSE(held());
    EXPECT_FALSE(files::Exists(folder_.File(CloudCopyHold::FileName)));
    Start();
    EXPECT_FALSE(held());
    for (const char* file : {Local, Backup}) files::Remove(folder_.File(file));
  }

  Write(Local, Whole);
  Start();
  ASSERT_TRUE(project_->Resolve<ISavegameLoadingService>().ReplaceUnplayable("no level 99"));
  EXPECT_TRUE(held()) << "a savegame from which no game could be built";
}

}  // namespace lw

namespace lw {
namespace {

// Damage by structure, as a new player's machine meets it, in a late game written on one line: each row puts one
// piece of damage in one place and says what it may cost. A value, a record's member and a member at the top each
// cost themselves, whatever brackets and quotes the damage brings; the rest of the mine, the other mines, the super
// cash and the version are kept.
TEST_F(PartialLoad, DamageByStructureCostsTheSmallestRecordThatHoldsIt) {
  const std::string late = Json::Parse(StoredSave("late")).ToString();
  struct Place {
    const char* Name;
    std::string Value;
    std::string Key;
    std::string Lost;
  };
  const Place places[] = {
      {"a value: the first shaft's level", "50", R"("Tier":1,"Level":)", "Mines/0/Tier/Corridors/0/Level"},
      {"a record's member: the first mine's elevator", R"({"Level":60})", R"("Elevator":)", "Mines/0/Elevator"},
      {"a member at the top: the purchases", R"({"VisualizedOffers":[60,61,62,63,64,65,66]})", R"("Iaps":)", "Iaps"},
  };
  const std::vector<std::string> damages = {
      "]",       R"(["x"]])", "[1]]",    "1]",       "{}}",   "[{",           R"([""])",
      R"([""})", R"(["")",    R"({"a")", R"("5"0")", R"(5")", "60/*a note*/", R"({"a":"b"}//)",
      "6.",      "1e400",     "[[[[",    "}",
  };
  for (const Place& place : places) {
    for (const std::string& damage : damages) {
      SCOPED_TRACE(std::string(place.Name) + " as " + damage);
      log_->Lines.clear();
      Write(Local, Replaced(late, place.Key + place.Value, place.Key + damage));
      const Savegame& savegame = Start();
      EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
      EXPECT_EQ(Report().Lost, std::vector<std::string>{place.Lost});
      EXPECT_EQ(savegame.Resources->SuperCash, 5000);
      EXPECT_EQ(savegame.Mines.size(), 30u);
      EXPECT_EQ(LinesWith("and 1 of its fields start anew"), 1u) << testing::PrintToString(log_->Lines);
      files::Remove(folder_.File(Local));
    }
  }
}

}  // namespace
}  // namespace lw
