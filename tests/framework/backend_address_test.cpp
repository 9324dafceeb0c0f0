#include "framework/platform/backend_address.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The environment of one case, put back afterwards: the player's config folder is a fresh one.
class BackendAddress : public testing::Test {
 protected:
  BackendAddress() {
    for (const char* name : {"LODEWORKS_BACKEND", "XDG_CONFIG_HOME"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    unsetenv("LODEWORKS_BACKEND");
  }
  ~BackendAddress() override {
    unsetenv("LODEWORKS_BACKEND");
    unsetenv("XDG_CONFIG_HOME");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  void WriteUserFile(const std::string& text) {
    std::filesystem::create_directories(folder_.Path() + "/lodeworks");
    files::Replace(folder_.Path() + "/lodeworks/network_settings.json", text);
  }

  TemporaryFolder folder_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The log says which address the game uses and where it came from.
TEST_F(BackendAddress, TheFlagThenTheEnvironmentThenThePlayersFileThenTheContent) {
  CompositeDisposable owner;
  std::vector<std::string> lines;
  EngineLog::Listen(owner, [&lines](EngineLogType, const std::string& line) { lines.push_back(line); });
  const std::string file = folder_.Path() + "/lodeworks/network_settings.json";
  EXPECT_EQ(UserNetworkSettingsPath(), file);
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "https://shipped");
  WriteUserFile(R"({"BackendEndpoint": "https://mine"})");
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "https://mine");
  setenv("LODEWORKS_BACKEND", "http://127.0.0.1:8080", 1);
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "http://127.0.0.1:8080");
  EXPECT_EQ(ChosenBackendEndpoint("https://flag", "https://shipped"), "https://flag");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "The game's server is https://shipped, from the content's network settings",
                       "The game's server is https://mine, from " + file,
                       "The game's server is http://127.0.0.1:8080, from LODEWORKS_BACKEND",
                       "The game's server is https://flag, from --backend",
                   }));
}

// A user and password in the address stay out of the log; the address itself keeps them.
TEST_F(BackendAddress, TheLogLeavesOutAUserAndPassword) {
  CompositeDisposable owner;
  std::vector<std::string> lines;
  EngineLog::Listen(owner, [&lines](EngineLogType, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(ChosenBackendEndpoint("https://ann:secret@host:8443/a@b", ""), "https://ann:secret@host:8443/a@b");
  EXPECT_EQ(ChosenBackendEndpoint("", ""), "");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "The game's server is https://host:8443/a@b, from --backend",
                       "No address names the game's server; the stand-in inside the game answers",
                   }));
}

// Damage elsewhere in the player's file costs only itself: an address that reads is used, one that the damage took is
// passed over.
TEST_F(BackendAddress, ADamagedFileKeepsAnAddressThatReads) {
  const struct {
    const char* File;
    const char* Chosen;
  } cases[] = {{R"({"Other": "a"b", "BackendEndpoint": "https://mine"})", "https://mine"},
               {R"({"BackendEndpoint": "https://mine", "Other": [)", "https://mine"},
               {R"({"BackendEndpoint": "https://mi)", "https://shipped"},
               {R"({"BackendEndpoint": 7, "BackendEndpoint": "https://mi"ne"})", "https://shipped"}};
  for (const auto& each : cases) {
    WriteUserFile(each.File);
    EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), each.Chosen) << each.File;
  }
}

// What does not give an http or https address is passed over for the next source, and empty stays the stand-in.
TEST_F(BackendAddress, PassesOverWhatIsNoWebAddress) {
  for (const char* file :
       {"{\"BackendEndpoint\": \"file:///etc/passwd\"}", "{\"BackendEndpoint\": 7}", "{\"Backe", "[1]"}) {
    WriteUserFile(file);
    setenv("LODEWORKS_BACKEND", "ftp://elsewhere", 1);
    EXPECT_EQ(ChosenBackendEndpoint("", ""), "") << file;
    EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "https://shipped") << file;
  }
}

}  // namespace
}  // namespace lw
