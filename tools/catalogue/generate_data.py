#!/usr/bin/env python3
"""Writes the authored item data of the game under data/ (deterministic: same output every run).

    python3 tools/catalogue/generate_data.py [--data DIR]

Outputs (all owned by this script; stale files in these folders are removed):
  tables/<Category>.json        the item tables (currency, cost, eight theme scores per item)
  catalogue/<X>Data.json        the eleven catalogues, equal to importing the tables
  catalogue/<X>IconData.json    the eleven icon tables
  models/<category>/*.json      display objects and wearable templates of every item
  models/effects/*.json         outfit-effect templates
  icons/<category>/*.json       inventory icons;  icons/styles/*.json  style pictures
  sprites/themes/*.json         theme pictures
  styles/StyleList.json, themes/ThemeList.json, assets.json
The catalogues are what `vesk-runway import data/tables data/catalogue` produces; the catalogue
tests check that a fresh import of the committed tables changes nothing.
"""
import argparse
import json
import random
import shutil
from pathlib import Path

import models
from enums import CURRENCIES, ENUMS, IMPORT_ORDER, ITEM_TYPES, THEMES, kind_word, serial
from motifs import MOTIFS, SKIN
from shapes import group, mix, piece, shade

# category key, enumeration, catalogue name, list field, icon table, icon list, table, id prefix, folder,
# Item field holding the type
CATEGORIES = [
    ("Hat", "HatType", "HatData", "listHat", "HatIconData", "listIconHat", "Hat", 2, "hat", "hatType"),
    ("Skirt", "SkirtType", "SkirtData", "listSkirt", "SkirtIconData", "listIconSkirt", "Skirt", 9, "skirt", "skirtType"),
    ("Shirt", "ShirtType", "ShirtData", "listShirt", "ShirtIconData", "listIconShirt", "Shirt", 7, "shirt", "shirtType"),
    ("Shoe", "ShoeType", "ShoeData", "listShoe", "ShoeIconData", "listIconShoe", "Shoe", 8, "shoe", "shoeType"),
    ("Emotion", "EmotionType", "EmotionData", "listEmotion", "EmotionIconData", "listIconEmotion", "Emotion", 10,
     "emotion", "emotionType"),
    ("Hair", "HairType", "HairData", "listHair", "HairIconData", "listIconHair", "Hair", 5, "hair", "hairType"),
    ("FullDress", "FullDressType", "DressData", "listDress", "DressIconData", "listIconDress", "Dress", 6, "dress",
     "dressType"),
    ("Glass", "GlassType", "GlassData", "listGlass", "GlassIconData", "listIconGlass", "Glass", 4, "glass", "glassType"),
    ("Bag", "BagType", "BagData", "listBag", "BagIconData", "listIconBag", "Bag", 3, "bag", "bagType"),
    ("Wing", "WingType", "WingData", "listWing", "WingIconData", "listIconWing", "Wing", 1, "wing", "wingType"),
    ("Neck", "NeckType", "NeckData", "listNeck", "NeckIconData", "listIconNeck", "Neck", 11, "neck", "neckType"),
]
ITEM_TYPE_FIELDS = ["hatType", "skirtType", "shirtType", "shoeType", "emotionType", "hairType", "dressType",
                    "glassType", "neckType", "bagType", "wingType"]
HAS_GROUP = {"Hat", "Neck"}

# Shelf kinds: (name, category, record filter, count, free record first).
SHELF_KINDS = [
    ("skirt", "Skirt", lambda r: True, 10, True),
    ("shoe", "Shoe", lambda r: True, 10, True),
    ("shirt", "Shirt", lambda r: True, 10, True),
    ("headphone", "Hat", lambda r: r["typeGroup"] == 1, 5, True),
    ("hat", "Hat", lambda r: r["typeGroup"] == 2, 5, True),
    ("bow", "Hat", lambda r: r["typeGroup"] == 3, 5, True),
    ("hair", "Hair", lambda r: r["name"] != "Hair2", 19, False),
    ("emotion", "Emotion", lambda r: True, 19, True),
    ("dress", "FullDress", lambda r: True, 20, True),
    ("bag", "Bag", lambda r: True, 10, True),
    ("wing", "Wing", lambda r: True, 8, False),
    ("glass", "Glass", lambda r: True, 5, True),
    ("necklace", "Neck", lambda r: r["typeGroup"] == 1, 5, True),
    ("scarf", "Neck", lambda r: r["typeGroup"] == 2, 5, True),
]

# The item ids granted by the daily and online reward calendars.
DAILY_REWARDS = [[308], [421, 734], [311, 702, 121], [422, 705], [739, 938, 116], [1115, 525], [1019, 903, 807]]
ONLINE_REWARDS = [[526], [712, 815], [122], [423], [1009, 748], [909], [1106, 540], [424, 304], [1118, 714],
                  [905, 946, 539]]
