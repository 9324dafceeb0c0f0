#!/usr/bin/env python3
"""Generates the long balancing tables from content/tables/curves.toml.

usage: make_tables.py SOURCE_FOLDER OUTPUT_FOLDER
"""

import csv
import sys
import tomllib
from pathlib import Path

# The number formatter's last suffix stands for 1e246.
LARGEST_AMOUNT = 1e248


def by_step(entries):
    return {int(step): value for step, value in entries.items()}


def curve(definition, steps):
    """The curve's values for the steps 1 to `steps`, keyed by step."""
    growths, jumps = by_step(definition["growth"]), by_step(definition.get("jumps", {}))
    values, growth = {1: float(definition["start"])}, 1
    for step in range(2, steps + 1):
        growth = growths.get(step - 1, growth)
        values[step] = values[step - 1] * growth * jumps.get(step, 1)
    return values


def ladder(definition, steps):
    rungs, values = by_step(definition), {}
    for step in range(1, steps + 1):
        values[step] = rungs[step] if step in rungs else values[step - 1]
    return values


def milestones(area, max_level):
    """The output factor of each milestone level. The last level is always one."""
    factors = by_step(area["milestones"])
    if later := area.get("later_milestones"):
        for level in [*range(max(factors) + later["every"], max_level, later["every"]), max_level]:
            factors[level] = later["factor"]
    factors.setdefault(max_level, 1)
    return factors


def level_prices(area, max_level):
    """Level 1 comes with the area, so the price curve starts at level 2."""
    return {1: 0.0} | {step + 1: price for step, price in curve(area["level_price"], max_level - 1).items()}


def shaft_rows(shafts, count, max_level):
    build, upgrade, load = (curve(shafts[name], count) for name in ("build_price", "upgrade_price", "load"))
    big = milestones(shafts, max_level)
    prices = level_prices(shafts, max_level)
    loads = curve(shafts["level_load"] | {"jumps": big}, max_level)
    miners, speeds = ladder(shafts["miners"], max_level), ladder(shafts["walking_speed"], max_level)
    for tier in range(1, count + 1):
        for level in range(1, max_level + 1):
            capacity = load[tier] * loads[level]
            yield {
                "Tier": tier,
                "Level": level,
                "Cost": build[tier] if level == 1 else upgrade[tier] * prices[level],
                "NumberOfWorkers": miners[level],
                "GainPerSecondPerWorker": capacity / shafts["mining_seconds"],
                "CapacityPerWorker": capacity,
                "WorkerWalkingSpeedPerSecond": speeds[level],
                "BigUpdate": level in big,
            }


def elevator_rows(elevator, max_level):
    big = milestones(elevator, max_level)
    prices = level_prices(elevator, max_level)
    loads, speeds = curve(elevator["load"] | {"jumps": big}, max_level), curve(elevator["shafts_per_second"], max_level)
    for level in range(1, max_level + 1):
        yield {
            "Level": level,
            "Cost": prices[level],
            "Speed": speeds[level],
            "Capacity": loads[level],
            "LoadingPerSecond": loads[level] / elevator["loading_seconds"],
            "BigUpdate": level in big,
        }


def ground_rows(warehouse, max_level):
    big = milestones(warehouse, max_level)
    prices = level_prices(warehouse, max_level)
    loads = curve(warehouse["load"] | {"jumps": big}, max_level)
    carriers, speeds = ladder(warehouse["carriers"], max_level), ladder(warehouse["walking_speed"], max_level)
    for level in range(1, max_level + 1):
        yield {
            "Level": level,
            "Cost": prices[level],
            "NumberOfWorkers": carriers[level],
            "CapacityPerWorker": loads[level],
            "WorkerWalkingSpeedPerSecond": speeds[level],
            "LoadingPerSecond": loads[level] / warehouse["loading_seconds"],
            "BigUpdate": level in big,
        }


def region_rows(curves, shaft_count, minutes):
    barriers = curves["barriers"]
    shaft_prices = curve(curves["shafts"]["build_price"], shaft_count)
    bounds = barriers["shafts"] + [shaft_count + 1]
    for index, first in enumerate(barriers["shafts"]):
        yield {
            "Order": index + 1,
            "FromTier": first,
            "ToTier": bounds[index + 1] - 1,
            "Cost": shaft_prices[first] * barriers["price_share"],
            "BuildTimeInSeconds": minutes[index] * 60,
            "SecondsReducedPerVideoWatched": barriers["minutes_per_video"][index] * 60,
            "MaxNumberOfVideosPerHour": barriers["videos_per_hour"],
        }


