#include "engine/platform/platform.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop.h"
#include "engine/platform/preferences_store.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(DataFolder, IsHeldByOneGameAtATime) {
  const TemporaryFolder parent;
  const std::string path = parent.File("new/folder");
  {
    const DataFolder first(path);
    EXPECT_THROW(DataFolder{path}, IoError);
  }
  EXPECT_NO_THROW(DataFolder{path});
  EXPECT_THROW(DataFolder{path + "/lock/below-a-file"}, IoError);
}

TEST(PreferencesStore, KeepsWhatWasSavedAndTheKindOfEachValue) {
  const TemporaryFolder folder;
  PreferencesStore store;
  store.Open(folder.File("preferences.json"));
  store.SetInt("count", 0);
  store.SetFloat("whole", 2);
  store.SetInt("name", 1);
  store.SetString("name", "Zoë \"Z\"\n");
  store.SetInt("gone", 1);
  store.Save();
  store.DeleteKey("gone");
  store.Save();
  store.SetInt("unsaved", 1);

  store.Open(folder.File("preferences.json"));
  EXPECT_EQ(store.GetInt("count", 7), 0);
  EXPECT_EQ(store.GetFloat("whole"), 2);
  EXPECT_EQ(store.GetInt("whole", 7), 7);
  EXPECT_EQ(store.GetString("name"), "Zoë \"Z\"\n");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST(PreferencesStore, SetsADamagedFileAside) {
  for (const char* damaged : {"", "{\"Ints\": {\"a\": 1", "[]"}) {
    const TemporaryFolder folder;
    files::Replace(folder.File("preferences.json"), damaged);
    PreferencesStore store;
    store.Open(folder.File("preferences.json"));
    EXPECT_FALSE(store.HasKey("a")) << damaged;
    EXPECT_EQ(files::Read(folder.File("preferences.json.damaged-1")), damaged);
  }
}

// One preference that does not read costs itself, with a line: the rest of the file is kept, before and after it, and
// the file is written again without it. A file that does not parse keeps what reads of it, before and after the
// damage; a text that breaks off keeps what came before, less a number at the break.
TEST(PreferencesStore, ADamagedPreferenceCostsOnlyItself) {
  struct Case {
    const char* Text;
    std::vector<std::string> Kept;
    const char* Line;
    bool SetAside = false;
  };
  const Case cases[] = {
      {R"({"Ints": {"a": 1, "b": "x", "c": 3}, "Floats": {"d": 0.5}, "Strings": {"e": "y"}})",
       {"a", "c", "d", "e"},
       "The preference Ints/b could not be read, and is left out: expected an integer but found \"x\""},
      {R"({"Ints": {"a": 1}, "Floats": {"b": "x"}, "Strings": {"e": "y", "f": 7}})", {"a", "e"}, "Strings/f"},
      {R"({"Ints": [1, 2], "Strings": {"e": "y"}})", {"e"}, "The preference Ints could not be read"},
      {R"({"Ints": {"a": 1, "b": 2147483648}, "Strings": {"e": "y"}})", {"a", "e"}, "Ints/b"},
      {R"({"Ints": {"a": 1, "b": 22)", {"a"}, "kept as", true},
      {"{\"Strings\": {\"e\": \"y\", \"f\": \"\xff", {"e"}, "kept as", true},
      {R"({"Ints": {"a": 1e400, "c": 3}, "Strings": {"e": "y"}})", {"c", "e"}, "Ints/a", true},
      {R"({"Ints": {"a": +1, "b": True, "c": 3,}, "Strings": {"e": 'y', "f": "z"}})", {"c", "f"}, "Ints/b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TemporaryFolder folder;
    CompositeDisposable listening;
    std::vector<std::string> warnings;
    EngineLog::Listen(listening, [&warnings](EngineLogType type, const std::string& message) {
      if (type == EngineLogType::Warning) warnings.push_back(message);
    });
    files::Replace(folder.File("preferences.json"), c.Text);
    PreferencesStore store;
    store.Open(folder.File("preferences.json"));
    std::vector<std::string> kept;
    for (const char* key : {"a", "b", "c", "d", "e", "f"}) {
      if (store.HasKey(key)) kept.push_back(key);
    }
    EXPECT_EQ(kept, c.Kept);
    EXPECT_EQ(std::ranges::count_if(warnings, [&](const std::string& line) { return line.find(c.Line) != line.npos; }),
              1)
        << testing::PrintToString(warnings);
    EXPECT_EQ(files::Exists(folder.File("preferences.json.damaged-1")), c.SetAside);
    store.Save();
    PreferencesStore again;
    again.Open(folder.File("preferences.json"));
    for (const std::string& key : c.Kept) EXPECT_TRUE(again.HasKey(key)) << key;
  }
}

// Damage by structure in any preference of any section, first, between others or last: a bracket too many or too
// few, an unclosed text, list or object, a lone quote or a comment costs that preference alone, and reading takes up
// again at the next preference or the next section. The device's id stays. A file that is no object at all, however
// short, is set aside without harm.
TEST(PreferencesStore, DamageByStructureCostsThatPreferenceAlone) {
  using Members = std::vector<std::pair<std::string, std::string>>;
  const std::pair<std::string, Members> sections[] = {
      {"Ints", {{"i1", "1"}, {"i2", "2"}, {"i3", "3"}}},
      {"Floats", {{"f1", "0.5"}, {"f2", "1.5"}, {"f3", "2.5"}}},
      {"Strings", {{"s1", "\"a\""}, {"s2", "\"b\""}, {"EditorId", "\"e-1\""}, {"s3", "\"c\""}}}};
  // The file on lines of its own, as the game writes it, or on one line; `damage` in place of one value.
  const auto fileWith = [&sections](const std::string& damaged, const std::string& damage, bool onLines) {
    std::string text = "{";
    for (const auto& [section, members] : sections) {
      text += (text.size() > 1 ? "," : "") + std::string(onLines ? "\n  " : " ") + '"' + section + "\": {";
      for (const auto& [key, value] : members) {
        text += (key == members.front().first ? "" : ",") + std::string(onLines ? "\n    " : " ") + '"' + key + "\": ";
        text += key == damaged ? damage : value;
      }
      text += onLines ? "\n  }" : "}";
    }
    return text + (onLines ? "\n}" : "}");
  };
  for (const std::string damage : {"\"x", "[\"\"", "[{", "{\"a\"", "[\"\", {\"a\": [", "[\"\"]]", "{}}", "]", "1]",
                                   "\"x\"y\"", "1 // a note", "6.", "{\"a\":[}"}) {
    for (const std::string costs : {"i1", "i2", "i3", "f1", "f2", "f3", "s1", "s2", "s3"}) {
      for (const bool onLines : {true, false}) {
        const std::string text = fileWith(costs, damage, onLines);
        SCOPED_TRACE(text);
        const TemporaryFolder folder;
        files::Replace(folder.File("preferences.json"), text);
        PreferencesStore store;
        store.Open(folder.File("preferences.json"));
        std::string lost;
        for (const auto& [section, members] : sections) {
          for (const auto& [key, value] : members) lost += store.HasKey(key) ? "" : key + " ";
        }
        EXPECT_EQ(lost, costs + " ");
      }
    }
  }
  for (const char* text : {"1]", "1}", "true]", "\"x\"]", "1 ]", "]", "}", "{]", "[}", "\""}) {
    SCOPED_TRACE(text);
    const TemporaryFolder folder;
    files::Replace(folder.File("preferences.json"), text);
    PreferencesStore store;
    store.Open(folder.File("preferences.json"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(files::Read(folder.File("preferences.json.damaged-1")), text);
  }
}

// As on a full disk: every save fails until there is room, and says so once.
TEST(PreferencesStore, SaysOnceThatItCannotSaveAndSavesWhenItCan) {
  const TemporaryFolder folder;
  const EngineErrors errors;
  PreferencesStore store;
  store.Open(folder.File("preferences.json"));
  files::CreateFolder(folder.File("preferences.json.tmp"));
  for (int count = 1; count <= 3; ++count) {
    store.SetInt("count", count);
    store.Save();
  }
  EXPECT_EQ(errors.Messages.size(), 1u);
  EXPECT_FALSE(files::Exists(folder.File("preferences.json")));

  std::filesystem::remove(folder.File("preferences.json.tmp"));
  store.Save();
  store.Open(folder.File("preferences.json"));
  EXPECT_EQ(store.GetInt("count"), 3);
  EXPECT_EQ(errors.Messages.size(), 1u);
}

TEST(OpenAddress, PassesWebAddressesUntouchedAndRefusesTheRest) {
  const TemporaryFolder folder;
  files::Replace(folder.File("xdg-open"), "#!/bin/sh\nprintf %s \"$1\" > \"$0.got\"\n");
  std::filesystem::permissions(folder.File("xdg-open"), std::filesystem::perms::owner_all);
  const std::string searchPath = std::getenv("PATH");
  setenv("PATH", folder.Path().c_str(), 1);
  Platform::Get().HasWindow = true;

  for (const char* address : {"/bin/sh", "--help", "file:///etc/passwd", ""}) EXPECT_FALSE(OpenAddress(address));
  const std::string address = "https://example.org/?a=$(id) &b='c';";
  EXPECT_TRUE(OpenAddress(address));
  setenv("PATH", searchPath.c_str(), 1);

  const auto received = [&] { return files::ReadIfExists(folder.File("xdg-open.got")).value_or(""); };
  for (int i = 0; i < 2000 && received().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(received(), address);
}

// The figure is read afresh each time, so it follows the memory that is taken and given back.
TEST(ResidentMemory, FollowsWhatIsTouchedAndGivenBack) {
  constexpr std::size_t Size = 64 << 20;
  const std::int64_t before = ResidentMemory();
  EXPECT_GT(before, 0);
  void* block = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  std::memset(block, 1, Size);
  const std::int64_t touched = ResidentMemory();
  munmap(block, Size);
  const std::int64_t after = ResidentMemory();
  EXPECT_GE(touched - before, static_cast<std::int64_t>(Size) * 9 / 10);
  EXPECT_LE(after - before, static_cast<std::int64_t>(Size) / 10);
}

TEST(SystemLocale, IsTheLanguageAndRegionOfTheEnvironment) {
  Platform::Get().HasWindow = true;
  unsetenv("LANGUAGE");
  for (const auto& [value, locale] : {std::pair{"pt_BR.UTF-8", "pt_BR"}, {"de@euro", "de"}, {"C.UTF-8", "en_US"}}) {
    setenv("LC_ALL", value, 1);
    EXPECT_EQ(SystemLocale(), locale);
  }
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace lw