REWARD_IDS = {i for day in DAILY_REWARDS + ONLINE_REWARDS for i in day}
# Reward-only items: never sold, offered on shelves once owned.
EVENT_IDS = {116, 121, 122, 525, 540, 739, 1106, 1115}

RELATED = {"Modern": ["School", "Holiday", "Universe"], "School": ["Modern", "Sport"], "Universe": ["Modern", "Holiday"],
           "Ancient": ["Holiday", "Modern"], "Summer": ["Beach", "Sport"], "Sport": ["Summer", "School"],
           "Holiday": ["Modern", "Ancient"], "Beach": ["Summer", "Sport"]}


def motif_word(category, name):
    word = kind_word(name)
    if word == "Swim":
        return "SkirtSwim" if category == "Skirt" else "ShirtSwim"
    return word


def type_group(category, word):
    if category == "Hat":
        return {"HeadPhone": 1, "Hat": 2, "Bow": 3, "Band": 3}[word]
    if category == "Neck":
        return {"Necklace": 1, "Scarf": 2}[word]
    return 0


def wear_for(category, word, name):
    if word == "Skirt":
        return "AdvancedType" if serial(name) % 2 else "ModelType"
    if word == "Coat":
        return "ModelType" if serial(name) <= 12 else "AdvancedType"
    return None


def build_model(category, word, motif, look, name):
    if category == "Hat":
        return {"HeadPhone": models.headphone, "Hat": models.hat, "Bow": models.bow, "Band": models.band}[word](look, motif)
    if category == "Skirt":
        if word == "Skirt":
            return models.skirt(look, motif, wear_for(category, word, name))
        return models.legwear(look, motif, name)
    if category == "Shirt":
        if word == "Coat":
            return models.coat(look, motif, wear_for(category, word, name))
        return models.top(look, motif, name)
    if category == "Neck":
        return models.necklace(look, motif) if word == "Necklace" else models.scarf(look, motif)
    return {"Shoe": models.shoe, "Glass": models.glasses, "Bag": models.bag, "Wing": models.wing,
            "FullDress": models.dress}.get(category, None)(look, motif) if category not in ("Emotion", "Hair") else (
        models.emotion(look, motif, name) if category == "Emotion" else models.hair(look, motif, name))


def make_items():
    """Every record of every category, with its look, scores and currency."""
    cats = {}
    for cat, enum, *_rest in CATEGORIES:
        prefix = _rest[5]
        names = ENUMS[enum]
        dress = cat == "FullDress"
        records = []
        seen_words = {}
        seen_looks = set()
        for value, name in enumerate(names):
            rng = random.Random(f"{cat}/{name}")
            rec = {"name": name, "value": value, "itemId": prefix * 100 + value, "typeGroup": 0, "scores": {t: 0 for t in THEMES},
                   "currency": "FREE", "price": 0, "basic": False}
            if value == 0:
                rec.update(motif=None, model=models.result([]), look=None)
                records.append(rec)
                continue
            word = motif_word(cat, name)
            index = seen_words.get(word, 0)
            seen_words[word] = index + 1
            motif_list = MOTIFS[word]
            motif = motif_list[index % len(motif_list)]
            # Every item must look different, worn and on the shelf: redraw the look on a clash.
            for attempt in range(50):
                look = models.Look(random.Random(f"{cat}/{name}/look{attempt}"), motif["palette"])
                built = build_model(cat, kind_word(name), motif["name"], look, name)
                worn = json.dumps([built["pieces"], built["material"], built["hairTex"]], sort_keys=True)
                shown = json.dumps(models.display(cat, built), sort_keys=True)
                if worn not in seen_looks and shown not in seen_looks:
                    break
            else:
                raise SystemExit(f"{cat} {name}: no distinct look found")
            seen_looks.update((worn, shown))
            rec["typeGroup"] = type_group(cat, kind_word(name))
            rec["motif"] = motif["name"]
            rec["look"] = look
            rec["model"] = built
            top = 10 if dress else 5
            for theme, s in motif["scores"].items():
                if dress:
                    s = s + rng.choice([-1, 0, 0, 1])
                elif s >= 2 and rng.random() < 0.3:
                    s -= 1
                rec["scores"][theme] = max(1, min(top, s))
            # The first item of a kind is its free basic, and suits every theme a little.
            rec["basic"] = index == 0 and word not in ("Coat", "ShirtSwim", "SkirtSwim")
            if rec["basic"]:
                for theme in THEMES:
                    if rec["scores"][theme] == 0:
                        rec["scores"][theme] = rng.choice([1, 2]) + (2 if dress else 0)
            records.append(rec)
        cats[cat] = records
    return cats


