"""What each item is: the motifs of every kind, with the themes they suit and their colours.

A motif's scores are the item's nature (swimwear suits Beach and Summer, coats Holiday, bands
Sport, ...): 0 does not fit; ordinary items score up to 5, full dresses up to 10.
"""

# Shared palettes.
NEUTRAL = ["#FFFFFF", "#F2F2F2", "#222222", "#3A3A3A", "#8C8C8C", "#C9C0B5", "#1F2A44"]
PASTEL = ["#FFC8DD", "#FFAFCC", "#BDE0FE", "#A2D2FF", "#CDB4DB", "#FDE2A7", "#C1F2D4", "#FFD6A5"]
BRIGHT = ["#FF4D6D", "#FF8C42", "#FFD23F", "#3BCEAC", "#0EAD69", "#4361EE", "#7209B7", "#F72585"]
SPACE = ["#1B1B3A", "#3A0CA3", "#4CC9F0", "#B8C0FF", "#C0C0D8", "#7B2CBF", "#00F5D4", "#E0E1DD"]
ANCIENT = ["#F4E9D8", "#D4AF37", "#B08D57", "#8B5E3C", "#7A1F1F", "#2E5E4E", "#E8D5B7", "#5B3A29"]
SUMMER = ["#FFD166", "#FF9F1C", "#2EC4B6", "#FF6B6B", "#FFE66D", "#06D6A0", "#F7B267", "#4ECDC4"]
SPORT = ["#E63946", "#1D3557", "#F1FAEE", "#457B9D", "#FFB703", "#2A9D8F", "#111111", "#FB8500"]
HOLIDAY = ["#C1121F", "#FDF0D5", "#2D6A4F", "#FFFFFF", "#D4AF37", "#780000", "#95D5B2", "#E9C46A"]
BEACH = ["#00B4D8", "#90E0EF", "#FFE5B4", "#F4A261", "#E76F51", "#48CAE4", "#FFFFFF", "#FFB4A2"]
SCHOOL = ["#1D3557", "#A8DADC", "#FFFFFF", "#6D597A", "#B56576", "#2B2D42", "#8D99AE", "#E5989B"]
MODERN = ["#111111", "#F8F9FA", "#E63946", "#ADB5BD", "#6C757D", "#FFB5A7", "#B5838D", "#3D405B"]
HAIR_NATURAL = ["#1C1C1C", "#3B2219", "#5A3825", "#8B5A2B", "#C68642", "#E6BE8A", "#F3DFA2", "#A0522D", "#B7410E"]
HAIR_FANTASY = ["#FF69B4", "#8A2BE2", "#00BFFF", "#C0C0C0", "#7FFFD4", "#FF4500", "#DA70D6", "#40E0D0"]
SKIN = ["#F1C27D", "#E0AC69", "#C68642", "#8D5524", "#FFDBAC", "#F5D0C5", "#D9A58B", "#A59897"]


def m(name, palette, **scores):
    return {"name": name, "palette": palette, "scores": scores}


