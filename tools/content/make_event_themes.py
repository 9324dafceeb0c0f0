"""make_event_themes.py [--check]

Writes what every event theme of EventMineResource (src/domain/event_types.h) takes, from the tables below: its bundle
folder content/bundles/em<name>/ (bundle.json and look.json: theme t wears look t mod 4 of _looks/looks.json), the
palette of its badge icon (content/art/event_badges/variants.json, "event_badges/badge_<name>"), and its texts in
content/texts/{en,de,ja}.json: its name (" Event Badge") and the names built on it. Run it after adding a theme; with
--check it only says whether the files are up to date.
"""

import colorsys
import json
import re
import sys
from pathlib import Path

from generated_files import check_or_write

ROOT = Path(__file__).resolve().parents[2]

# The theme's words in German and Japanese; the English ones are the enumeration's, split at capitals and digits.
WORDS = {
    "Candy": ("Süßigkeiten", "キャンディ"), "Halloween": ("Halloween", "ハロウィン"),
    "Thanksgiving": ("Erntedank", "感謝祭"), "Christmas": ("Weihnachten", "クリスマス"), "Moon": ("Mond", "月"),
    "Valentines": ("Valentinstag", "バレンタイン"), "St Patricks Day": ("St. Patrick's Day", "聖パトリックの日"),
    "Spring": ("Frühling", "春"), "Earth Day": ("Tag der Erde", "アースデイ"), "Jungle": ("Dschungel", "ジャングル"),
    "Mars": ("Mars", "火星"), "Chocolate": ("Schokolade", "チョコレート"),
    "Football World Cup": ("Fußball-WM", "サッカーW杯"), "Independence Day": ("Unabhängigkeitstag", "独立記念日"),
    "Football Tournament": ("Fußballturnier", "サッカー大会"), "Wild West": ("Wilder Westen", "ワイルドウエスト"),
    "Summer": ("Sommer", "夏"), "Games Com": ("Spielemesse", "ゲームショー"), "Underwater": ("Unterwasser", "海中"),
    "Pirates": ("Piraten", "海賊"), "Medieval": ("Mittelalter", "中世"), "Future": ("Zukunft", "未来"),
    "Oktoberfest": ("Oktoberfest", "オクトーバーフェスト"), "Autumn": ("Herbst", "秋"),
    "Space Station": ("Raumstation", "宇宙ステーション"), "Radioactive": ("Radioaktiv", "放射能"),
    "Pyramid": ("Pyramide", "ピラミッド"), "USA": ("USA", "アメリカ"), "Alien": ("Außerirdische", "エイリアン"),
    "Winter": ("Winter", "冬"), "Cookie": ("Kekse", "クッキー"), "Holidays": ("Feiertage", "ホリデー"),
    "New Year": ("Neujahr", "新年"), "New Years": ("Neujahr", "新年"), "Samurai": ("Samurai", "侍"),
    "Atlantis": ("Atlantis", "アトランティス"), "Superbowl": ("Superbowl", "スーパーボウル"),
    "Lunar New Year": ("Mondneujahr", "旧正月"), "Valentines Day": ("Valentinstag", "バレンタインデー"),
    "Hollywood": ("Hollywood", "ハリウッド"), "Mardi Gras": ("Karneval", "マルディグラ"),
    "St Patricks": ("St. Patrick", "聖パトリック"), "Retro": ("Retro", "レトロ"), "Dragon": ("Drache", "ドラゴン"),
    "Easter": ("Ostern", "イースター"), "Millionaire": ("Millionär", "ミリオネア"),
    "Dinosaur": ("Dinosaurier", "恐竜"), "Music": ("Musik", "音楽"),
    "Arabian Nights": ("Tausendundeine Nacht", "アラビアンナイト"), "Deep Sea": ("Tiefsee", "深海"),
    "Fairy Tale": ("Märchen", "おとぎ話"), "Basketball": ("Basketball", "バスケットボール"),
    "Roller Coaster": ("Achterbahn", "ジェットコースター"), "Rainbow": ("Regenbogen", "虹"),
    "Toy": ("Spielzeug", "おもちゃ"), "Magic": ("Magie", "魔法"), "Solar System": ("Sonnensystem", "太陽系"),
    "Ice Cream": ("Eiscreme", "アイスクリーム"), "Safari": ("Safari", "サファリ"), "Mayan": ("Maya", "マヤ"),
    "Coral Reef": ("Korallenriff", "サンゴ礁"), "Honey": ("Honig", "ハチミツ"),
    "Monster Truck": ("Monstertruck", "モンスタートラック"), "Disco": ("Disco", "ディスコ"),
    "Billionaire": ("Milliardär", "ビリオネア"), "Archaeology": ("Archäologie", "考古学"),
    "Baseball": ("Baseball", "野球"), "Astronaut": ("Astronaut", "宇宙飛行士"), "Donut": ("Donut", "ドーナツ"),
    "Ice Kingdom": ("Eiskönigreich", "氷の王国"), "Starship": ("Raumschiff", "宇宙船"),
    "Gingerbread": ("Lebkuchen", "ジンジャーブレッド"), "Crystal Cavern": ("Kristallhöhle", "水晶の洞窟"),
    "Penguin": ("Pinguin", "ペンギン"), "American Football": ("American Football", "アメフト"),
    "Viking": ("Wikinger", "バイキング"), "Puppy": ("Welpen", "子犬"), "Vampire": ("Vampire", "ヴァンパイア"),
    "Cherry Blossom": ("Kirschblüte", "桜"), "Ancient Rome": ("Altes Rom", "古代ローマ"), "Cat": ("Katzen", "ネコ"),
    "Rainforest": ("Regenwald", "熱帯雨林"), "Sunken Ship": ("Schiffswrack", "沈没船"), "Sushi": ("Sushi", "寿司"),
    "Rock Star": ("Rockstar", "ロックスター"), "Race Car": ("Rennwagen", "レースカー"), "Pizza": ("Pizza", "ピザ"),
    "Aztec": ("Azteken", "アステカ"), "Royalty": ("Königshaus", "王室"),
    "Tropical Paradise": ("Tropenparadies", "南国の楽園"), "Sports": ("Sport", "スポーツ"),
    "Fantasy": ("Fantasy", "ファンタジー"), "North Pole": ("Nordpol", "北極"), "Shark": ("Haie", "サメ"),
    "Zoo": ("Zoo", "動物園"), "Pirate": ("Piraten", "海賊"), "Flower": ("Blumen", "花"), "Cheese": ("Käse", "チーズ"),
    "Luxury": ("Luxus", "ラグジュアリー"), "Burger": ("Burger", "バーガー"),
}
ENGLISH = {"St Patricks Day": "St. Patrick's Day", "St Patricks": "St. Patrick's", "Games Com": "Gamescom",
           "New Years": "New Year's", "Valentines": "Valentine's", "Valentines Day": "Valentine's Day"}