def assign_currencies(cats):
    for cat, records in cats.items():
        dress = cat == "FullDress"
        for rec in records[1:]:
            rng = random.Random(f"currency/{cat}/{rec['name']}")
            roll = rng.random()
            if rec["itemId"] in EVENT_IDS:
                cur = "Event"
            elif rec["basic"]:
                cur = "FREE"
            elif roll < 0.12 and rec["itemId"] not in REWARD_IDS:
                cur = "FREE"
            elif roll < 0.58:
                cur = "COIN"
            else:
                cur = "ADS"
            rec["currency"] = cur
            best = max(rec["scores"].values())
            if cur == "COIN":
                if dress:
                    base = 60 + 25 * max(0, best - 4) + rng.uniform(0, 80)
                else:
                    base = 20 + 30 * (best - 2) + rng.uniform(-30, 120)
                rec["price"] = int(max(20, min(300, round(base / 10) * 10)))


def fix_strong_ads(cats):
    """Every category offers, for every theme, an advertisement item scoring at least 5."""
    for cat, records in cats.items():
        for theme in THEMES:
            if any(r["currency"] == "ADS" and r["scores"][theme] >= 5 and r["itemId"] not in REWARD_IDS for r in records[1:]):
                continue
            candidates = [r for r in records[1:] if not r["basic"] and r["currency"] != "Event" and r["itemId"] not in REWARD_IDS]
            candidates.sort(key=lambda r: (-r["scores"][theme], r["currency"] != "ADS", r["value"]))
            chosen = candidates[0]
            assert chosen["scores"][theme] >= 3, (cat, theme, chosen["name"])
            chosen["scores"][theme] = max(5, chosen["scores"][theme])
            chosen["currency"], chosen["price"] = "ADS", 0


def fix_shelf_counts(cats):
    """Each shelf kind can fill its shelves on every theme where the catalogue has enough items."""
    for kind, cat, keep, count, _free_first in SHELF_KINDS:
        pool = [r for r in cats[cat][1:] if keep(r) and r["currency"] != "Event"]
        need = min(count, len(pool))
        for theme in THEMES:
            fits = [r for r in pool if r["scores"][theme] > 0]
            missing = need - len(fits)
            if missing <= 0:
                continue
            spare = [r for r in pool if r["scores"][theme] == 0]
            # Prefer items whose nature is close to the theme.
            spare.sort(key=lambda r: (-sum(r["scores"][t] for t in RELATED[theme]), r["value"]))
            for r in spare[:missing]:
                r["scores"][theme] = 3 if cat == "FullDress" else 1


# The tutorial's arrows lead a new player to the first skirt shelf; the first top and the first hat shelf
# are the next ones along the way. Position 0 of each of those kinds carries the kind's first free item.
# Their lowest score on any theme: a perfect hat too would save the default bot more coins than it should.
PATH_BASICS = {("Skirt", "Skirt1"): 5, ("Shirt", "Shirt1"): 5, ("Hat", "Hat1"): 4}


def tune_free_items(cats):
    """A new player who takes only free items near the way in can reach the top three of a first show:
    the free basics on the tutorial's way suit every theme well, and every other free item suits the
    themes it fits at least fairly (3) and every other theme a little (2), so free items stand on the
    shelves of every theme. Bought and advertisement items keep their scores."""
    for cat, records in cats.items():
        dress = cat == "FullDress"
        top = 10 if dress else 5
        for rec in records[1:]:
            if rec["currency"] != "FREE":
                continue
            # The style packs keep the looks they were designed from.
            rec["packScores"] = dict(rec["scores"])
            if (cat, rec["name"]) in PATH_BASICS:
                floor = PATH_BASICS[(cat, rec["name"])]
                rec["scores"] = {t: max(s, floor) for t, s in rec["scores"].items()}
                continue
            for theme, s in rec["scores"].items():
                floor = (3 if s > 0 else 2) * (2 if dress else 1)
                rec["scores"][theme] = min(top, max(s, floor))


def check(cats):
    for kind, cat, keep, count, free_first in SHELF_KINDS:
        pool = [r for r in cats[cat][1:] if keep(r) and r["currency"] != "Event"]
        for theme in THEMES:
            fits = [r for r in pool if r["scores"][theme] > 0]
            assert len(fits) >= min(count, len(pool)), (kind, theme, len(fits))
            if free_first:
                assert any(r["currency"] == "FREE" for r in fits), (kind, theme)
    for cat, records in cats.items():
        for theme in THEMES:
            assert any(r["currency"] == "ADS" and r["scores"][theme] >= 5 for r in records[1:]), (cat, theme)


