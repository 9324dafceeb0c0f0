#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class Engine;

// An amount that the player owns, or that is on its way to them.
struct Balance {
  std::string_view Name;
  double Amount = 0;
};

// What a script needs to know of a game, beyond what the engine can tell.
class IPlayedGame {
 public:
  virtual ~IPlayedGame() = default;

  virtual Engine& GetEngine() = 0;
  virtual bool IsReady() = 0;
  // Whether the main screen shows and takes input, with nothing open over it.
  virtual bool IsBackInPlay() = 0;
  virtual std::vector<Balance> Balances() = 0;
  virtual std::string SavegameJson() = 0;
  virtual void SetOnline(bool online) = 0;
  // Gives what there is to print.
  virtual std::string UseOption(const std::string& category, const std::string& name,
                                const std::optional<std::string>& value) = 0;
};

}  // namespace lw
