#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(EventIslandState, Disabled = 0, Locked = 1, Unlocked = 2, Extendable = 3, Reward = 4, Loading = 5);
LW_ENUM(EventOfferType, NoOffer = -1, SmallOffer = 1, BigOffer = 2, HugeOffer = 3, DecorationOffer = 4);

// How far the player has come in an event, and so which of its progress times are real.
LW_ENUM(ProgressTimestampState, Neither = 0, Participation = 1, Completion = 2);

// The theme of an event. Savegames store the numbers, so a new theme goes at the end.
LW_ENUM(EventMineResource, Candy = 2, Halloween, Thanksgiving, Christmas, Moon, Valentines, StPatricksDay, Spring,
        EarthDay, Jungle, Mars, Chocolate, FootballWorldCup, IndependenceDay, FootballTournament, WildWest, Summer,
        GamesCom, Underwater, Pirates, Medieval, Future, Oktoberfest, Autumn, SpaceStation, Radioactive, Pyramid,
        Halloween2018, USA, Thanksgiving2018, Alien, Winter, Cookie, Holidays2018, NewYear2019, Samurai, Atlantis,
        Superbowl, LunarNewYear2019, ValentinesDay2019, Hollywood, MardiGras, StPatricks, Retro, Dragon, Easter,
        Millionaire, Dinosaur, Music, ArabianNights, DeepSea, FairyTale, Basketball, RollerCoaster, Rainbow,
        IndependenceDay2019, Toy, Magic, SolarSystem, IceCream, Summer2019, Safari, Mayan, CoralReef, Honey,
        MonsterTruck, Disco, Billionaire, Oktoberfest2019, Archaeology, Autumn2019, Baseball, Halloween2019, Astronaut,
        Donut, IceKingdom, Thanksgiving2019, Winter2019, Starship, Gingerbread, Holidays2019, NewYears2020,
        CrystalCavern, Penguin, LunarNewYear2020, AmericanFootball2020, Hollywood2020, ValentinesDay2020, MardiGras2020,
        Viking, Puppy2020, Vampire2020, StPatricks2020, CherryBlossom2020, AncientRome2020, Easter2020, Cat2020,
        Rainforest2020, SunkenShip2020, Sushi2020, RockStar2020, RaceCar2020, Pizza2020, Aztec2020, Royalty2020,
        Chocolate2020, TropicalParadise2020 = 108, Sports2020 = 110, Mars2020, Fantasy2020, Summer2020, NorthPole2020,
        Shark2020, Zoo2020, Pirate2020, Flower2020, Cheese2020, Luxury2020, Autumn2020, Oktoberfest2020, Burger2020);

}  // namespace lw
