#pragma once

#include "engine/container/inject.h"

namespace lw {

class Node;

// The nodes of the game scene under which features hang their views. The last three hold the managers.
enum class GameRoots { Shared = 0, Mine = 1, Map = 2, Corridor = 3, Elevator = 4, Ground = 5 };

// As a constructor parameter: `GameRoot<GameRoots::Mine> mineRoot`. From a container: `Resolve<Node>(GameRoots::Mine)`.
template <GameRoots Id>
using GameRoot = Named<Node, Id>;

// The root of the scene that a container level lives in.
struct SceneRoot {
  Node& Root;
};

}  // namespace lw