# The names built on a theme's name {0}, by the suffix of their keys.
SUFFIXES = {
    " Event Badge": ("{0}", "{0}", "{0}"),
    " Event Mine": ("{0} Event Mine", "Eventmine: {0}", "{0}イベント鉱山"),
    " Event Cash": ("{0} Cash", "{0}-Geld", "{0}コイン"),
    " Event Continent": ("{0} Island", "Insel: {0}", "{0}の島"),
    " Event Offer Small": ("{0} Small Offer", "Kleines Angebot: {0}", "{0}スモールオファー"),
    " Event Offer Big": ("{0} Big Offer", "Großes Angebot: {0}", "{0}ビッグオファー"),
    " Event Offer Vorhelm": ("{0} Huge Offer", "Riesenangebot: {0}", "{0}ジャンボオファー"),
    " Event Offer Decoration": ("{0} Decoration", "Dekoration: {0}", "{0}デコレーション"),
}
LANGUAGES = ("en", "de", "ja")
# The version of every theme's bundle: raise it when what the looks put in them changes, so that devices fetch them anew.
BUNDLE_VERSION = 2
# New theme texts stand after this term, so that they stay together.
ANCHOR = "Event Mine"
# The badge template's colours: rim, face and shine.
BADGE_COLOURS = ("#e0509a", "#ff8fc8", "#ffd1e8")


def themes():
    text = (ROOT / "src/domain/event_types.h").read_text()
    body = re.search(r"LW_ENUM\(EventMineResource,(.*?)\);", text, re.S)[1]
    value = 0
    for entry in (part.strip() for part in body.split(",")):
        name, _, number = entry.partition("=")
        value = int(number) if number.strip() else value + 1
        yield name.strip(), value


def words(name):
    base = re.sub(r"\d+$", "", name)
    year = name[len(base):]
    spaced = "USA" if base == "USA" else re.sub(r"(?<=[a-z])(?=[A-Z])", " ", base)
    german, japanese = WORDS[spaced]
    english = ENGLISH.get(spaced, spaced)
    return [word + (" " + year if year else "") for word in (english, german, japanese)]


def badge_palette(look, value):
    """The look's hue, turned a little further for each later theme of that look."""
    turn = (value // 4) * 37 % 50
    hue = ((look["BadgeHue"] + (turn if turn < 25 else turn - 50)) % 360) / 360
    def shade(lightness, saturation):
        red, green, blue = colorsys.hls_to_rgb(hue, lightness, saturation)
        return "#" + "".join(f"{round(channel * 255):02x}" for channel in (red, green, blue))
    return dict(zip(BADGE_COLOURS, (shade(0.45, 0.7), shade(0.7, 0.85), shade(0.88, 0.9))))


def expected():
    looks = json.loads((ROOT / "content/bundles/_looks/looks.json").read_text())
    order = looks["Order"]
    files = {}
    variants = {}
    texts = {language: {} for language in LANGUAGES}
    for name, value in themes():
        folder = ROOT / "content/bundles" / ("em" + name.lower())
        files[folder / "bundle.json"] = json.dumps({"Version": BUNDLE_VERSION}) + "\n"
        files[folder / "look.json"] = json.dumps({"Look": order[value % 4], "Theme": value}) + "\n"
        variants[name.lower()] = badge_palette(looks[order[value % 4]], value)
        for language, word in zip(LANGUAGES, words(name)):
            for suffix, patterns in SUFFIXES.items():
                texts[language][name + suffix] = patterns[LANGUAGES.index(language)].format(word)
    files[ROOT / "content/art/event_badges/variants.json"] = json.dumps({"badge.shape": variants}, indent=2) + "\n"
    for language in LANGUAGES:
        path = ROOT / f"content/texts/{language}.json"
        current = json.loads(path.read_text())
        kept = {term: text for term, text in current.items() if term not in texts[language]}
        merged = {}
        for term, text in kept.items():
            merged[term] = text
            if term == ANCHOR:
                merged.update(texts[language])
        if ANCHOR not in kept:
            merged.update(texts[language])
        files[path] = json.dumps(merged, indent=2, ensure_ascii=False) + "\n"
    return files


def main(check):
    return check_or_write(expected(), "make_event_themes.py", check)


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