# ---- the engine's model format ------------------------------------------------------------------

ENGINE_SHAPES = {"box": "Box", "cylinder": "Cylinder", "cone": "Cone", "sphere": "Sphere", "capsule": "Capsule",
                 "torus": "Torus", "ring": "Ring", "quad": "Quad"}


def _ratio(a, b):
    return round(a / b, 3) if b else 1.0


def engine_node(node):
    """A piece as the asset database builds it: the shape at its real dimensions, the bounding box's
    remaining squash as a scale, and position/rotation (see data/README.md)."""
    out = {}
    if "name" in node:
        out["name"] = node["name"]
    if "children" in node:
        out["position"], out["rotation"] = node["pos"], node["rot"]
        if "scale" in node:
            out["scale"] = node["scale"]
        out["children"] = [engine_node(c) for c in node["children"]]
        return out
    x, y, z = node["size"]
    shape = node["shape"]
    out["shape"] = ENGINE_SHAPES[shape]
    scale = [1.0, 1.0, 1.0]
    if shape == "box":
        out["size"] = [x, y, z]
    elif shape == "quad":
        out["size"] = [x, y]
    elif shape == "sphere":
        out["radius"] = round(x / 2, 4)
        scale = [1.0, _ratio(y, x), _ratio(z, x)]
    elif shape in ("cylinder", "capsule", "cone"):
        out["radius"] = round(x / 2, 4)
        out["height"] = y
        if shape == "cone" and "top" in node:
            out["radius2"] = round(x / 2 * node["top"], 4)
        scale = [1.0, 1.0, _ratio(z, x)]
    elif shape == "torus":
        tube = x * node.get("tube", 0.15)
        out["radius"] = round(x / 2 - tube, 4)
        out["radius2"] = round(tube, 4)
        scale = [1.0, _ratio(y, 2 * tube), _ratio(z, x)]
    elif shape == "ring":
        out["radius"] = round(x / 2, 4)
        out["radius2"] = round(x / 2 * node.get("inner", 0.8), 4)
        for key in ("arc", "start"):
            if key in node:
                out[key] = node[key]
        scale = [1.0, 1.0, _ratio(z, x)]
    out["position"], out["rotation"] = node["pos"], node["rot"]
    if scale != [1.0, 1.0, 1.0]:
        out["scale"] = scale
    out["color"] = node["color"]
    return out


def engine_pieces(nodes):
    return [engine_node(n) for n in nodes]


# ---- output -------------------------------------------------------------------------------------

def compact(value, indent=0):
    """JSON with every flat object (a piece, a material) on one line, so model files stay readable."""
    pad = "  " * indent

    def flat(v):
        if isinstance(v, dict):
            return all(not isinstance(x, (dict, list)) or (isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x))
                       for x in v.values())
        if isinstance(v, list):
            return all(not isinstance(x, (dict, list)) for x in v)
        return True

    if flat(value) or (isinstance(value, list) and not value):
        return json.dumps(value, separators=(", ", ": "))
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + "  " + compact(v, indent + 1) for v in value) + "\n" + pad + "]"
    return "{\n" + ",\n".join(pad + "  " + json.dumps(k) + ": " + compact(v, indent + 1) for k, v in value.items()) + "\n" + pad + "}"


class Writer:
    def __init__(self, root):
        self.root = root
        self.assets = {}

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def asset(self, key, kind, value, style="pretty", entry=None):
        """Writes `value` as the file of `key` and indexes it the way the asset database reads it."""
        rel = key + ".json"
        assert key not in self.assets, key
        if kind == "model":
            value = dict(value, pieces=engine_pieces(value["pieces"]))
            index = {"type": "prefab", "model": rel}
        elif kind == "sprite":
            value = dict(value, pieces=engine_pieces(value["pieces"]))
            # The database draws a sprite as a coloured shape with a label; the pieces are the
            # picture for a renderer that draws models into icons.
            index = {"type": "sprite", "color": value["background"], "shape": "RoundedRectangle",
                     "size": [128, 128], "label": value["name"], "picture": rel}
            if entry:
                index.update(entry)
        else:
            index = {"type": "json", "path": rel}
        index["kind"] = kind
        self.assets[key] = index
        self.write(rel, (json.dumps(value, indent=2) if style == "pretty" else compact(value)) + "\n")


def item_component(cat_index, cat, rec, built, type_field):
    item = {"itemType": cat_index, "wearType": ["ModelType", "MaterialType", "AdvancedType"].index(built["wear"]),
            "itemId": rec["itemId"]}
    for field in ITEM_TYPE_FIELDS:
        item[field] = rec["value"] if field == type_field else 0
    item["anim"] = built["anim"]
    item["mate"] = built["material"]
    item["hairTex"] = built["hairTex"]
    item["typeGroup"] = rec["typeGroup"]
    item["speed"] = 0.0
    return item


