"""The item enumerations, built from the same value runs as src/catalogue/EnumDefine.h.

A test compares the generated catalogues with the C++ enumerations, so a drift here fails the build.
"""
import re

THEMES = ["Modern", "School", "Universe", "Ancient", "Summer", "Sport", "Holiday", "Beach"]
# The order in which the importer writes a record's eight scores.
IMPORT_ORDER = ["Modern", "Ancient", "School", "Universe", "Summer", "Sport", "Holiday", "Beach"]
CURRENCIES = ["FREE", "COIN", "ADS", "Event", "AchievementEvent", "XMasEvent"]
ITEM_TYPES = ["Hat", "Skirt", "Shirt", "Shoe", "Emotion", "Hair", "FullDress", "Glass", "Bag", "Wing", "Neck"]
WEAR_TYPES = ["ModelType", "MaterialType", "AdvancedType"]
STYLE_TYPES = ["Title", "OutfitPack", "Effect"]


def _runs(text):
    names = ["None"]
    for part in text.split(";"):
        m = re.match(r"\s*(\d+)(?:-(\d+))? (\D+?)(\d+)(?:-\D+?(\d+))?\s*$", part)
        first, last = int(m.group(1)), int(m.group(2) or m.group(1))
        word, start, end = m.group(3), int(m.group(4)), int(m.group(5) or m.group(4))
        assert first == len(names) and last - first == end - start, part
        names += [f"{word}{k}" for k in range(start, end + 1)]
    return names


def _serial(word, numbers):
    return ["None"] + [f"{word}{n}" for n in numbers]


ENUMS = {
    "HatType": _runs("1-6 HeadPhone1-HeadPhone6; 7-14 Band1-Band8; 15-18 Bow1-Bow4; 19-38 Hat1-Hat20; "
                     "39-40 Bow5-Bow6; 41-48 Band9-Band16; 49-54 Bow7-Bow12; 55-68 HeadPhone7-HeadPhone20; "
                     "69-79 Hat21-Hat31; 80-82 HeadPhone21-HeadPhone23; 83-88 Band17-Band22; 89-92 Hat32-Hat35; "
                     "93-94 Bow13-Bow14; 95-97 HeadPhone24-HeadPhone26"),
    "SkirtType": _runs("1 Skirt1; 2-7 Trouser1-Trouser6; 8-18 Skirt2-Skirt12; 19-20 Swim1-Swim2; "
                       "21-23 Skirt13-Skirt15; 24-49 Trouser7-Trouser32; 50 Skirt16; 51 Trouser33; "
                       "52-56 Skirt17-Skirt21; 57-67 Trouser34-Trouser44; 68 Skirt22"),
    "ShirtType": _runs("1-9 Shirt1-Shirt9; 10-11 Coat7-Coat8; 12-17 Coat1-Coat6; 18-26 Coat12-Coat20; "
                       "27-46 Shirt10-Shirt29; 47-56 Swim1-Swim10; 57 Shirt30; 58-60 Coat21-Coat23; "
                       "61-63 Shirt31-Shirt33; 64-67 Swim11-Swim14; 68-69 Coat24-Coat25; 70-77 Shirt34-Shirt41; "
                       "78-79 Swim15-Swim16"),
    "ShoeType": _serial("Shoe", range(1, 33)),
    "EmotionType": _serial("Emotion", list(range(1, 23)) + list(range(24, 37))),
    "HairType": _runs("1-21 Hair1-Hair21; 22 Hair24; 23-24 Hair22-Hair23; 25-48 Hair25-Hair48"),
    "FullDressType": _serial("Dress", list(range(1, 18)) + list(range(19, 33))),
    "GlassType": _serial("Glass", range(1, 30)),
    "NeckType": _runs("1-10 Necklace1-Necklace10; 11-16 Scarf1-Scarf6; 17-26 Necklace11-Necklace20; "
                      "27-41 Scarf7-Scarf21; 42-43 Necklace21-Necklace22; 44-45 Scarf22-Scarf23"),
    "BagType": _serial("Bag", range(1, 22)),
    "WingType": _serial("Wing", range(1, 36)),
}


def kind_word(name):
    """'HeadPhone12' -> 'HeadPhone'."""
    return re.match(r"\D+", name).group(0)


def serial(name):
    return int(re.search(r"\d+$", name).group(0))
