"""The generated content of the event seasons: up to date, and within what the season views can show."""

import csv
import json
import os
import unittest
from collections import Counter
from pathlib import Path

import make_event_seasons

ROOT = Path(__file__).resolve().parents[2]


def rows(table):
    lines = [line for line in (ROOT / f"content/tables/{table}.csv").read_text().splitlines() if not line.startswith("#")]
    return list(csv.DictReader(lines))


class SeasonContentTest(unittest.TestCase):
    def test_the_files_are_what_the_generator_writes(self):
        self.assertEqual(make_event_seasons.main(check=True), 0)

    def test_no_level_has_more_rewards_on_a_track_than_a_row_has_slots(self):
        per_track = Counter((row["SeasonID"], row["UnlockLevel"], row["IsPremium"]) for row in rows("EventSeasonItems"))
        crowded = {key: count for key, count in per_track.items() if count > make_event_seasons.SLOTS_PER_TRACK}
        self.assertEqual(crowded, {})

    def test_reward_ids_are_unique_within_their_season(self):
        # A stored season records its claims by these ids: one shared by two rows would pay the second never.
        ids = Counter((row["SeasonID"], row["ID"]) for row in rows("EventSeasonItems"))
        self.assertEqual({key: count for key, count in ids.items() if count > 1}, {})

    def test_every_season_the_backend_can_name_has_premium_rows_levels_and_a_look(self):
        premium = {int(row["SeasonID"]) for row in rows("EventSeasonItems") if row["IsPremium"] == "true"}
        top = max(int(row["UnlockLevel"]) for row in rows("EventSeasonItems"))
        levels = sorted(int(row["Lvl"]) for row in rows("TotalLevelExp"))
        seasons = range(1, make_event_seasons.LAST_SEASON + 1)
        self.assertEqual(premium, set(seasons))
        self.assertEqual(levels, list(range(1, top + 1)))
        for season in seasons:
            self.assertTrue((ROOT / f"content/config/EventSeasons/{season}/EventSeasonBundleConfig.json").exists())

    def test_every_event_tier_is_worth_experience(self):
        tiers = {int(row["RewardTier"]) for row in rows("EventRewardTiers")}
        self.assertLessEqual(tiers, {int(row["RewardTier"]) for row in rows("RewardExp")})

    def test_event_and_season_rewards_are_no_daily_items(self):
        # A daily item reports itself as a collected daily delivery, which these rewards are not.
        daily = {row["id"] for row in rows("Items") if row["IsDaily"] == "true"}
        named = {row["ItemID"] for row in rows("EventSeasonItems")} | {row["ItemId"] for row in rows("EventRewards")}
        self.assertEqual(named & daily, set())

    def test_the_looks_name_sprites_that_the_art_has(self):
        index = Path(os.environ["CONTENT"]) / "art/index.tsv"
        sprites = {line.split("\t")[0] for line in index.read_text().splitlines()}
        named = set()
        for season in range(1, make_event_seasons.LAST_SEASON + 1):
            config = json.loads((ROOT / f"content/config/EventSeasons/{season}/EventSeasonBundleConfig.json").read_text())
            named |= {value for value in config.values() if isinstance(value, str) and not value.startswith("#")}
        self.assertEqual(named - sprites, set())


if __name__ == "__main__":
    unittest.main()
