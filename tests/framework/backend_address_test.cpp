#include "framework/platform/backend_address.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST_F(BackendAddress, TheFlagThenTheEnvironmentThenThePlayersFileThenTheContent) {
  EXPECT_EQ(UserNetworkSettingsPath(), folder_.Path() + "/lodeworks/network_settings.json");
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "https://shipped");
  WriteUserFile(R"({"BackendEndpoint": "https://mine"})");
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "https://mine");
  setenv("LODEWORKS_BACKEND", "http://127.0.0.1:8080", 1);
  EXPECT_EQ(ChosenBackendEndpoint("", "https://shipped"), "http://127.0.0.1:8080");
  EXPECT_EQ(ChosenBackendEndpoint("https://flag", "https://shipped"), "https://flag");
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
