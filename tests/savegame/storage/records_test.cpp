#include "engine/container/inject.h"
#include "engine/core/type_name.h"
#include "savegame/storage/storage_fixture.h"

namespace lw {
namespace {

// A feature as new code writes it: it asks for its records, not for the whole Savegame.
class SkillCounter {
 public:
  LW_INJECT(SkillCounter(RecordList<SkillSavegame>& skills, StatisticsSavegame& statistics))
      : skills_(skills), statistics_(statistics) {}

  RecordList<SkillSavegame>& skills_;
  StatisticsSavegame& statistics_;
};

class SavegameRecords : public SavegameStorage {
 protected:
  // The savegame level, as the application builds it.
  Container& StartSavegameLevel() {
    Savegame& savegame = Start();
    Container& level = project_->CreateChild();
    level.BindInstance(savegame);
    InstallSavegameRecords(level);
    return level;
  }
};

// Two fields of one type could not both be bound; the second would answer for the first.
TEST_F(SavegameRecords, EachRecordAndListOfTheRootIsBoundAsTheObjectInTheTree) {
  Container& level = StartSavegameLevel();
  int bound = 0;
  Current().VisitFields([&](auto&... fields) {
    const auto check = [&]<class Field>(Field& field) {
      if constexpr (requires { typename Field::element_type; }) {
        EXPECT_EQ(&level.Resolve<typename Field::element_type>(), field.get()) << TypeName<Field>();
        ++bound;
      } else if constexpr (requires { typename Field::value_type::element_type; }) {
        EXPECT_EQ(&level.Resolve<Field>(), &field) << TypeName<Field>();
        ++bound;
      }
    };
    (check(fields), ...);
  });
  EXPECT_GE(bound, 38);  // today 28 records and 10 lists
}

TEST_F(SavegameRecords, AFeatureGetsItsRecordsByAskingForThem) {
  Container& level = StartSavegameLevel();
  SkillCounter& counter = level.Instantiate<SkillCounter>();
  EXPECT_EQ(&counter.skills_, &Current().Skills);
  EXPECT_EQ(&counter.statistics_, Current().Statistics.get());

  // A record added to the list later is seen through the same binding.
  AddRecord(Current().Skills);
  EXPECT_EQ(counter.skills_.size(), Current().Skills.size());
}

}  // namespace
}  // namespace lw
