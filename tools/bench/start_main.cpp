#include <cstdio>

#include "bench/late_game.h"

// Starts the game on the given data folder, and prints a line once the mine is playable.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const lw::LateGame game(argv[1]);
  std::puts("ready");
  std::fflush(stdout);
}