def icon_background(rec):
    if rec["look"] is None:
        return "#EEEEEE"
    return mix(rec["look"].c1, "#FFFFFF", 0.78)


def write_items(w, cats):
    for cat_index, (cat, enum, cat_name, list_field, icon_name, icon_list, table, prefix, folder, type_field) in enumerate(CATEGORIES):
        records = cats[cat]
        rows, catalogue, icons = [], [], []
        for rec in records:
            name = rec["name"]
            built = rec["model"]
            deco_key, item_key = f"models/{folder}/{name}_deco", f"models/{folder}/{name}_item"
            icon_key = f"icons/{folder}/{name}"
            deco_pieces = models.display(cat, built) if rec["value"] else []
            w.asset(deco_key, "model", {"name": f"{name} (display)", "pieces": deco_pieces}, "compact")
            w.asset(item_key, "model", {"name": name, "pieces": built["pieces"],
                                        "components": {"Item": item_component(cat_index, cat, rec, built, type_field)}},
                    "compact")
            if rec["value"]:
                icon = {"name": name, "background": icon_background(rec), "view": {"yaw": -25, "pitch": 15},
                        "pieces": deco_pieces}
            else:  # the empty slot: a crossed ring
                icon = {"name": "None", "background": "#EEEEEE", "view": {"yaw": 0, "pitch": 0},
                        "pieces": [piece("torus", (0.3, 0.03, 0.3), rot=(90, 0, 0), color="#B0B0B0", tube=0.1),
                                   piece("box", (0.3, 0.03, 0.03), rot=(0, 0, 45), color="#B0B0B0")]}
            w.asset(icon_key, "sprite", icon, "compact", entry={"color": rec["look"].c1} if rec["look"] else None)
            scores = rec["scores"]
            rows.append({"name": name, "currency": rec["currency"], "cost": rec["price"], "Modern": scores["Modern"],
                         "school": scores["School"], "universe": scores["Universe"], "Ancient": scores["Ancient"],
                         "summer": scores["Summer"], "Sport": scores["Sport"], "Holiday": scores["Holiday"],
                         "Beach": scores["Beach"]})
            entry = {"type": rec["value"], "itemId": rec["itemId"], "currency": CURRENCIES.index(rec["currency"]),
                     "price": rec["price"]}
            if cat in HAS_GROUP:
                entry["typeGroup"] = rec["typeGroup"]
            entry["mappingList"] = [{"theme": THEMES.index(t), "score": scores[t]} for t in IMPORT_ORDER]
            entry["afDeco"] = deco_key
            entry["afItem"] = item_key
            catalogue.append(entry)
            icons.append({"type": rec["value"], "icon": icon_key})
        # The item table, one row per line as a spreadsheet export writes it.
        w.write(f"tables/{table}.json", "[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n")
        w.asset(f"catalogue/{cat_name}", "catalogue", {list_field: catalogue})
        w.asset(f"catalogue/{icon_name}", "iconTable", {icon_list: icons})


# ---- styles and themes --------------------------------------------------------------------------

LADDER = [5, 30, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 325, 375, 450, 500]
TITLES = {5: ("AMATEUR", "#FFFFFF"), 50: ("STYLISH", "#9BFD38"), 100: ("ICON", "#EDFF2D"), 175: ("IDOL", "#ED88FD"),
          275: ("STAR", "#F57358"), 500: ("QUEEN", "#F8D04F")}
LADDER_STYLES = {30: ("pack", "Campus Crush", "School"), 75: ("effect", "Sparkles", None),
                 125: ("pack", "Sunny Stroll", "Summer"), 150: ("effect", "Hearts", None),
                 200: ("pack", "Track Star", "Sport"), 225: ("effect", "Orbiting Stars", None),
                 250: ("pack", "Space Cadet", "Universe"), 325: ("pack", "Temple Muse", "Ancient"),
                 375: ("effect", "Golden Halo", None), 450: ("pack", "City Chic", "Modern")}
ADS_PACKS = [("Wave Rider", "Beach"), ("Gallery Night", "Modern"), ("Honor Roll", "School"), ("Cocoa Cozy", "Holiday"),
             ("Game Day", "Sport"), ("Lemonade", "Summer"), ("Nebula", "Universe"), ("Oracle", "Ancient")]
