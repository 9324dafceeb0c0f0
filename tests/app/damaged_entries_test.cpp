#include <filesystem>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The real game's start from everything.json with a balance of its own in every gem and cash, damaged in one place.
class DamagedEntryStart : public GameTest {
 protected:
  static Json Everything() {
    Json document = Json::Parse(files::Read(SourcePath("tests/saves/everything.json")));
    Json& resources = document.At("Data").At("Resources");
    for (size_t index = 0; index < resources.At("Gems").Size(); ++index) {
      resources.At("Gems").At(index).Set("GemAmount", static_cast<int64_t>(200 + index));
    }
    for (size_t index = 0; index < resources.At("MineCashSavegames").Size(); ++index) {
      resources.At("MineCashSavegames").At(index).Set("Cash", static_cast<int64_t>(5000 + index));
    }
    document.FindPointer("/Data/Mines/2/Elevator")->Set("Level", 42);
    document.FindPointer("/Data/Events/0")->Set("PurchasedSpecialOfferIds", Json::Array({80002}));
    return document;
  }

  // Plays from the file until the mine is playable, and gives what the game saved as it quit.
  Json PlayedFrom(const Json& savegame) {
    std::filesystem::remove_all(dataFolder_.Path());
    files::CreateFolder(dataFolder_.Path());
    files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
    options_.AllowErrors = true;
    Play("ready\nwait 1");
    Restart();
    return Json::Parse(files::Read(dataFolder_.File("savegame.json")));
  }
};

// How many entries of the list hold the id.
size_t Holding(const Json& list, const char* field, int64_t id) {
  size_t count = 0;
  for (const Json& entry : list.Elements()) count += entry.At(field).AsInt64() == id;
  return count;
}

const Json& WithId(const Json& list, const char* field, int64_t id) {
  for (const Json& entry : list.Elements()) {
    if (entry.At(field).AsInt64() == id) return entry;
  }
  throw KeyNotFoundError(std::string("no entry of id ") + std::to_string(id));
}

}  // namespace