def manager_rows(managers, misc):
    areas = (("Corridor", "shaft_price"), ("Elevator", "elevator_price"), ("Ground", "warehouse_price"))
    for area, name in areas:
        for hire, price in curve(managers[name], misc[f"Max{area}ManagerCount"]).items():
            yield {"Area": area, "BuyOrder": hire, "Cost": price}


def normal_mines(mines, identities):
    """Each normal mine's id, continent, factors and price, in table order."""
    continents = {}
    for row in identities:
        if row["MineType"] == "Normal":
            continents.setdefault(row["Continent"], []).append(int(row["MineId"]))
    harder = curve(mines["continent_difficulty"], len(continents))
    dearer = curve(mines["continent_price"], len(continents))
    price = 0.0
    for continent, ids in enumerate(continents.values(), 1):
        difficulty, income, time = (curve(mines[name], len(ids)) for name in ("difficulty", "income", "barrier_time"))
        for place, mine_id in enumerate(ids, 1):
            yield {
                "id": mine_id,
                "continent": continent - 1,
                "difficulty": difficulty[place] * harder[continent],
                "income": income[place],
                "time": time[place],
                "price": price,
            }
            price = mines["next_price"][place - 1] * dearer[continent]


def factor_rows(prestige, mines):
    """The row of count 0 holds the price of the mine itself."""
    for mine in mines:
        ranks = zip(prestige["income"], prestige["price"], prestige["super_cash"], strict=True)
        steps = [(1, mine["price"], 0)] + [(income, price * mine["difficulty"], gain) for income, price, gain in ranks]
        for count, (income, price, gain) in enumerate(steps):
            yield {
                "MineId": mine["id"],
                "PrestigeCount": count,
                "Factor": mine["income"] * income,
                "Cost": price,
                "SuperCash": gain,
            }


def super_mine_ids(identities):
    """The super mines' ids, which say their block, difficulty and place: 10000 + 300 (block - 1) + 100 difficulty + n."""
    ids = [int(row["MineId"]) for row in identities if row["MineType"] == "Mainland"]
    return sorted(ids)


def super_mine_place(mine_id):
    rest = mine_id - 10000
    return rest // 300 + 1, rest % 300 // 100, rest % 100


def super_mine_curves(curves):
    """The normal curves with the super mines' entries put in."""
    own = curves["super_mines"]
    merged = {area: curves[area] | own.get(area, {}) for area in ("shafts", "elevator", "warehouse")}
    return merged | {"barriers": curves["barriers"]}


def super_mine_rows(curves, misc, identities):
    own, ids = curves["super_mines"], super_mine_ids(identities)
    mine_curves = super_mine_curves(curves)
    shaft_count = misc["MaxCountTiers"]
    difficulty = curve(own["difficulty"], len(ids))
    time = curve(own["barrier_time"], len(ids))
    builds = curve(mine_curves["shafts"]["build_price"], shaft_count)
    difficulties, prices, rewards = [], [], []
    for place, mine_id in enumerate(ids, 1):
        block, kind, _ = super_mine_place(mine_id)
        difficulties.append({"SuperMineId": mine_id, "Difficulty": difficulty[place], "TimeDifficulty": time[place],
                             "DifficultyId": kind, "BlockId": block})
        before = ids[place - 2] if place > 1 else None
        price = builds[own["unlock_price_shaft"]] * difficulty[place - 1] if before else 0.0
        shards = 20000 + (super_mine_place(before)[1] if before else 0)  # the CashType of the shards
        prices.append({"SuperMineId": mine_id, "UnlockCost": price, "CashType": shards})
        for tier, (wanted, gems) in enumerate(zip(own["tiers"], own["tier_gems"], strict=True), 1):
            paid = [float(round(amount * own["block_gems"] ** (block - 1))) if gem <= kind else 0.0
                    for gem, amount in enumerate(gems)]
            rewards.append({"MineIdToReward": len(rewards) + 1, "MineId": mine_id, "TierId": tier,
                            "GreenGems": paid[0], "BlueGems": paid[1], "RedGems": paid[2],
                            "MinShaft": wanted["shafts"], "MinShaftLevel": wanted["level"],
                            "TotalLevelRequired": wanted.get("total", 0)})
    regions = [row | {"BarrierSkipCostFactor": own["barrier_skip_price_factor"]}
               for row in region_rows(mine_curves, shaft_count, own["barrier_minutes"])]
    return {
        "SuperMineCorridor": list(shaft_rows(mine_curves["shafts"], shaft_count, misc["MaxCorridorLevel"])),
        "SuperMineElevator": list(elevator_rows(mine_curves["elevator"], misc["MaxElevatorLevel"])),
        "SuperMineGround": list(ground_rows(mine_curves["warehouse"], misc["MaxGroundLevel"])),
        "SuperMineRegions": regions,
        "SuperMineDifficulties": difficulties,
        "SuperMineUnlockCosts": prices,
        "SuperMineRewards": rewards,
    }


