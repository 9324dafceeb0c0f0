#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "engine/json/json.h"
#include "engine/json/mapping.h"
#include "savegame/model/list_bounds.h"
#include "savegame/storage/savegame_loaders.h"
#include "savegame/storage/storage_fixture.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// A whole game's file with a balance of its own in every gem and cash, so that a balance that lands in the wrong
// entry shows.
Json DistinctBalances() {
  Json document = Json::Parse(StoredSave("everything"));
  Json& resources = document.At("Data").At("Resources");
  for (size_t index = 0; index < resources.At("Gems").Size(); ++index) {
    resources.At("Gems").At(index).Set("GemAmount", static_cast<int64_t>(200 + index));
  }
  for (size_t index = 0; index < resources.At("MineCashSavegames").Size(); ++index) {
    resources.At("MineCashSavegames").At(index).Set("Cash", static_cast<int64_t>(5000 + index));
  }
  document.FindPointer("/Data/Mines/2/Elevator")->Set("Level", 42);
  return document;
}

template <class Record, class Id>
std::vector<Id> IdsOf(const RecordList<Record>& list, Id Record::*field) {
  std::vector<Id> ids;
  for (const auto& record : list) ids.push_back((*record).*field);
  return ids;
}

class DamagedEntries : public SavegameStorage {
 protected:
  DamagedEntries() { QORLogger::Factory().AddLogger(log_); }

  Savegame& StartFrom(const Json& document) {
    log_->Lines.clear();
    files::Replace(folder_.File(Local), document.ToString());
    return Start();
  }
  const SavegameLoadReport& Report() { return project_->Resolve<SavegameLoadReport>(); }
  size_t LinesWith(std::string_view text) {
    return std::ranges::count_if(log_->Lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }
  std::string Log() { return testing::PrintToString(log_->Lines); }

  std::shared_ptr<LogLines> log_ = std::make_shared<LogLines>();
};

}  // namespace

// A field that names its entry and does not read costs no more than that field, when the id is certain: the entry
// takes the one id that its list lacks, and keeps its balance, its levels, its shafts.
TEST_F(DamagedEntries, AnEntryWhoseIdDoesNotReadTakesTheOneIdItsListLacks) {
  {
    Json document = DistinctBalances();
    document.FindPointer("/Data/Resources/Gems/1")->Set("GemId", "x");
    const Savegame& savegame = StartFrom(document);
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Partial);
    EXPECT_EQ(IdsOf(savegame.Resources->Gems, &GemSavegame::GemId), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(savegame.Resources->Gems[1]->GemAmount, 201);
    EXPECT_EQ(LinesWith("Resources/Gems/1 takes the id 1, the one that its list lacks"), 1u) << Log();
  }
  {
    Json document = DistinctBalances();
    document.FindPointer("/Data/Resources/MineCashSavegames/3")->Set("CashId", "x");
    const Savegame& savegame = StartFrom(document);
    EXPECT_EQ(savegame.Resources->MineCashSavegames[3]->CashId, CashType::Dawn);
    EXPECT_EQ(savegame.Resources->MineCashSavegames[3]->Cash, 5003);
  }
  {
    Json document = DistinctBalances();
    const size_t shafts = document.FindPointer("/Data/Mines/2/Tier/Corridors")->Size();
    document.FindPointer("/Data/Mines/2")->Set("MineNumber", "x");
    const Savegame& savegame = StartFrom(document);
    const auto mine = FindRecord(savegame.Mines, &MineSavegame::MineNumber, 3);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Elevator.Level, 42);
    EXPECT_EQ(mine->Tier.Corridors.size(), shafts);
    EXPECT_EQ(std::ranges::count(IdsOf(savegame.Mines, &MineSavegame::MineNumber), 0), 0);
  }
}

