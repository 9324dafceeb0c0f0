"""What the rewards pay: never a thing that a player owns once and may have bought or hired already.

A super manager, an avatar, a decoration or the season pass is owned once: granted again, it changes nothing. So a
reward that pays one, while an offer sells it or a gem hire can draw it, would be marked given and give nothing to
whoever bought it first; and a game whose prizes come again (the lucky wheel, the mystery rewards) pays none
at all (a wheel may stop on one slot again). Two rewards that pay the same one would leave the second one given as
nothing, so no two tables pay the same."""

import csv
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

SUPER_MANAGER, AVATAR, SEASON_PASS, DECORATION = 7, 10, 11, 14
OWNED_ONCE = {SUPER_MANAGER, AVATAR, SEASON_PASS, DECORATION}

# Each table of rewards, with the column that names the item it pays.
REWARDS = {
    "SuperMineBlockConfig": ["ItemID"],
    "LuckyWheelRewards": ["ItemID"],
    "LuckyWheelExtraRewards": ["ItemID"],
    "EventSeasonItems": ["ItemID"],
    "EventRewards": ["ItemId"],
    "DailyReward": ["ItemID", "SuperCashReducedItemID"],
    "MysteryRewardTables": ["ItemID"],
    "ImpossibleMineRewards": ["ItemID"],
    "RewardTiers": ["ItemId"],
    "LuckyDrawContent": ["ItemID"],
}
PRIZES_COME_AGAIN = {"LuckyWheelRewards", "LuckyWheelExtraRewards", "MysteryRewardTables"}


def rows(table):
    lines = [line for line in (ROOT / f"content/tables/{table}.csv").read_text().splitlines() if not line.startswith("#")]
    return list(csv.DictReader(lines))


def number(text):
    try:
        return int(text)
    except ValueError:
        return None


ITEMS = {int(row["id"]): row for row in rows("Items")}
ITEM_OF_SUPER_MANAGER = {int(row["SuperManagerId"]): id for id, row in ITEMS.items() if int(row["Type"]) == SUPER_MANAGER}


def kind(item):
    return int(ITEMS[item]["Type"]) if item in ITEMS else None


def rewards():
    """(where, item) for every item that a reward pays, the island's gates too (they name super managers)."""
    for table, columns in REWARDS.items():
        for row in rows(table):
            first = next(iter(row))
            for column in columns:
                item = number(row[column])
                if item is not None:
                    yield f"{table} {first} {row[first]} {column}", item
    for row in rows("GateReward"):
        yield f"GateReward gate {row['GateId']}", ITEM_OF_SUPER_MANAGER.get(int(row["ItemId"]))


def sold():
    """The items that an offer sells or a gem hire can draw, each with who does."""
    sellers = {}
    offers = {int(row["Id"]): row["StoreId"] for row in rows("Iap")}
    for row in rows("IapToItems"):
        sellers.setdefault(int(row["ItemId"]), []).append(offers.get(int(row["IapId"]), f"offer {row['IapId']}"))
    for row in rows("Decorations"):
        if int(row["OfferBundleId"]) != 0:
            sellers.setdefault(int(row["ItemId"]), []).append(f"offer bundle {row['OfferBundleId']}")
    for row in rows("SuperManagers"):
        if row["CanBeBoughtWithGems"] == "true":
            sellers.setdefault(ITEM_OF_SUPER_MANAGER[int(row["SuperManagerId"])], []).append("the gem hire")
    return sellers


def shared_by_tables(paid):
    """Each thing owned once that more than one table pays, with those tables."""
    tables = {}
    for where, item in paid:
        if kind(item) in OWNED_ONCE:
            tables.setdefault(item, set()).add(where.split()[0])
    return {item: sorted(names) for item, names in tables.items() if len(names) > 1}


class RewardContentTest(unittest.TestCase):
    def test_no_reward_pays_a_thing_owned_once_that_is_sold_or_hired(self):
        sellers = sold()
        clashes = [f"{where}: item {item}, also from {', '.join(sellers[item])}"
                   for where, item in rewards() if kind(item) in OWNED_ONCE and item in sellers]
        self.assertEqual(clashes, [])

    def test_a_game_whose_prizes_come_again_pays_nothing_owned_once(self):
        again = [f"{where}: item {item}" for where, item in rewards()
                 if where.split()[0] in PRIZES_COME_AGAIN and kind(item) in OWNED_ONCE]
        self.assertEqual(again, [])

    def test_no_two_tables_pay_the_same_thing_owned_once(self):
        self.assertEqual(shared_by_tables(rewards()), {})

    def test_every_gate_names_a_super_manager(self):
        self.assertNotIn(None, [item for where, item in rewards() if where.startswith("GateReward")])

    def test_the_rule_finds_what_it_is_meant_to(self):
        # The block's reward of old: super manager 10005, which the shop sells and the gem hire draws.
        self.assertEqual(sorted(sold()[ITEM_OF_SUPER_MANAGER[10005]]), ["lodeworks.super_manager_dividend", "the gem hire"])
        # The block and the lucky draw of old: both paid super manager 10016.
        shared = [("SuperMineBlockConfig block 3", 6016), ("LuckyDrawContent slot 0", 6016), ("GateReward gate 1", 6014)]
        self.assertEqual(shared_by_tables(shared), {6016: ["LuckyDrawContent", "SuperMineBlockConfig"]})


if __name__ == "__main__":
    unittest.main()