# Per kind word: the motif list. The first motif of a kind is its basic look, given to the kind's
# first record, which is free and suits every theme a little.
MOTIFS = {
    "HeadPhone": [
        m("studio", NEUTRAL, Modern=4, School=2, Universe=1),
        m("gamer", SPACE + BRIGHT, Universe=4, Modern=3),
        m("catear", PASTEL, Modern=3, School=3, Holiday=2),
        m("sportband", SPORT, Sport=5, Summer=2),
        m("earmuff", HOLIDAY + PASTEL, Holiday=5, Modern=1, School=1),
        m("retro", ANCIENT + MODERN, Modern=3, Ancient=2, School=1),
        m("comm", SPACE, Universe=5, Sport=1),
        m("beachpop", BEACH + SUMMER, Beach=4, Summer=4),
    ],
    "Hat": [
        m("cap", SPORT, Sport=5, Summer=3, School=2, Beach=2),
        m("beanie", HOLIDAY + PASTEL, Holiday=4, Modern=2, School=2),
        m("sunhat", BEACH + SUMMER, Beach=5, Summer=5),
        m("tophat", MODERN, Modern=4, Holiday=3, Ancient=2),
        m("wizard", SPACE + ANCIENT, Universe=3, Ancient=3, Holiday=2),
        m("crown", ANCIENT, Ancient=5, Holiday=3, Modern=2),
        m("helmet", SPACE, Universe=5),
        m("santa", HOLIDAY, Holiday=5),
        m("grad", SCHOOL, School=5, Modern=1),
        m("laurel", ANCIENT, Ancient=5, Summer=2),
        m("straw", SUMMER + BEACH, Beach=4, Summer=4, Ancient=1),
        m("beret", MODERN + SCHOOL, Modern=4, School=3),
        m("bucket", SUMMER + MODERN, Summer=3, Beach=3, Sport=2, Modern=2),
    ],
    "Bow": [
        m("ribbon", SCHOOL + PASTEL, School=4, Modern=3, Holiday=3),
        m("polka", SUMMER + BEACH, Summer=3, Beach=3, School=1),
        m("velvet", HOLIDAY, Holiday=5, Ancient=2),
        m("starbow", SPACE, Universe=4, Modern=1),
        m("silk", ANCIENT + MODERN, Ancient=4, Modern=2),
        m("sportbow", SPORT, Sport=4, School=2),
    ],
    "Band": [
        m("sweatband", SPORT, Sport=5, Summer=3),
        m("stripeband", SPORT, Sport=5, School=2),
        m("flowerband", SUMMER + PASTEL, Summer=4, Beach=3, Ancient=2),
        m("surfband", BEACH, Beach=4, Sport=3, Summer=2),
        m("aliceband", SCHOOL + MODERN, School=4, Modern=3, Sport=1),
        m("yogaband", SPORT + PASTEL, Sport=4, Modern=2),
        m("antenna", SPACE, Universe=5),
        m("tiara", ANCIENT, Ancient=4, Holiday=3, Modern=2),
        m("holly", HOLIDAY, Holiday=5),
    ],
    "Skirt": [
        m("pleated", SCHOOL, School=5, Modern=2),
        m("tutu", PASTEL + SPACE, Holiday=3, Modern=3, Universe=2),
        m("mini", MODERN, Modern=4, Summer=3),
        m("maxi", SUMMER + BEACH, Summer=4, Beach=3, Ancient=2),
        m("tennis", SPORT, Sport=5, Summer=2),
        m("sarong", BEACH, Beach=5, Summer=3, Ancient=2),
        m("metallic", SPACE, Universe=5, Modern=2),
        m("toga", ANCIENT, Ancient=5, Summer=1),
        m("tartan", HOLIDAY + SCHOOL, Holiday=4, School=3),
    ],
    "Trouser": [
        m("jeans", ["#1F3B73", "#2E5597", "#5B7DB1", "#9DB4D8", "#222222"], Modern=4, School=2, Summer=1),
        m("track", SPORT, Sport=5, School=2),
        m("shorts", SUMMER + BEACH, Summer=5, Beach=4, Sport=2),
        m("cargo", ["#6B705C", "#A5A58D", "#CB997E", "#3A5A40", "#7F5539"], Modern=3, Sport=2, Universe=1),
        m("spacelegging", SPACE, Universe=5, Sport=2),
        m("linen", ANCIENT, Ancient=4, Summer=2, Beach=1),
        m("plaid", HOLIDAY, Holiday=4, Modern=2, School=2),
        m("slacks", SCHOOL + MODERN, School=5, Modern=3),
        m("yoga", SPORT + PASTEL, Sport=4, Modern=2),
        m("boardshort", BEACH, Beach=5, Summer=4),
    ],
    "SkirtSwim": [m("swimbottom", BEACH + SUMMER, Beach=5, Summer=5, Sport=1)],
    "Shirt": [
        m("tee", NEUTRAL + PASTEL, Modern=3, Summer=2, School=2, Sport=1),
        m("blouse", SCHOOL, School=5, Modern=2),
        m("jersey", SPORT, Sport=5, Summer=2),
        m("tank", SUMMER + BEACH, Summer=5, Beach=3, Sport=2),
        m("spacetop", SPACE, Universe=5, Modern=1),
        m("tunic", ANCIENT, Ancient=5, Summer=1),
        m("sweater", HOLIDAY, Holiday=5, School=2, Modern=2),
        m("hawaiian", BEACH + SUMMER, Beach=5, Summer=4),
        m("office", MODERN, Modern=5, School=2),
        m("crop", MODERN + PASTEL, Modern=4, Summer=3, Beach=2),
        m("startee", SPACE + BRIGHT, Universe=3, Modern=3),
    ],
    "Coat": [
        m("trench", ["#C2A878", "#8B7355", "#3B3B3B", "#D2B48C", "#556B2F"], Modern=5, Holiday=3, School=2),
        m("puffer", HOLIDAY + BRIGHT, Holiday=5, Modern=2, Sport=1),
        m("blazer", SCHOOL + MODERN, School=5, Modern=4, Holiday=1),
        m("cloak", ANCIENT + SPACE, Ancient=5, Holiday=3, Universe=2),
        m("spacejacket", SPACE, Universe=5, Holiday=1),
        m("trackjacket", SPORT, Sport=5, School=2, Holiday=1),
        m("denim", ["#2E5597", "#5B7DB1", "#1F3B73", "#9DB4D8"], Modern=3, School=2, Summer=1),
        m("santacoat", HOLIDAY, Holiday=5),
        m("parka", HOLIDAY + SPORT, Holiday=5, Sport=2),
    ],
    "ShirtSwim": [m("swimtop", BEACH + SUMMER, Beach=5, Summer=5, Sport=2)],
    "Shoe": [
        m("sneaker", SPORT + NEUTRAL, Sport=5, School=3, Modern=2),
        m("boot", HOLIDAY + ANCIENT, Holiday=5, Modern=3),
        m("sandal", SUMMER + BEACH, Beach=5, Summer=5, Ancient=2),
        m("heel", MODERN, Modern=5, Holiday=3),
        m("loafer", SCHOOL, School=5, Modern=3),
        m("moonboot", SPACE, Universe=5, Holiday=2),
        m("gladiator", ANCIENT, Ancient=5, Summer=3),
        m("flipflop", BEACH, Beach=5, Summer=4),
        m("flat", PASTEL + SCHOOL, School=3, Modern=3, Holiday=2),
        m("cleat", SPORT, Sport=5),
        m("platform", SPACE + MODERN, Modern=4, Universe=3),
    ],
    "Emotion": [
        m("smile", SKIN, Modern=3, School=3, Universe=2, Ancient=2, Summer=3, Sport=2, Holiday=3, Beach=3),
        m("grin", SKIN, Sport=4, Summer=4, Beach=3, Holiday=2, School=2),
        m("wink", SKIN, Modern=4, Beach=3, Summer=2, Holiday=2),
        m("hearteyes", SKIN, Holiday=4, Modern=3, Summer=2),
        m("stareyes", SKIN, Universe=5, Modern=2, Holiday=2),
        m("smirk", SKIN, Modern=5, Sport=2, Universe=2),
        m("determined", SKIN, Sport=5, School=3),
        m("serene", SKIN, Ancient=5, School=2, Modern=1),
        m("surprised", SKIN, Universe=3, Holiday=3, School=2),
        m("sleepy", SKIN, School=3, Holiday=2, Beach=2),
        m("playful", SKIN, Summer=4, Beach=4, Sport=2),
        m("shy", SKIN, School=4, Holiday=3, Ancient=2),
        m("laugh", SKIN, Summer=4, Beach=4, Holiday=3, Sport=3),
        m("kiss", SKIN, Modern=4, Holiday=4),
        m("dizzy", SKIN, Universe=4, Holiday=2),
    ],
    "Hair": [
        m("ponytail", HAIR_NATURAL, Sport=5, School=3, Summer=2),
        m("bob", HAIR_NATURAL, Modern=4, School=4),
        m("long", HAIR_NATURAL, Modern=3, Ancient=3, Beach=2, Summer=2),
        m("spacebuns", HAIR_FANTASY + HAIR_NATURAL, Universe=4, Modern=2, Summer=2),
        m("braid", HAIR_NATURAL, Ancient=4, School=3, Holiday=2),
        m("chignon", HAIR_NATURAL, Ancient=5, Holiday=4, Modern=2),
        m("afro", HAIR_NATURAL, Summer=4, Modern=3, Beach=3),
        m("twintails", HAIR_NATURAL + HAIR_FANTASY, School=5, Holiday=2, Universe=2),
        m("wavy", HAIR_NATURAL, Beach=5, Summer=4),
        m("pixie", HAIR_NATURAL, Sport=4, Modern=3),
        m("spiky", HAIR_FANTASY, Universe=5, Modern=2, Sport=2),
        m("curls", HAIR_NATURAL + ["#B22222"], Holiday=5, Modern=2),
    ],
    "Dress": [
        m("gown", HOLIDAY + MODERN, Holiday=9, Modern=6, Ancient=5, Universe=3),
        m("pinafore", SCHOOL, School=10, Modern=4, Sport=2),
        m("sundress", SUMMER + PASTEL, Summer=9, Beach=7, Modern=3, School=2),
        m("spacedress", SPACE, Universe=10, Modern=4, Sport=3),
        m("grecian", ANCIENT, Ancient=10, Summer=4, Holiday=3, Beach=2),
        m("tennisdress", SPORT, Sport=9, Summer=5, School=3, Beach=2),
        m("cocktail", MODERN, Modern=9, Holiday=6, Universe=3),
        m("coverup", BEACH, Beach=10, Summer=7, Sport=2),
        m("knitdress", HOLIDAY + SCHOOL, Holiday=9, School=4, Modern=3),
        m("robe", ANCIENT + HOLIDAY, Ancient=8, Holiday=5, Modern=2, Summer=2),
        m("stargala", SPACE + HOLIDAY, Universe=8, Holiday=6, Modern=5),
        m("party", BRIGHT + PASTEL, Modern=7, Holiday=7, Summer=4, School=2),
    ],
    "Glass": [
        m("round", NEUTRAL + ANCIENT, School=4, Modern=3, Ancient=2),
        m("square", SCHOOL + NEUTRAL, School=5, Modern=3),
        m("aviator", BEACH + SUMMER, Beach=5, Summer=5, Modern=3, Sport=2),
        m("heart", PASTEL + BRIGHT, Holiday=3, Summer=3, Modern=3, Beach=2),
        m("star", SPACE + BRIGHT, Universe=4, Holiday=3, Summer=2),
        m("goggles", SPORT, Sport=5, Beach=2),
        m("visor", SPACE, Universe=5, Sport=2),
        m("monocle", ANCIENT, Ancient=5, Modern=2),
        m("cateye", MODERN, Modern=5, Holiday=2),
        m("snowgoggles", HOLIDAY + SPORT, Holiday=4, Sport=3),
    ],
    "Necklace": [
        m("pearls", ["#FFFFFF", "#F8F0E3", "#FFE4E1", "#EAE0C8"], Modern=4, Holiday=4, Ancient=3),
        m("chain", ["#D4AF37", "#C0C0C0", "#B87333", "#E5C100"], Modern=4, Ancient=3),
        m("shells", BEACH, Beach=5, Summer=4),
        m("starpendant", SPACE, Universe=5, Modern=2),
        m("medal", SPORT + ["#D4AF37"], Sport=5, School=2),
        m("amulet", ANCIENT, Ancient=5, Universe=2),
        m("choker", MODERN, Modern=4, School=2),
        m("lei", SUMMER + PASTEL, Beach=5, Summer=5),
        m("ornament", HOLIDAY, Holiday=5),
        m("locket", SCHOOL + ANCIENT, School=4, Ancient=2, Holiday=2),
    ],
    "Scarf": [
        m("wool", HOLIDAY + SCHOOL, Holiday=5, School=3, Modern=2),
        m("silk", MODERN + PASTEL, Modern=5, Ancient=2),
        m("bandana", SUMMER + SPORT, Summer=4, Sport=3, Beach=3),
        m("tie", SCHOOL, School=5, Modern=2),
        m("glowscarf", SPACE, Universe=5, Holiday=2),
        m("towel", SPORT + BEACH, Sport=5, Summer=2, Beach=2),
        m("pashmina", ANCIENT, Ancient=4, Holiday=3, Modern=2),
        m("boa", PASTEL + BRIGHT, Modern=4, Holiday=4, Universe=2),
        m("wrap", BEACH + SUMMER, Beach=4, Summer=4),
    ],
    "Bag": [
        m("backpack", SCHOOL + SPORT, School=5, Sport=3, Universe=1),
        m("handbag", MODERN, Modern=5, Holiday=2),
        m("tote", BEACH + SUMMER, Beach=5, Summer=4, Modern=2),
        m("duffel", SPORT, Sport=5, School=2, Summer=1),
        m("starpurse", SPACE, Universe=5, Modern=2, Holiday=2),
        m("basket", ANCIENT, Ancient=4, Summer=3, Beach=2),
        m("giftbag", HOLIDAY, Holiday=5, Modern=2),
        m("clutch", MODERN + HOLIDAY, Modern=4, Holiday=4),
        m("satchel", SCHOOL + ANCIENT, School=4, Ancient=3, Modern=2),
        m("bucketbag", SUMMER + PASTEL, Summer=4, Beach=3, Modern=2),
    ],
    "Wing": [
        m("angel", ["#FFFFFF", "#F8F8FF", "#FFF5E1", "#E6E6FA", "#FFD700"], Holiday=5, Ancient=4, Modern=2),
        m("butterfly", SUMMER + PASTEL + BRIGHT, Summer=5, Beach=3, Modern=2, School=2),
        m("bat", ["#2B2D42", "#4A0E4E", "#1B1B3A", "#6A040F"], Holiday=3, Universe=3, Ancient=2),
        m("fairy", PASTEL, Summer=4, School=3, Ancient=3),
        m("mecha", SPACE + ["#C0C0C0"], Universe=5, Sport=3, Modern=2),
        m("dragon", ["#2D6A4F", "#9D0208", "#6A4C93", "#B5838D", "#386641"], Ancient=5, Universe=3),
        m("phoenix", ["#FF4800", "#FF9E00", "#FFD000", "#E85D04"], Ancient=4, Summer=3, Holiday=2),
        m("ice", ["#CAF0F8", "#90E0EF", "#ADE8F4", "#FFFFFF", "#48CAE4"], Holiday=5, Universe=3),
        m("jet", SPORT + SPACE, Sport=5, Universe=2),
        m("shellwing", BEACH, Beach=5, Summer=3),
        m("neon", ["#F72585", "#4CC9F0", "#B5179E", "#7209B7", "#FFFFFF"], Modern=5, Universe=3, School=1),
    ],
}