// Where the id cannot be told, the entry goes, with one line that says what it held; no id is held twice after a
// start, also when the file holds two entries of one id or an id that the game does not know, and the file read whole.
TEST_F(DamagedEntries, NoIdIsHeldTwiceAfterAStart) {
  struct Case {
    const char* Damage;
    std::vector<std::pair<const char*, Json>> Changes;
    std::vector<int> Gems;
    std::vector<double> Amounts;
    const char* Line;
    SavegameLoadReport::Kind What = SavegameLoadReport::Kind::Partial;
  };
  const Case cases[] = {
      {"two gem ids that do not read",
       {{"/Data/Resources/Gems/1", "x"}, {"/Data/Resources/Gems/2", Json()}},
       {0},
       {200},
       "Resources/Gems held 2 entries whose id could not be read and cannot be told, which are left out; the first: "
       "{\"GemId\":0,\"GemAmount\":201.0}"},
      {"a gem id twice",
       {{"/Data/Resources/Gems/2", 1}},
       {0, 1},
       {200, 201},
       "Resources/Gems held an entry of an id that an entry before it holds, which is left out: "
       "{\"GemId\":1,\"GemAmount\":202.0}",
       SavegameLoadReport::Kind::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Damage);
    Json document = DistinctBalances();
    for (const auto& [pointer, id] : c.Changes) document.FindPointer(pointer)->Set("GemId", id);
    const Savegame& savegame = StartFrom(document);
    EXPECT_EQ(Report().What, c.What);
    EXPECT_EQ(IdsOf(savegame.Resources->Gems, &GemSavegame::GemId), c.Gems);
    std::vector<double> amounts;
    for (const auto& gem : savegame.Resources->Gems) amounts.push_back(gem->GemAmount);
    EXPECT_EQ(amounts, c.Amounts);
    EXPECT_EQ(LinesWith(c.Line), 1u) << Log();
  }

  // An id that the game does not know is given back where its list lacks one id alone; a mine twice costs its entry,
  // and the rest stays.
  Json document = DistinctBalances();
  document.FindPointer("/Data/Resources/MineCashSavegames/1")->Set("CashId", 77);
  Json& mines = document.At("Data").At("Mines");
  Json copy = mines.At(size_t{1});
  copy.Set("PrestigeCount", 9);
  mines.Append(std::move(copy));
  const Savegame& savegame = StartFrom(document);
  EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Whole);
  EXPECT_EQ(savegame.Resources->MineCashSavegames.size(),
            document.FindPointer("/Data/Resources/MineCashSavegames")->Size());
  EXPECT_EQ(savegame.Mines.size(), mines.Size() - 1);
  EXPECT_EQ(FindRecord(savegame.Mines, &MineSavegame::MineNumber, 2)->PrestigeCount,
            mines.At(size_t{1}).At("PrestigeCount").AsInt());
  EXPECT_EQ(LinesWith("MineCashSavegames/1 takes the id 1, the one that its list lacks"), 1u) << Log();
  EXPECT_EQ(LinesWith("Mines held an entry of an id that an entry before it holds"), 1u) << Log();
}