ADS_EFFECTS = ["Bubbles", "Snowfall", "Petal Storm", "Music Notes", "Aura Ring"]
ACHIEVEMENT_NAMES = {"Modern": "Modern Legend", "School": "Class Icon", "Universe": "Galaxy Queen",
                     "Ancient": "Empress", "Summer": "Summer Royalty", "Sport": "Champion", "Holiday": "Holiday Star",
                     "Beach": "Beach Goddess"}
XMAS_PACKS = ["Snow Angel", "Gingerbread", "Reindeer Run", "Winter Star"]

EFFECTS = {
    # name: (on top of the head?, pieces)
    "Sparkles": (True, [piece("sphere", (0.04, 0.04, 0.04), (0.12 * (k % 3 - 1), 0.1 + 0.06 * (k // 3), 0.05 * (k % 2)), color="#FFF3B0") for k in range(6)]),
    "Hearts": (True, [piece("sphere", (0.05, 0.05, 0.03), (0.14 * (k - 1), 0.12 + 0.04 * (k % 2), 0), color="#FF4D6D") for k in range(3)]
               + [piece("cone", (0.07, 0.05, 0.03), (0.14 * (k - 1), 0.09 + 0.04 * (k % 2), 0), (180, 0, 0), "#FF4D6D") for k in range(3)]),
    "Orbiting Stars": (False, [piece("cone", (0.06, 0.06, 0.02), (0.35 * (1 if k % 2 else -1), 0.2 * k - 0.2, -0.05), color="#FFD23F") for k in range(4)]
                       + [piece("torus", (0.8, 0.01, 0.8), (0, 0, 0), (12, 0, 0), "#B8C0FF", tube=0.02)]),
    "Golden Halo": (True, [piece("torus", (0.26, 0.03, 0.26), (0, 0.1, 0), color="#FFD700", tube=0.1)]),
    "Bubbles": (True, [piece("sphere", (s, s, s), (0.1 * (k - 2), 0.08 + 0.05 * k, 0.03 * (k % 2)), color="#BDE0FE")
                       for k, s in enumerate([0.05, 0.03, 0.06, 0.04, 0.035])]),
    "Snowfall": (True, [piece("sphere", (0.03, 0.03, 0.03), (0.3 * ((k * 37) % 11 / 11 - 0.5), 0.1 + 0.05 * (k % 4), 0.2 * ((k * 53) % 7 / 7 - 0.5)), color="#FFFFFF") for k in range(10)]),
    "Petal Storm": (False, [piece("sphere", (0.05, 0.015, 0.03), (0.3 * ((k * 29) % 13 / 13 - 0.5), 0.15 * (k % 5) - 0.3, -0.1), (0, k * 40, k * 25), "#FFAFCC") for k in range(9)]),
    "Music Notes": (True, [piece("sphere", (0.04, 0.03, 0.02), (0.1 * (k - 1), 0.1 + 0.05 * k, 0), color="#3D405B") for k in range(3)]
                    + [piece("box", (0.008, 0.08, 0.008), (0.1 * (k - 1) + 0.018, 0.14 + 0.05 * k, 0), color="#3D405B") for k in range(3)]),
    "Aura Ring": (False, [piece("ring", (0.9, 0.01, 0.9), (0, -1.25, 0.1), color="#C77DFF", inner=0.8),
                          piece("ring", (0.7, 0.01, 0.7), (0, -1.2, 0.1), color="#E0AAFF", inner=0.75)]),
}


def pick_outfit(cats, theme, rng, used):
    """Shirt, skirt, hair, shoe and emotion suiting `theme`, avoiding items other packs use."""
    chosen = {}
    for cat in ("Emotion", "Shirt", "Skirt", "Hair", "Shoe"):
        pool = [r for r in cats[cat][1:] if r["currency"] != "Event" and r["name"] != "Hair2"]
        pool.sort(key=lambda r: (-r.get("packScores", r["scores"])[theme], r["value"]))
        best = [r for r in pool[:8] if (cat, r["value"]) not in used] or pool[:8]
        r = rng.choice(best[:5])
        used.add((cat, r["value"]))
        chosen[cat] = r
    return chosen


def figure_icon(name, outfit, skin):
    def col(rec, fallback):
        return rec["look"].c1 if rec and rec["look"] else fallback
    shirt, skirt, hair, shoe = (outfit[c] for c in ("Shirt", "Skirt", "Hair", "Shoe"))
    return {"name": name, "background": mix(col(shirt, "#DDDDDD"), "#FFFFFF", 0.7), "view": {"yaw": 0, "pitch": 5},
            "pieces": [piece("sphere", (0.2, 0.22, 0.2), (0, 0.62, 0), color=skin),
                       piece("sphere", (0.22, 0.14, 0.22), (0, 0.7, -0.01), color=col(hair, "#3B2219")),
                       piece("box", (0.26, 0.34, 0.15), (0, 0.32, 0), color=col(shirt, "#DDDDDD")),
                       piece("box", (0.24, 0.3, 0.14), (0, 0.0, 0), color=col(skirt, "#555555")),
                       piece("box", (0.1, 0.05, 0.16), (-0.06, -0.18, 0.02), color=col(shoe, "#222222")),
                       piece("box", (0.1, 0.05, 0.16), (0.06, -0.18, 0.02), color=col(shoe, "#222222"))]}


def write_styles(w, cats):
    styles = []
    used = set()

    def style(type_, sid, currency, name, star=0, tit="", effect="", skin="", outfit=None, icon_value=None):
        icon_key = f"icons/styles/Style{sid}"
        w.asset(icon_key, "sprite", icon_value, "compact")
        s = {"type": ["Title", "OutfitPack", "Effect"].index(type_), "styleId": sid, "currency": CURRENCIES.index(currency),
             "icon": icon_key, "name": name, "starRequired": star, "titTxt": tit, "effectTemplate": effect,
             "skinColorCode": skin, "emoType": 0, "shirtType": 0, "skirtType": 0, "hairType": 0, "shoeType": 0}
        if outfit:
            s.update(emoType=outfit["Emotion"]["value"], shirtType=outfit["Shirt"]["value"], skirtType=outfit["Skirt"]["value"],
                     hairType=outfit["Hair"]["value"], shoeType=outfit["Shoe"]["value"])
        styles.append(s)

    def pack(sid, currency, name, theme, star=0):
        rng = random.Random(f"style/{sid}")
        outfit = pick_outfit(cats, theme, rng, used)
        skin = "#C9D6FF" if theme == "Universe" else rng.choice(SKIN)
        style("OutfitPack", sid, currency, name, star=star, skin=skin, outfit=outfit, icon_value=figure_icon(name, outfit, skin))

    def effect(sid, currency, name, star=0):
        key = "models/effects/" + name.replace(" ", "")
        if key not in w.assets:
            is_top, pieces = EFFECTS[name]
            w.asset(key, "model", {"name": name, "pieces": pieces, "components": {"PlayerEffect": {"isTop": is_top}}}, "compact")
        style("Effect", sid, currency, name, star=star, effect=key,
              icon_value={"name": name, "background": "#2B2D42", "view": {"yaw": 0, "pitch": 10}, "pieces": EFFECTS[name][1]})

    sid = 1
    for star in LADDER:  # the star ladder: one Event style per rung, in ladder order
        if star in TITLES:
            text, color = TITLES[star]
            badge = {"name": text, "background": "#3D405B", "view": {"yaw": 0, "pitch": 0},
                     "pieces": [piece("torus", (0.5, 0.05, 0.5), rot=(90, 0, 0), color=color, tube=0.1),
                                piece("cone", (0.22, 0.22, 0.05), color=color)]}
            style("Title", sid, "Event", text, star=star, tit=text, icon_value=badge)
        else:
            kind, name, theme = LADDER_STYLES[star]
            if kind == "pack":
                pack(sid, "Event", name, theme, star)
            else:
                effect(sid, "Event", name, star)
        sid += 1
    for name, theme in ADS_PACKS:
        pack(sid, "ADS", name, theme)
        sid += 1
    for name in ADS_EFFECTS:
        effect(sid, "ADS", name)
        sid += 1
    assert sid == 30
    for theme in THEMES:  # achievement rewards: styleId 30 + ThemePool value
        pack(sid, "AchievementEvent", ACHIEVEMENT_NAMES[theme], theme)
        sid += 1
    assert sid == 38
    for name in XMAS_PACKS:  # the holiday event: ids 38 to 41 in slot order
        pack(sid, "XMasEvent", name, "Holiday")
        sid += 1
    w.asset("styles/StyleList", "styleList", {"styleList": styles})


THEME_PICTURES = {
    "Modern": ("#3D405B", [piece("box", (0.12, 0.5, 0.12), (-0.2, 0.0, 0), color="#ADB5BD"), piece("box", (0.14, 0.7, 0.12), (0, 0.1, 0), color="#E9ECEF"),
                           piece("box", (0.12, 0.4, 0.12), (0.2, -0.05, 0), color="#6C757D")]),
    "School": ("#A8DADC", [piece("box", (0.5, 0.06, 0.36), (0, 0, 0), (20, 0, 0), "#1D3557"), piece("box", (0.46, 0.04, 0.34), (0, 0.05, 0), (20, 0, 0), "#FFFFFF"),
                           piece("capsule", (0.03, 0.4, 0.03), (0.15, 0.15, 0.1), (0, 0, -40), "#FFB703")]),
    "Universe": ("#1B1B3A", [piece("sphere", (0.4, 0.4, 0.4), color="#7B2CBF"), piece("torus", (0.7, 0.03, 0.7), rot=(20, 0, 10), color="#4CC9F0", tube=0.05),
                             piece("cone", (0.1, 0.1, 0.03), (0.3, 0.3, 0), color="#FFD23F")]),
    "Ancient": ("#E8D5B7", [piece("box", (0.6, 0.06, 0.3), (0, 0.3, 0), color="#B08D57"), piece("cylinder", (0.08, 0.5, 0.08), (-0.2, 0, 0), color="#F4E9D8"),
                            piece("cylinder", (0.08, 0.5, 0.08), (0.2, 0, 0), color="#F4E9D8"), piece("box", (0.64, 0.06, 0.32), (0, -0.28, 0), color="#B08D57")]),
    "Summer": ("#FFE66D", [piece("sphere", (0.36, 0.36, 0.36), color="#FF9F1C")]
               + [piece("cone", (0.08, 0.14, 0.03), (0.3 * c, 0.3 * s, 0), (0, 0, a - 90), "#FFD166")
                  for a, c, s in [(0, 1, 0), (45, 0.707, 0.707), (90, 0, 1), (135, -0.707, 0.707), (180, -1, 0), (225, -0.707, -0.707), (270, 0, -1), (315, 0.707, -0.707)]]),
    "Sport": ("#E63946", [piece("sphere", (0.5, 0.5, 0.5), color="#F1FAEE"), piece("torus", (0.5, 0.02, 0.5), rot=(90, 0, 0), color="#111111", tube=0.04),
                          piece("torus", (0.5, 0.02, 0.5), rot=(0, 0, 90), color="#111111", tube=0.04)]),
    "Holiday": ("#2D6A4F", [piece("cone", (0.5, 0.35, 0.5), (0, -0.1, 0), color="#95D5B2"), piece("cone", (0.38, 0.3, 0.38), (0, 0.12, 0), color="#52B788"),
                            piece("cone", (0.12, 0.12, 0.04), (0, 0.34, 0), color="#FFD700"), piece("box", (0.08, 0.1, 0.08), (0, -0.32, 0), color="#7F5539")]),
    "Beach": ("#90E0EF", [piece("cylinder", (0.03, 0.6, 0.03), (0, -0.05, 0), color="#FFFFFF"), piece("cone", (0.7, 0.2, 0.7), (0, 0.3, 0), color="#E76F51"),
                          piece("box", (0.8, 0.12, 0.3), (0, -0.35, 0), color="#FFE5B4")]),
}


def write_themes(w):
    themes = []
    for i, theme in enumerate(THEMES):
        bg, pieces = THEME_PICTURES[theme]
        key = f"sprites/themes/{theme}"
        w.asset(key, "sprite", {"name": theme, "background": bg, "view": {"yaw": 0, "pitch": 0}, "pieces": pieces}, "compact")
        themes.append({"theme": i, "sprite": key})
    w.asset("themes/ThemeList", "themeList", {"listTheme": themes})
    # The start screen's badge before the roulette has picked: a die, the theme still to be thrown.
    pips = [(0, 0), (-0.14, 0.14), (0.14, -0.14)]
    die = [piece("box", (0.5, 0.5, 0.5), color="#FFFFFF")]
    die += [piece("sphere", (0.09, 0.09, 0.04), (x, y, 0.25), color="#5B2C6F") for x, y in pips]
    die += [piece("sphere", (0.09, 0.04, 0.09), (x, 0.25, y), color="#E84A8A") for x, y in [(-0.13, -0.13), (0.13, 0.13)]]
    w.asset("sprites/themes/Random", "sprite", {"name": "Random", "background": "#C9B6EC", "view": {"yaw": 30, "pitch": 25},
                                                "pieces": die}, "compact")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", default=str(Path(__file__).resolve().parents[2] / "data"))
    args = parser.parse_args()
    root = Path(args.data)
    for sub in ("tables", "catalogue", "models", "icons", "sprites", "styles", "themes"):
        shutil.rmtree(root / sub, ignore_errors=True)
    cats = make_items()
    assign_currencies(cats)
    fix_strong_ads(cats)
    fix_shelf_counts(cats)
    tune_free_items(cats)
    check(cats)
    w = Writer(root)
    write_items(w, cats)
    write_styles(w, cats)
    write_themes(w)
    index = {"format": 1, "assets": {k: w.assets[k] for k in sorted(w.assets)}}
    (root / "assets.json").write_text(json.dumps(index, indent=1) + "\n")
    print(f"wrote {len(w.assets)} assets under {root}")


if __name__ == "__main__":
    main()
