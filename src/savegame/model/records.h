#pragma once

// The whole tree, for code that walks all of it. A feature includes only the header of its own records.
#include "savegame/model/collection_records.h"
#include "savegame/model/event_records.h"
#include "savegame/model/island_records.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/service_records.h"
#include "savegame/model/social_records.h"
#include "savegame/model/tutorial_records.h"