def event_mine_rows(curves, misc):
    own, mine_curves = curves["event_mines"], super_mine_curves(curves)
    shaft_count = misc["MaxCountTiers"]
    barriers = mine_curves["barriers"] | {"shafts": own["barrier_shafts"]}
    regions = [row | {"BarrierSkipCostFactor": own["barrier_skip_price_factor"]}
               for row in region_rows(mine_curves | {"barriers": barriers}, shaft_count, own["barrier_minutes"])]
    return {
        "EventCorridor": list(shaft_rows(mine_curves["shafts"], shaft_count, misc["MaxCorridorLevel"])),
        "EventElevator": list(elevator_rows(mine_curves["elevator"], misc["MaxElevatorLevel"])),
        "EventGround": list(ground_rows(mine_curves["warehouse"], misc["MaxGroundLevel"])),
        "EventMineRegion": regions,
    }


def make_tables(curves, misc, identities):
    shaft_count, prestige, impossible = misc["MaxCountTiers"], curves["prestige"], curves["impossible_mines"]
    if len(prestige["milestone_super_cash"]) != len(prestige["income"]) + 1:
        raise ValueError("prestige.milestone_super_cash needs one entry for each prestige count, from 0")
    mines = list(normal_mines(curves["mines"], identities))
    island = [int(row["MineId"]) for row in identities if row["MineType"] == "Impossible"]
    rewards = [{"PrestigeLevel": n, "SuperCashReward": gain} for n, gain in enumerate(prestige["milestone_super_cash"])]
    levels = {
        "Corridor": list(shaft_rows(curves["shafts"], shaft_count, misc["MaxCorridorLevel"])),
        "Elevator": list(elevator_rows(curves["elevator"], misc["MaxElevatorLevel"])),
        "Ground": list(ground_rows(curves["warehouse"], misc["MaxGroundLevel"])),
    }
    return {
        **super_mine_rows(curves, misc, identities),
        **event_mine_rows(curves, misc),
        **levels,
        **{f"ImpossibleMine{area}": rows for area, rows in levels.items()},
        **{f"{area}SuperCashReward": rewards for area in levels},
        "MineRegion": list(region_rows(curves, shaft_count, curves["barriers"]["minutes"])),
        "ImpossibleMineRegion": [
            row | {"BarrierSkipCostFactor": impossible["barrier_skip_price_factor"]}
            for row in region_rows(curves, shaft_count, impossible["barrier_minutes"])
        ],
        "ManagerCost": list(manager_rows(curves["managers"], misc)),
        "MineFactors": list(factor_rows(prestige, mines)),
        "NormalMineDifficulty": [
            {"MineId": m["id"], "ContinentId": m["continent"], "Difficulty": m["difficulty"], "TimeDiff": m["time"]}
            for m in mines
        ],
        "ImpossibleMineDifficulty": [
            {"MineId": mine_id, "Difficulty": difficulty}
            for mine_id, difficulty in zip(island, curve(impossible["difficulty"], len(island)).values())
        ],
    }


def cell(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        if not 0 <= value <= LARGEST_AMOUNT:
            raise ValueError(f"the amount {value:g} cannot be shown to the player")
        return f"{value:.5g}"
    return str(value)


def read_table(path):
    with path.open(encoding="utf-8") as file:
        return list(csv.DictReader(line for line in file if line.strip() and not line.startswith("#")))


def main(source, output):
    path = source / "curves.toml"
    misc = {row["key"]: int(row["value"]) for row in read_table(source / "Misc.csv")}
    output.mkdir(parents=True, exist_ok=True)
    try:
        tables = make_tables(tomllib.loads(path.read_text("utf-8")), misc, read_table(source / "MineIdentifier.csv"))
        for name, rows in tables.items():
            lines = [",".join(rows[0])] + [",".join(map(cell, row.values())) for row in rows]
            target = output / f"{name}.csv"
            # A table that was once hand-written may still be linked here: never write through the link.
            target.unlink(missing_ok=True)
            target.write_text("\n".join(lines) + "\n", "utf-8")
    except (KeyError, IndexError) as error:
        sys.exit(f"{path}: missing entry: {error}")
    except ValueError as error:
        sys.exit(f"{path}: {error}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
