#include <cstdio>
#include <string_view>

#include "bench/late_game.h"

// Starts the game on the given data folder, and prints a line once the mine is playable. A second argument, `damaged`,
// says that the savegame is, so that the errors of reading it are no failure.
int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::string_view(argv[2]) == "damaged")) return 2;
  const lw::LateGame game(argv[1], argc == 3);
  std::puts("ready");
  std::fflush(stdout);
}
