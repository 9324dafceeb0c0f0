#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <iostream>

#include "engine/files/files.h"
#include "engine/json/mapping.h"
#include "framework/tables/abstract_importer.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/mine_limits.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame.h"
#include "savegame/storage/savegame_json.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The longest text that the writer gives a value of type T, when every list within it holds as many entries as its
// bound allows and every text as many bytes, each of them escaped as a control character is.
struct Largest {
  size_t Entries = MostEntriesOfAnyList;
  size_t TextBytes = MostTextBytes;

  template <class T>
  size_t Of() const {
    if constexpr (std::same_as<T, bool>) {
      return 5;
    } else if constexpr (std::integral<T> || std::is_enum_v<T> || std::same_as<T, DateTime>) {
      return 20;  // -9223372036854775808
    } else if constexpr (std::floating_point<T>) {
      return 26;  // -1.7976931348623157e+308, or a shortest form with ".0" added
    } else if constexpr (std::same_as<T, std::string>) {
      return 2 + 6 * TextBytes;  // "\u0001" for each byte
    } else if constexpr (detail::JsonRecord<T>) {
      return OfRecord<T>();
    } else if constexpr (requires { typename T::element_type; }) {
      return Of<typename T::element_type>();
    } else if constexpr (requires { typename T::value_type; }) {
      return 2 + Entries * (Largest{.TextBytes = TextBytes}.Of<typename T::value_type>() + 1);
    } else {
      static_assert(sizeof(T) == 0, "a savegame's value of a type that the bound does not know");
    }
  }

  template <class Record>
  size_t OfRecord() const {
    size_t length = 2;
    Record record{};
    record.VisitFields([&, key = detail::KeysOf<Record>()]<class... Field>(Field&...) mutable {
      const auto one = [&]<class Value>() {
        const std::string_view name = *key++;
        const Largest within{.Entries = ListBoundOf<Record>(name), .TextBytes = TextBoundOf<Record>(name)};
        const size_t here = within.Of<Value>();
        length += name.size() + 4 + here;  // "name": and a comma
      };
      (one.template operator()<Field>(), ...);
    });
    return length;
  }
};

// The savegame's bounds, on every list at every depth and on every text, keep the longest savegame that they allow
// under the length that a start reads: no play, and no server, makes a savegame that cannot be saved.
TEST(SavegameBounds, TheLongestSavegameThatTheBoundsAllowIsUnderTheLengthThatAStartReads) {
  const size_t longest = Largest{}.Of<Savegame>() + std::string_view(R"({"Id":,"Data":,"Version":})").size() +
                         Largest{}.Of<std::string>() + 20;
  EXPECT_LT(longest, MaxSavegameSize);
  std::cout << "The longest savegame that the bounds allow: " << longest << " bytes\n";
}

// The bounds leave room for all that the game's tables hold: every mine, each with its shafts and each manager of its
// areas, so that no mending of a long list costs what play gave.
TEST(SavegameBounds, HoldAllThatTheTablesGive) {
  const std::string mines = files::Read(SourcePath("content/tables/MineIdentifier.csv"));
  EXPECT_LT(static_cast<size_t>(std::ranges::count(mines, '\n')), ListBoundOf<Savegame>("Mines"));
  EXPECT_LE(ListBoundOf<Savegame>("Mines"), ListBoundOf<Savegame>("ProgressionSavegames"));
  EXPECT_LE(MineLimits::MostShafts(), static_cast<int>(ListBoundOf<TierSavegame>("Corridors")));
  EXPECT_LE(MineLimits::MostShafts() + 2, MineLimits::MostAssignments);
  for (const char* area : {"Corridor", "Elevator", "Ground"}) {
    EXPECT_LE(AbstractImporter::MiscParam(fmt::format("Max{}ManagerCount", area)), MineLimits::MostManagers) << area;
  }
}

}  // namespace
}  // namespace lw