// A number of a mine out of its range is mended in place with one line, a level into its table's range, and the mine
// plays on with the rest of what it held; a list far longer than play gives is cut with one line for the whole list.
TEST_F(DamagedEntries, ANumberOutOfRangeIsMendedInPlace) {
  struct Case {
    const char* Pointer;
    const char* Field;
    int64_t Stored;
    int Mended;
    const char* Line;
  };
  const Case cases[] = {
      {"/Data/Mines/0", "PrestigeCount", -1, 0, "PrestigeCount of mine 1 was -1; it is 0 now"},
      {"/Data/Mines/0/Elevator", "Level", std::numeric_limits<int32_t>::max(), 2400,
       "elevator's Level of mine 1 was 2147483647; it is 2400 now"},
      // The area tables count levels from 1: a level below would be answered from level 1's row at every start.
      {"/Data/Mines/0/Elevator", "Level", 0, 1, "elevator's Level of mine 1 was 0; it is 1 now"},
      {"/Data/Mines/0/Ground", "Level", -1, 1, "ground's Level of mine 1 was -1; it is 1 now"},
      {"/Data/Mines/0/Tier/Corridors/0", "Level", 0, 1, "shaft 1's Level of mine 1 was 0; it is 1 now"},
      {"/Data/Mines/0/Tier/Corridors/0", "Level", 900, 800, "shaft 1's Level of mine 1 was 900; it is 800 now"},
      {"/Data/Mines/0/Ground", "NumberOfWorkers", 2'000'000'000, 100,
       "ground's NumberOfWorkers of mine 1 was 2000000000; it is 100 now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Json document = DistinctBalances();
    const size_t shafts = document.FindPointer("/Data/Mines/0/Tier/Corridors")->Size();
    document.FindPointer(c.Pointer)->Set(c.Field, c.Stored);
    const Savegame& savegame = StartFrom(document);
    EXPECT_EQ(Report().What, SavegameLoadReport::Kind::Whole);
    const Json mended = ToJson(*savegame.Mines[0]);
    EXPECT_EQ(
        mended.FindPointer(std::string(c.Pointer).substr(std::string("/Data/Mines/0").size()) + "/" + c.Field)->AsInt(),
        c.Mended);
    EXPECT_EQ(savegame.Mines[0]->MineNumber, 1);
    EXPECT_EQ(savegame.Mines[0]->Tier.Corridors.size(), shafts);
    EXPECT_EQ(LinesWith(c.Line), 1u) << Log();
  }
}

// Lists of any length read in one pass: 40,000 chests of one type are one entry and one line, the paid tickets keep
// their newest 1,000 ids, the lucky wheels their newest 100 windows, the granted purchases and the paid coupon codes
// their newest 1,000, and any other list the newest entries of its bound; a text past its bound takes its default in a
// field, and is left out of a list.
TEST_F(DamagedEntries, LongListsAreMendedWithOneLineEach) {
  Json document = DistinctBalances();
  Json& chests = *document.FindPointer("/Data/Chests");
  const size_t types = chests.Size();
  for (int copy = 0; copy < 40'000; ++copy) chests.Append(Json::Object({{"Type", 0}, {"Amount", 1}}));
  Json paid = Json::Array();
  for (int id = 0; id < 1'050; ++id) paid.Append("ticket-" + std::to_string(id));
  document.FindPointer("/Data/ItemTickets")->Set("GrantedTicketIds", std::move(paid));
  const auto ids = [](const char* prefix) {
    Json list = Json::Array();
    for (int id = 0; id < 1'050; ++id) list.Append(prefix + std::to_string(id));
    return list;
  };
  document.FindPointer("/Data/Iaps")->Set("GrantedTransactionIds", ids("T-"));
  document.FindPointer("/Data/PlayerData")->Set("AssociatedBackendIds", Json::Array({"A1", std::string(257, 'b')}));
  document.FindPointer("/Data/PlayerData")->Set("AdditionalData", std::string(4097, 'x'));
  document.FindPointer("/Data/PlayerData")->Set("AbTestName", std::string(256, 'n'));
  document.FindPointer("/Data/OneTimeGiftSavegame")->Set("RedeemedCouponCodes", ids("CODE"));
  Json dismissed = Json::Array();
  for (int id = 0; id < 1'020; ++id) dismissed.Append(id);
  document.FindPointer("/Data/Iaps")->Set("DismissedOfferIds", std::move(dismissed));
  Json& wheels = *document.FindPointer("/Data/LuckyWheelSavegames");
  const Json wheel = wheels.At(size_t{0});
  for (int id = 2; id <= 105; ++id) {
    Json another = wheel;
    another.Set("Id", id);
    wheels.Append(std::move(another));
  }
  const Savegame& savegame = StartFrom(document);
  EXPECT_EQ(savegame.Chests.size(), types);
  EXPECT_EQ(savegame.ItemTickets->GrantedTicketIds.size(), 1'000u);
  EXPECT_EQ(savegame.ItemTickets->GrantedTicketIds.front(), "ticket-50");
  EXPECT_EQ(savegame.LuckyWheelSavegames.size(), 100u);
  EXPECT_EQ(savegame.LuckyWheelSavegames.back()->Id, 105);
  for (const auto& [kept, newest] : {std::pair{&savegame.Iaps->GrantedTransactionIds, "T-50"},
                                     std::pair{&savegame.OneTimeGiftSavegame->RedeemedCouponCodes, "CODE50"}}) {
    EXPECT_EQ(kept->size(), 1'000u);
    EXPECT_EQ(kept->front(), newest);
  }
  EXPECT_EQ(savegame.Iaps->DismissedOfferIds.size(), 1'000u);
  EXPECT_EQ(savegame.PlayerData->AdditionalData, "");
  EXPECT_EQ(savegame.PlayerData->AbTestName, std::string(256, 'n'));
  EXPECT_EQ(savegame.PlayerData->AssociatedBackendIds, std::vector<std::string>{"A1"});
  EXPECT_EQ(savegame.Iaps->DismissedOfferIds.front(), 20);
  EXPECT_EQ(LinesWith("Chests held 40000 entries of an id that an entry before it holds"), 1u) << Log();
  EXPECT_EQ(LinesWith("ItemTickets/GrantedTicketIds is past its bound, and reading it left out the 50 oldest entries, "
                      "before the last 1000"),
            1u)
      << Log();
  EXPECT_EQ(LinesWith("lucky wheels held 1005 entries; the 5 oldest are left out"), 0u) << Log();
  EXPECT_EQ(LinesWith("lucky wheels held 105 entries; the 5 oldest are left out"), 1u) << Log();
  EXPECT_EQ(LinesWith("Iaps/GrantedTransactionIds is past its bound, and reading it left out the 50 oldest entries"),
            1u)
      << Log();
  EXPECT_EQ(LinesWith("PlayerData/AssociatedBackendIds held 1 texts past their bound of 256 bytes"), 1u) << Log();
  EXPECT_EQ(LinesWith("PlayerData/AdditionalData held a text of 4097 bytes, past its bound of 4096"), 1u) << Log();
  EXPECT_EQ(
      LinesWith("OneTimeGiftSavegame/RedeemedCouponCodes is past its bound, and reading it left out the 50 oldest"), 1u)
      << Log();
  EXPECT_EQ(LinesWith("Iaps/DismissedOfferIds is past its bound, and reading it left out the 20 oldest entries"), 1u)
      << Log();
  // A list cut while it is read is not held to its bound again, and says so once.
  EXPECT_EQ(LinesWith("held 1050 entries") + LinesWith("held 1020 entries") + LinesWith("50 more than"), 0u) << Log();
}

// A list far longer than any in play builds only its newest entries as it is read, with one line that counts what it
// left out, whether the file reads whole, is older and migrated, or is read apart around a damaged value.
TEST_F(DamagedEntries, AListFarPastAnyInPlayBuildsOnlyItsNewestEntries) {
  const Json plain = DistinctBalances();
  const std::string_view version = R"("Version":)";
  for (const std::string_view kind : {"whole", "older", "damaged"}) {
    Json document = plain;
    Json ids = Json::Array();
    for (size_t id = 0; id < MostEntriesRead + 50; ++id) ids.Append("T-" + std::to_string(id));
    document.FindPointer("/Data/Iaps")->Set("GrantedTransactionIds", std::move(ids));
    if (kind == "older") document.Set("Version", document.At("Version").AsInt() - 1);
    std::string text = document.ToString();
    if (kind == "damaged") text.insert(text.find(version) + version.size(), "[,");
    log_->Lines.clear();
    files::Replace(folder_.File(Local), text);
    const Savegame& savegame = Start();
    ASSERT_EQ(savegame.Iaps->GrantedTransactionIds.size(), IapSavegame::MostGrantedTransactionIds) << kind;
    // The newest ids prove the purchases that the store may still deliver: whatever the damage, they are kept.
    EXPECT_EQ(savegame.Iaps->GrantedTransactionIds.front(),
              "T-" + std::to_string(MostEntriesRead + 50 - IapSavegame::MostGrantedTransactionIds))
        << kind;
    EXPECT_EQ(savegame.Iaps->GrantedTransactionIds.back(), "T-" + std::to_string(MostEntriesRead + 49)) << kind;
    EXPECT_EQ(LinesWith(fmt::format("Iaps/GrantedTransactionIds is past its bound, and reading it left out the {} "
                                    "oldest entries, before the last {}",
                                    MostEntriesRead + 50 - IapSavegame::MostGrantedTransactionIds,
                                    IapSavegame::MostGrantedTransactionIds)),
              1u)
        << kind << Log();
  }
}

// A list whose every entry lost a field logs a few lines, and one with the count of the rest; each loss still counts.
TEST_F(DamagedEntries, AListOfDamagedEntriesLogsAFewLines) {
  Json document = DistinctBalances();
  Json notifications = Json::Array();
  for (int id = 0; id < 1'000; ++id) notifications.Append(Json::Object({{"Id", id}, {"Source", 0}, {"MineId", 1}}));
  document.FindPointer("/Data/PushSavegame")->Set("NotificationSavegames", std::move(notifications));
  StartFrom(document);
  // Past the list's bound of 100, the oldest entries are left out as they are read, with their own line.
  EXPECT_EQ(Report().Lost.size(), 100u);
  EXPECT_EQ(LinesWith("NotificationSavegames is past its bound, and reading it left out the 900 oldest entries"), 1u)
      << Log();
  EXPECT_EQ(LinesWith("The savegame's PushSavegame/NotificationSavegames/"), 5u) << Log();
  EXPECT_EQ(LinesWith("PushSavegame/NotificationSavegames lost 95 more of its fields or entries"), 1u) << Log();
  EXPECT_LT(log_->Lines.size(), 20u);
}

// A line about a file quotes a short piece of it, whatever its size: a version that is a text does not put the
// file into the log.
TEST_F(DamagedEntries, ALineQuotesAShortPieceOfTheFile) {
  Json document = DistinctBalances();
  document.Set("Version", "166");
  const std::string text = document.ToString();
  diagnostics_->Reports.clear();
  const Savegame& savegame = StartFrom(document);
  EXPECT_EQ(savegame.Resources->Gems[1]->GemAmount, 201);
  size_t logged = 0;
  for (const std::string& line : log_->Lines) logged += line.size();
  for (const std::string& line : diagnostics_->Reports) logged += line.size();
  EXPECT_LT(logged, 4'000u) << text.size();
  EXPECT_TRUE(diagnostics_->Reported("bytes in all"));
}

}  // namespace lw