// An id that does not read costs nothing when the id is certain, and a number out of range costs only itself: the
// start reaches the mine, and the game saves each entry once with what it held.
TEST_F(DamagedEntryStart, AnIdOrANumberThatDoesNotReadCostsOnlyItself) {
  {
    Json document = Everything();
    document.FindPointer("/Data/Resources/Gems/1")->Set("GemId", "x");
    const Json saved = PlayedFrom(document);
    const Json& gems = *saved.FindPointer("/Data/Resources/Gems");
    EXPECT_EQ(Holding(gems, "GemId", 0), 1u);
    EXPECT_EQ(WithId(gems, "GemId", 1).At("GemAmount").AsDouble(), 201);
  }
  {
    Json document = Everything();
    document.FindPointer("/Data/Resources/MineCashSavegames/3")->Set("CashId", "x");
    const Json saved = PlayedFrom(document);
    const Json& cash = *saved.FindPointer("/Data/Resources/MineCashSavegames");
    EXPECT_EQ(Holding(cash, "CashId", 0), 1u);
    EXPECT_GE(WithId(cash, "CashId", 3).At("Cash").AsDouble(), 5003);
  }
  {
    Json document = Everything();
    document.FindPointer("/Data/Mines/2")->Set("MineNumber", "x");
    const Json saved = PlayedFrom(document);
    const Json& mines = *saved.FindPointer("/Data/Mines");
    EXPECT_EQ(Holding(mines, "MineNumber", 0), 0u);
    EXPECT_EQ(Holding(mines, "MineNumber", 3), 1u);
    EXPECT_EQ(WithId(mines, "MineNumber", 3).FindPointer("/Elevator/Level")->AsInt(), 42);
  }
  {
    Json document = Everything();
    document.FindPointer("/Data/Mines/0")->Set("PrestigeCount", -1);
    document.FindPointer("/Data/Mines/1/Elevator")->Set("Level", 2'147'483'647);
    const int shafts = static_cast<int>(document.FindPointer("/Data/Mines/0/Tier/Corridors")->Size());
    const Json saved = PlayedFrom(document);
    const Json& mines = *saved.FindPointer("/Data/Mines");
    EXPECT_EQ(WithId(mines, "MineNumber", 1).At("PrestigeCount").AsInt(), 0);
    EXPECT_EQ(static_cast<int>(WithId(mines, "MineNumber", 1).FindPointer("/Tier/Corridors")->Size()), shafts);
    EXPECT_EQ(WithId(mines, "MineNumber", 2).FindPointer("/Elevator/Level")->AsInt(), 2400);
  }
}

// An id that the game does not know is a damaged one: it is given back when that is certain (one entry lacks a known
// id and one id is missing), so the entry keeps what it held and no new entry starts at 0 beside it.
TEST_F(DamagedEntryStart, AnUnknownIdIsGivenBackWhenItIsCertain) {
  const struct {
    const char* Entry;
    const char* Field;
    Json Stored;
  } cases[] = {
      {"/Data/Resources/Gems/1", "GemId", Json(57)}, {"/Data/Mines/4", "MineNumber", Json(999)},
      {"/Data/Mines/4", "MineNumber", Json(-1)},     {"/Data/Mines/4", "MineNumber", Json(0)},
      {"/Data/Mines/4", "MineNumber", Json()},       {"/Data/ProgressionSavegames/4", "MineId", Json(999)},
      {"/Data/Skills/2", "SkillId", Json(99999)},    {"/Data/Events/0", "EventID", Json(99999)},
      {"/Data/Events/0", "EventID", Json(0)},        {"/Data/Events/0", "EventID", Json()},
      {"/Data/Events/0", "EventID", Json("x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Entry) + " " + c.Stored.ToString());
    Json document = Everything();
    const Json before = *document.FindPointer(c.Entry);
    c.Stored.IsNull() ? document.FindPointer(c.Entry)->Remove(c.Field)
                      : document.FindPointer(c.Entry)->Set(c.Field, c.Stored);
    const Json saved = PlayedFrom(document);
    const std::string list = std::string(c.Entry).substr(0, std::string(c.Entry).rfind('/'));
    const Json& entries = *saved.FindPointer(list);
    EXPECT_EQ(entries.Size(), document.FindPointer(list)->Size());
    const Json& given = WithId(entries, c.Field, before.At(c.Field).AsInt64());
    EXPECT_EQ(Holding(entries, c.Field, before.At(c.Field).AsInt64()), 1u);
    const std::string field = c.Field;
    if (field == "GemId") {
      EXPECT_EQ(given.At("GemAmount").AsDouble(), 201);
    } else if (field == "SkillId") {
      EXPECT_EQ(given.At("Level"), before.At("Level"));
    } else if (field == "EventID") {
      EXPECT_EQ(given.At("PurchasedSpecialOfferIds"), before.At("PurchasedSpecialOfferIds"));
    } else if (field == "MineNumber") {
      EXPECT_EQ(given.FindPointer("/Elevator/Level")->AsInt(), before.FindPointer("/Elevator/Level")->AsInt());
    } else {
      EXPECT_EQ(given.At("CorridorLevels"), before.At("CorridorLevels"));
    }
  }
}

// A level below the tables' first (0 or -1, of the elevator, the ground or a shaft) is mended to 1, which the tables
// hold: neither that start nor the next logs a critical line, and the mine keeps its shafts.
TEST_F(DamagedEntryStart, ALevelIsMendedIntoItsTable) {
  Json document = Everything();
  document.FindPointer("/Data/Mines/0/Elevator")->Set("Level", 0);
  document.FindPointer("/Data/Mines/0/Ground")->Set("Level", -1);
  document.FindPointer("/Data/Mines/0/Tier/Corridors/0")->Set("Level", 0);
  const size_t shafts = document.FindPointer("/Data/Mines/0/Tier/Corridors")->Size();
  files::Replace(dataFolder_.File("savegame.json"), document.ToString());
  Play("ready\nwait 1");
  Restart();
  Play("ready\nwait 1");
  for (const char* level :
       {"/Data/Mines/0/Elevator/Level", "/Data/Mines/0/Ground/Level", "/Data/Mines/0/Tier/Corridors/0/Level"}) {
    EXPECT_EQ(Play(std::string("state ") + level), "1\n") << level;
  }
  EXPECT_EQ(Json::Parse(Play("state /Data/Mines/0/Tier/Corridors")).Size(), shafts);
}

// Two entries of one id, and an id that the game does not know, each cost that entry: the start plays, and no id is
// saved twice. An event's id that the server's ranking lacks, while two ranked events have no record, could be either:
// that record goes, and the others keep what they held.
TEST_F(DamagedEntryStart, NoIdIsSavedTwice) {
  Json document = Everything();
  document.FindPointer("/Data/Resources/Gems/2")->Set("GemId", 1);
  document.FindPointer("/Data/Resources/MineCashSavegames/1")->Set("CashId", 77);
  for (int copy = 0; copy < 1000; ++copy) document.FindPointer("/Data/Chests")->Append(Json::Object({{"Type", 0}}));
  Json& events = *document.FindPointer("/Data/Events");
  for (const int id : {2, 99999}) {
    Json copy = events.At(0);
    copy.Set("EventID", id);
    copy.Set("PurchasedSpecialOfferIds", Json::Array());
    events.Append(std::move(copy));
  }
  document.FindPointer("/Data/EventMines")->Set("BadgeOrder", Json::Array({2, 3, 4}));
  const Json saved = PlayedFrom(document);
  const Json& stored = *saved.FindPointer("/Data/Events");
  EXPECT_EQ(stored.Size(), 1u);
  EXPECT_EQ(WithId(stored, "EventID", 2).At("PurchasedSpecialOfferIds"), Json::Array({80002}));
  const Json& gems = *saved.FindPointer("/Data/Resources/Gems");
  EXPECT_EQ(Holding(gems, "GemId", 1), 1u);
  EXPECT_EQ(WithId(gems, "GemId", 1).At("GemAmount").AsDouble(), 201);
  EXPECT_EQ(Holding(*saved.FindPointer("/Data/Resources/MineCashSavegames"), "CashId", 77), 0u);
  EXPECT_EQ(Holding(*saved.FindPointer("/Data/Chests"), "Type", 0), 1u);
}

// Without the server's ranking the game knows no event ids: an event keeps any id but none, and one without an id,
// which no ranking can tell, goes.
TEST_F(DamagedEntryStart, WithoutARankingAnEventKeepsItsId) {
  Json document = Everything();
  document.FindPointer("/Data/EventMines")->Set("BadgeOrder", Json::Array());
  Json& events = *document.FindPointer("/Data/Events");
  Json unnamed = events.At(0);
  unnamed.Remove("EventID");
  events.Append(std::move(unnamed));
  events.At(0).Set("EventID", 99999);
  const Json saved = PlayedFrom(document);
  const Json& stored = *saved.FindPointer("/Data/Events");
  EXPECT_EQ(stored.Size(), 1u);
  EXPECT_EQ(WithId(stored, "EventID", 99999).At("PurchasedSpecialOfferIds"), Json::Array({80002}));
}

// One preference of the wrong kind costs itself: the language and the settings stay, and the file is not set aside.
TEST_F(DamagedEntryStart, ABadPreferenceCostsOnlyItself) {
  files::Replace(
      dataFolder_.File("preferences.json"),
      R"({"Ints": {"GdprConsentProvided": "x", "language": 1, "Audio.MusicMuted": 1, "EnableBatterSaver": 0},)"
      R"( "Strings": {"backend.lastId": "B-42", "ReferrerId": "friend-7"}})");
  UseSavegame("everything.json");
  Play("ready\nwait 1");
  Restart();
  const Json preferences = Json::Parse(files::Read(dataFolder_.File("preferences.json")));
  EXPECT_EQ(preferences.FindPointer("/Ints/language")->AsInt(), 1);
  EXPECT_EQ(preferences.FindPointer("/Ints/Audio.MusicMuted")->AsInt(), 1);
  EXPECT_EQ(preferences.FindPointer("/Ints/EnableBatterSaver")->AsInt(), 0);
  EXPECT_TRUE(preferences.FindPointer("/Strings/backend.lastId"));
  EXPECT_FALSE(files::Exists(dataFolder_.File("preferences.json.damaged-1")));
}

}  // namespace lw
