"""Model descriptions of every item kind.

Each builder returns the wearable pieces (relative to the category's holder on the body, see
data/README.md), how the item is worn, and for material items the material. The shelf display
object is derived from the same description, so what a shelf shows is what the player wears.
"""
import math

from shapes import arc, group, mirror_x, mix, piece, r3, shade


class Look:
    """The colours and random choices of one item."""

    def __init__(self, rng, palette):
        self.rng = rng
        picks = rng.sample(palette, 3) if len(palette) >= 3 else [rng.choice(palette) for _ in range(3)]
        self.c1, self.c2, self.c3 = picks
        self.s = rng.uniform(0.92, 1.1)  # overall size factor

    def u(self, lo, hi):
        return round(self.rng.uniform(lo, hi), 3)

    def pick(self, options):
        return self.rng.choice(options)


def result(pieces, wear="ModelType", material=None, hair_tex=None, anim=None, deco=None):
    return {"pieces": pieces, "wear": wear, "material": material, "hairTex": hair_tex, "anim": anim, "deco": deco}


def material(name, color, pattern="plain", color2=None, **extra):
    mat = {"name": name, "color": color.upper(), "pattern": pattern, "color2": (color2 or color).upper()}
    mat.update(extra)
    return mat


PATTERNS = ["plain", "stripes", "dots", "check", "stars", "floral", "gradient", "zigzag"]


# ---- hats (crown of the head is the origin) -------------------------------------------------------

def headphone(L, motif):
    t = L.u(0.026, 0.036)  # a band and cups that still read on a phone
    cup = L.u(0.09, 0.11) * L.s
    p = arc("capsule", 0.13, 10, 170, 7, t, L.c1, center=(0, -0.11, 0))
    for side in (-1, 1):
        if motif in ("earmuff", "beachpop"):
            p.append(piece("sphere", (0.06, cup * 1.2, cup * 1.2), (side * 0.13, -0.12, 0), color=L.c2))
        else:
            p.append(piece("cylinder", (cup, 0.045, cup), (side * 0.13, -0.12, 0), (0, 0, 90), L.c2))
            p.append(piece("cylinder", (cup * 0.7, 0.05, cup * 0.7), (side * 0.135, -0.12, 0), (0, 0, 90), L.c3))
    if motif == "catear":
        for side in (-1, 1):
            p.append(piece("cone", (0.06, 0.07, 0.03), (side * 0.07, 0.015, 0), (0, 0, -side * 20), L.c2))
    elif motif == "gamer":
        for side in (-1, 1):
            p.append(piece("torus", (cup * 1.1, 0.012, cup * 1.1), (side * 0.155, -0.12, 0), (0, 0, 90), L.c3, tube=0.12))
    elif motif == "comm":
        p.append(piece("capsule", (0.012, 0.14, 0.012), (-0.12, -0.16, 0.07), (60, 0, 0), L.c1))
        p.append(piece("sphere", (0.025, 0.025, 0.025), (-0.12, -0.2, 0.13), color=L.c3))
    elif motif == "retro":
        for side in (-1, 1):
            p.append(piece("box", (0.01, cup * 0.5, cup * 0.5), (side * 0.16, -0.12, 0), color=shade(L.c2, 0.7)))
    elif motif == "beachpop":
        p.append(piece("sphere", (0.04, 0.04, 0.02), (0.09, -0.02, 0.03), color=L.c3))
    elif motif == "sportband":
        p.append(piece("box", (0.05, 0.01, 0.02), (0, 0.02, 0), color=L.c3))
    return result(p)


def hat(L, motif):
    s, c1, c2, c3 = L.s, L.c1, L.c2, L.c3
    if motif == "cap":
        p = [piece("sphere", (0.24 * s, 0.15, 0.25 * s), (0, -0.04, 0), color=c1),
             piece("box", (0.19, 0.012, L.u(0.1, 0.14)), (0, -0.075, 0.15), color=c2),
             piece("sphere", (0.025, 0.02, 0.025), (0, 0.035, 0), color=c3)]
    elif motif == "beanie":
        p = [piece("sphere", (0.25, 0.2 * s, 0.25), (0, -0.04, 0), color=c1),
             piece("torus", (0.26, 0.05, 0.26), (0, -0.1, 0), color=c2, tube=0.2)]
        if L.rng.random() < 0.7:
            p.append(piece("sphere", (0.07, 0.07, 0.07), (0, 0.07, 0), color=c3))
    elif motif in ("sunhat", "straw"):
        brim = L.u(0.46, 0.62)
        p = [piece("cylinder", (brim, 0.01, brim), (0, -0.07, 0), color=c1),
             piece("cylinder", (0.22, L.u(0.07, 0.11), 0.22), (0, -0.02, 0), color=c1),
             piece("torus", (0.225, 0.025, 0.225), (0, -0.055, 0), color=c2, tube=0.1)]
        if motif == "sunhat":
            p.append(piece("sphere", (0.05, 0.05, 0.03), (0.1, -0.04, 0.06), color=c3))
    elif motif == "tophat":
        h = L.u(0.17, 0.25)
        p = [piece("cylinder", (0.32, 0.012, 0.32), (0, -0.07, 0), color=c1),
             piece("cylinder", (0.2, h, 0.2), (0, -0.07 + h / 2, 0), color=c1),
             piece("cylinder", (0.205, 0.03, 0.205), (0, -0.045, 0), color=c2)]
    elif motif == "wizard":
        h = L.u(0.3, 0.42)
        p = [piece("cylinder", (0.4, 0.01, 0.4), (0, -0.07, 0), color=c1),
             piece("cone", (0.24, h, 0.24), (0, -0.07 + h / 2, -0.02), (-8, 0, 0), c1),
             piece("sphere", (0.03, 0.03, 0.01), (0.05, 0.02, 0.09), color=c3),
             piece("sphere", (0.02, 0.02, 0.01), (-0.04, 0.09, 0.06), color=c3)]
    elif motif == "crown":
        n = L.pick([5, 6, 7, 8])
        p = [piece("cylinder", (0.22, 0.04, 0.22), (0, -0.06, 0), color=c1)]
        for i in range(n):
            a = 2 * math.pi * i / n
            p.append(piece("cone", (0.045, L.u(0.06, 0.09), 0.045), (0.1 * math.sin(a), -0.01, 0.1 * math.cos(a)), color=c1))
        p.append(piece("sphere", (0.035, 0.035, 0.02), (0, -0.055, 0.11), color=c3))
    elif motif == "helmet":
        p = [piece("sphere", (0.3 * s, 0.3 * s, 0.3 * s), (0, -0.11, 0), color=c1),
             piece("sphere", (0.22, 0.13, 0.12), (0, -0.12, 0.1), color=c3),
             piece("capsule", (0.01, 0.1, 0.01), (0.08, 0.05, 0), (0, 0, -20), c2)]
    elif motif == "santa":
        p = [piece("cone", (0.25, L.u(0.26, 0.34), 0.25), (0, 0.05, -0.02), (-20, 0, 0), c1),
             piece("torus", (0.26, 0.05, 0.26), (0, -0.07, 0), color="#FFFFFF", tube=0.25),
             piece("sphere", (0.06, 0.06, 0.06), (0, 0.16, -0.1), color="#FFFFFF")]
    elif motif == "grad":
        p = [piece("cylinder", (0.22, 0.06, 0.22), (0, -0.04, 0), color=c1),
             piece("box", (0.32, 0.015, 0.32), (0, -0.005, 0), (0, 45, 0), c1),
             piece("capsule", (0.008, 0.1, 0.008), (0.12, -0.05, 0.05), color=c3)]
    elif motif == "laurel":
        p = []
        n = L.pick([9, 11, 13])
        for i in range(n):
            a = math.radians(-150 + 300 * i / (n - 1))
            p.append(piece("sphere", (0.05, 0.02, 0.025), (0.125 * math.sin(a), -0.06, 0.125 * math.cos(a)),
                           (0, math.degrees(a), 30), c1 if i % 2 else c2))
    elif motif == "beret":
        p = [piece("sphere", (0.28, 0.07, 0.28), (0.02, -0.02, -0.01), (0, 0, -12), c1),
             piece("cylinder", (0.015, 0.02, 0.015), (0.02, 0.02, 0), color=c2)]
    else:  # bucket
        p = [piece("cone", (0.24, 0.1, 0.24), (0, -0.02, 0), color=c1, top=0.75),
             piece("cone", (0.36, 0.04, 0.36), (0, -0.075, 0), color=c2, top=0.6)]
    return result(p)


def bow(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    w = L.u(0.09, 0.12) * L.s  # loops large enough to read at phone size
    base = (0.07, -0.02, 0.0)
    p = [piece("cone", (0.075, w, 0.04), (base[0] - w / 2, base[1], base[2]), (0, 0, -90), c1),
         piece("cone", (0.075, w, 0.04), (base[0] + w / 2, base[1], base[2]), (0, 0, 90), c1),
         piece("sphere", (0.04, 0.04, 0.04), base, color=c2)]
    if motif == "polka":
        for dx in (-0.6, 0.6):
            p.append(piece("sphere", (0.02, 0.02, 0.044), (base[0] + dx * w, base[1] + 0.01, base[2]), color=c3))
    elif motif == "silk":
        for dx in (-1, 1):
            p.append(piece("box", (0.015, 0.08, 0.005), (base[0] + dx * 0.01, base[1] - 0.05, base[2]), (0, 0, dx * 12), c1))
    elif motif == "starbow":
        p.append(piece("cone", (0.03, 0.03, 0.01), (base[0], base[1] + 0.03, base[2]), color=c3))
    elif motif == "velvet":
        p.append(piece("sphere", (0.02, 0.02, 0.02), (base[0], base[1], base[2] + 0.02), color=c3))
    elif motif == "sportbow":
        p.append(piece("torus", (0.04, 0.01, 0.04), (base[0], base[1], base[2]), (90, 0, 0), c3))
    return result(p)


def band(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    tilt = L.u(-20, -8)
    if motif == "aliceband":
        p = arc("capsule", 0.125, 5, 175, 9, L.u(0.026, 0.034), c1, center=(0, -0.1, 0.02))
    else:
        p = [piece("torus", (0.25, L.u(0.045, 0.06), 0.25), (0, -0.07, 0), (tilt, 0, 0), c1, tube=0.14)]
    if motif in ("sweatband", "stripeband", "yogaband"):
        for k in range({"sweatband": 1, "stripeband": 2, "yogaband": 0}[motif]):
            p.append(piece("torus", (0.252, 0.012, 0.252), (0, -0.07 + 0.012 * k, 0), (tilt, 0, 0), c2 if k == 0 else c3, tube=0.05))
        if motif == "yogaband":
            p.append(piece("sphere", (0.03, 0.03, 0.02), (0.0, -0.04, 0.12), color=c3))
    elif motif == "flowerband":
        for i in range(L.pick([3, 5, 7])):
            a = math.radians(-60 + 30 * i)
            p.append(piece("sphere", (0.04, 0.04, 0.02), (0.12 * math.sin(a), -0.05, 0.12 * math.cos(a)), color=c2 if i % 2 else c3))
    elif motif == "antenna":
        for side in (-1, 1):
            p.append(piece("capsule", (0.01, 0.12, 0.01), (side * 0.05, 0.03, 0), (0, 0, -side * 18), c2))
            p.append(piece("sphere", (0.035, 0.035, 0.035), (side * 0.07, 0.09, 0), color=c3))
    elif motif == "tiara":
        for i in range(5):
            p.append(piece("cone", (0.025, 0.03 + 0.02 * (2 - abs(i - 2)), 0.015), ((i - 2) * 0.03, -0.02, 0.11), color=c2))
        p.append(piece("sphere", (0.025, 0.025, 0.015), (0, -0.03, 0.12), color=c3))
    elif motif == "holly":
        for dx in (-0.03, 0.0, 0.03):
            p.append(piece("sphere", (0.05, 0.015, 0.03), (0.08 + dx, -0.03, 0.07), (0, 0, dx * 900), c2))
        p.append(piece("sphere", (0.02, 0.02, 0.02), (0.08, -0.02, 0.09), color="#C1121F"))
    elif motif == "surfband":
        p.append(piece("sphere", (0.05, 0.02, 0.03), (-0.09, -0.04, 0.08), color=c3))
    return result(p)


# ---- lower body (waist is the origin) -------------------------------------------------------------

def skirt(L, motif, wear):
    c1, c2, c3 = L.c1, L.c2, L.c3
    length = {"mini": (0.2, 0.26), "tennis": (0.2, 0.25), "tutu": (0.16, 0.22), "maxi": (0.6, 0.75),
              "toga": (0.55, 0.7), "sarong": (0.45, 0.6)}.get(motif, (0.3, 0.45))
    ln = L.u(*length)
    flare = L.u(0.42, 0.62)
    p = [piece("cylinder", (0.31, 0.045, 0.23), (0, 0, 0), color=c2),
         piece("cone", (flare, ln, flare * 0.8), (0, -ln / 2, 0), color=c1, top=0.3 / flare)]
    if motif == "tutu":
        for k in range(2):
            p.append(piece("cone", (flare + 0.08 * (k + 1), ln * 0.7, (flare + 0.08 * (k + 1)) * 0.8),
                           (0, -ln * 0.35 - 0.02 * k, 0), color=shade(c1, 1.1 + 0.1 * k), top=0.35))
    elif motif in ("pleated", "tartan"):
        for k in range(8):
            a = 2 * math.pi * k / 8
            p.append(piece("box", (0.012, ln * 0.9, 0.01), ((flare / 2 - 0.05) * math.sin(a), -ln / 2, (flare / 2 - 0.05) * 0.8 * math.cos(a)), (0, math.degrees(a), 0), c3))
    elif motif == "tennis":
        p.append(piece("torus", (flare * 0.95, 0.012, flare * 0.76), (0, -ln + 0.03, 0), color=c3, tube=0.05))
    elif motif == "sarong":
        p.append(piece("sphere", (0.05, 0.05, 0.04), (0.1, -0.03, 0.1), color=c3))
    elif motif == "metallic":
        p.append(piece("torus", (flare, 0.015, flare * 0.8), (0, -ln + 0.01, 0), color=c3, tube=0.05))
    elif motif == "toga":
        p.append(piece("torus", (0.32, 0.03, 0.24), (0, -0.02, 0), color="#D4AF37", tube=0.1))
    anim = {"motion": "sway", "amount": round(L.u(6, 14), 1)} if wear == "AdvancedType" else None
    return result(p, wear=wear, anim=anim)


def legwear(L, motif, name):
    """Trousers and swim bottoms: a material on the legs; the shelf shows the garment."""
    pattern = {"jeans": "plain", "plaid": "check", "track": "stripes", "boardshort": "floral",
               "spacelegging": "stars", "swimbottom": L.pick(["plain", "dots", "stripes", "floral"])}.get(
        motif, L.pick(PATTERNS[:4]))
    mat = material(name, L.c1, pattern, L.c2)
    short = motif in ("shorts", "boardshort", "swimbottom")
    leg = 0.22 if motif == "swimbottom" else (0.32 if short else L.u(0.72, 0.82))
    garment = [piece("box", (0.31, 0.12, 0.2), (0, -0.06, 0), color=L.c1)]
    for side in (-1, 1):
        garment.append(piece("cylinder", (0.13, leg, 0.13), (side * 0.075, -0.1 - leg / 2, 0), color=L.c1))
        if pattern != "plain":
            garment.append(piece("cylinder", (0.135, 0.03, 0.135), (side * 0.075, -0.1 - leg * 0.6, 0), color=L.c2))
    if motif not in ("swimbottom",):
        garment.append(piece("box", (0.315, 0.03, 0.205), (0, -0.015, 0), color=L.c3))
    return result([], wear="MaterialType", material=mat, deco=garment)


# ---- upper body (torso centre is the origin) ----------------------------------------------------

def top(L, motif, name):
    """Shirts and swim tops: a material on the torso and arms; the shelf shows the garment."""
    pattern = {"jersey": "stripes", "hawaiian": "floral", "startee": "stars", "sweater": L.pick(["zigzag", "check", "plain"]),
               "tee": L.pick(["plain", "plain", "stripes", "dots"])}.get(motif, L.pick(PATTERNS))
    mat = material(name, L.c1, pattern, L.c2)
    sleeve = {"tank": 0.0, "swimtop": 0.0, "crop": 0.12, "tee": 0.16, "jersey": 0.16, "hawaiian": 0.16,
              "startee": 0.16}.get(motif, 0.42)
    body_h = 0.24 if motif in ("crop", "swimtop") else 0.44
    g = [piece("box", (0.3, body_h, 0.18), (0, 0.22 - body_h / 2, 0), color=L.c1)]
    for side in (-1, 1):
        if sleeve > 0:
            g.append(piece("capsule", (0.08, sleeve, 0.08), (side * 0.19, 0.2 - sleeve / 2, 0), (0, 0, side * 12), L.c1))
    if pattern != "plain":
        g.append(piece("box", (0.305, 0.04, 0.185), (0, 0.05, 0), color=L.c2))
    if motif in ("blouse", "office"):
        g.append(piece("cone", (0.1, 0.06, 0.05), (0, 0.19, 0.09), (180, 0, 0), L.c3))
    return result([], wear="MaterialType", material=mat, deco=g)


def coat(L, motif, wear):
    c1, c2, c3 = L.c1, L.c2, L.c3
    length = L.u(0.5, 0.62) if motif in ("trench", "cloak", "santacoat") else L.u(0.44, 0.5)
    p = [piece("cylinder", (0.36, length, 0.25), (0, 0.22 - length / 2, 0), color=c1)]
    for side in (-1, 1):
        p.append(piece("capsule", (0.09, 0.46, 0.09), (side * 0.2, 0.0, 0), (0, 0, side * 10), c1))
        p.append(piece("cylinder", (0.095, 0.04, 0.095), (side * 0.235, -0.21, 0), (0, 0, side * 10), c2))
    p.append(piece("torus", (0.2, 0.05, 0.16), (0, 0.22, 0), color=c2, tube=0.18))
    for k in range(L.pick([2, 3, 4])):
        p.append(piece("sphere", (0.02, 0.02, 0.012), (0, 0.14 - 0.09 * k, 0.125), color=c3))
    if motif in ("puffer", "santacoat", "parka"):
        for k in range(3):
            p.append(piece("torus", (0.37, 0.03, 0.26), (0, 0.14 - 0.14 * k, 0), color=shade(c1, 0.85), tube=0.15))
    if motif == "santacoat":
        p.append(piece("cylinder", (0.37, 0.06, 0.26), (0, 0.22 - length, 0), color="#FFFFFF"))
    if motif == "parka":
        p.append(piece("torus", (0.26, 0.07, 0.24), (0, 0.27, -0.03), (-30, 0, 0), "#E8E0D0", tube=0.3))
    if motif == "cloak":
        p.append(piece("cone", (0.55, 0.7, 0.3), (0, -0.12, -0.08), color=shade(c1, 0.8), top=0.55))
    anim = None
    if wear == "AdvancedType":
        p.append(piece("cone", (0.4, 0.22, 0.28), (0, 0.22 - length - 0.1, -0.02), color=c1, top=0.85))
        anim = {"motion": "sway", "amount": round(L.u(5, 10), 1)}
    return result(p, wear=wear, anim=anim)


def dress(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    length = {"gown": (0.85, 0.95), "grecian": (0.8, 0.9), "robe": (0.8, 0.9), "stargala": (0.8, 0.92),
              "tennisdress": (0.22, 0.28), "cocktail": (0.3, 0.4), "party": (0.3, 0.4), "sundress": (0.4, 0.55)}.get(
        motif, (0.45, 0.6))
    ln = L.u(*length)
    flare = L.u(0.45, 0.75) if ln > 0.6 else L.u(0.42, 0.58)
    p = [piece("cylinder", (0.3, 0.42, 0.21), (0, 0.21, 0), color=c1),
         piece("cone", (flare, ln, flare * 0.8), (0, -ln / 2, 0), color=c1 if motif != "pinafore" else c2, top=0.3 / flare),
         piece("torus", (0.31, 0.04, 0.22), (0, 0.0, 0), color=c3, tube=0.12)]
    sleeves = motif in ("pinafore", "knitdress", "robe", "gown")
    for side in (-1, 1):
        if sleeves:
            sl = 0.44 if motif in ("knitdress", "robe") else 0.18
            p.append(piece("capsule", (0.09 if motif != "robe" else 0.14, sl, 0.09), (side * 0.19, 0.42 - sl / 2, 0),
                           (0, 0, side * 12), "#FFFFFF" if motif == "pinafore" else c1))
        else:
            p.append(piece("box", (0.02, 0.12, 0.02), (side * 0.09, 0.45, 0.06), color=c1))
    if motif in ("gown", "party"):
        p.append(piece("cone", (flare + 0.1, ln * 0.6, (flare + 0.1) * 0.8), (0, -ln * 0.3, 0), color=shade(c2, 1.15), top=0.5))
    if motif in ("stargala", "cocktail"):
        for k in range(5):
            a = 2 * math.pi * k / 5
            p.append(piece("sphere", (0.025, 0.025, 0.025), (0.2 * math.sin(a), -ln * 0.6, 0.16 * math.cos(a)), color=c3))
    if motif == "spacedress":
        p.append(piece("torus", (flare + 0.15, 0.02, flare + 0.1), (0, -ln * 0.55, 0), (8, 0, 0), c3, tube=0.06))
    if motif == "grecian":
        p.append(piece("box", (0.08, 0.5, 0.02), (-0.08, 0.2, 0.1), (0, 0, -20), c2))
    if motif in ("sundress", "coverup"):
        for k in range(3):
            p.append(piece("sphere", (0.04, 0.04, 0.02), ((k - 1) * 0.12, -ln * 0.5, flare * 0.38), color=c3))
    if motif == "tennisdress":
        p.append(piece("torus", (flare, 0.015, flare * 0.8), (0, -ln + 0.02, 0), color=c2, tube=0.05))
    anim = {"motion": "sway", "amount": round(L.u(6, 12), 1)}
    return result(p, wear="AdvancedType", anim=anim)


# ---- feet (the ankle is the origin; each foot is one child of the pair) -------------------------

def shoe(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3

    def one():
        f = [piece("box", (0.09, 0.025, 0.24), (0, -0.065, 0.04), color=c2 if motif != "flipflop" else c1)]
        if motif in ("sandal", "flipflop", "gladiator"):
            f.append(piece("box", (0.092, 0.012, 0.02), (0, -0.045, 0.09), color=c1))
            f.append(piece("box", (0.092, 0.012, 0.02), (0, -0.045, 0.02), color=c3))
            if motif == "gladiator":
                for k in range(3):
                    f.append(piece("torus", (0.085, 0.012, 0.085), (0, 0.0 + 0.04 * k, 0), color=c1, tube=0.1))
        else:
            f.append(piece("sphere", (0.095, L.u(0.07, 0.09), 0.2), (0, -0.04, 0.05), color=c1))
        if motif == "heel":
            f.append(piece("cylinder", (0.02, L.u(0.06, 0.09), 0.02), (0, -0.1, -0.06), color=c3))
        if motif in ("boot", "moonboot"):
            w = 0.11 if motif == "moonboot" else 0.09
            f.append(piece("cylinder", (w, L.u(0.14, 0.2), w), (0, 0.05, -0.01), color=c1))
            f.append(piece("torus", (w + 0.01, 0.025, w + 0.01), (0, 0.13, -0.01), color=c3, tube=0.2))
        if motif == "sneaker":
            f.append(piece("box", (0.097, 0.015, 0.12), (0, -0.07, 0.05), color="#FFFFFF"))
            f.append(piece("box", (0.04, 0.01, 0.05), (0, -0.005, 0.07), color=c3))
        if motif == "cleat":
            for k in range(3):
                f.append(piece("cylinder", (0.02, 0.015, 0.02), (0, -0.085, -0.04 + 0.07 * k), color=c3))
        if motif == "platform":
            f.append(piece("box", (0.095, 0.05, 0.24), (0, -0.1, 0.04), color=c3))
        if motif in ("flat", "loafer"):
            f.append(piece("box", (0.05, 0.012, 0.03), (0, -0.01, 0.1), color=c3))
        if motif not in ("sandal", "flipflop", "gladiator", "platform"):
            # A contrasting welt between sole and upper: the outline that makes a shoe read on a phone.
            f.append(piece("box", (0.1, 0.014, 0.25), (0, -0.05, 0.04), color=c3))
        # A touch wider and longer than life (never taller: the sole stays on the floor).
        for q in f:
            q["size"] = r3((q["size"][0] * 1.15, q["size"][1], q["size"][2] * 1.15))
            q["pos"] = r3((q["pos"][0] * 1.15, q["pos"][1], q["pos"][2] * 1.15))
        return f

    left, right = one(), one()
    pair = group("Pair", [group("Left", left, pos=(-0.07, 0, 0)), group("Right", right, pos=(0.07, 0, 0))])
    return result([pair])


# ---- head (the head centre is the origin) -------------------------------------------------------

FACES = {
    "smile": ("open", "smile"), "grin": ("happy", "grin"), "wink": ("wink", "smile"), "hearteyes": ("heart", "open"),
    "stareyes": ("star", "open"), "smirk": ("half", "smirk"), "determined": ("narrow", "flat"),
    "serene": ("closed", "small"), "surprised": ("wide", "o"), "sleepy": ("sleepy", "flat"),
    "playful": ("wink", "tongue"), "shy": ("closed", "small"), "laugh": ("happy", "laugh"), "kiss": ("closed", "kiss"),
    "dizzy": ("spiral", "wavy"),
}
EYE_COLORS = ["#2B1B0E", "#3E6E9E", "#3C7A4A", "#6B4226", "#111111", "#7B5EA7", "#8FB8DE", "#B5651D"]
LIP_COLORS = ["#C44569", "#E06666", "#B03060", "#D98880", "#A93226", "#F1948A"]


def emotion(L, motif, name):
    eyes, mouth = FACES[motif]
    eye_color = L.pick(EYE_COLORS)
    lip = L.pick(LIP_COLORS)
    blush = L.pick(["#F4A6A6", "#FFB6C1", "#F08080"]) if motif in ("shy", "hearteyes", "kiss", "laugh") or L.rng.random() < 0.25 else None
    extra = L.pick([None, None, "freckles", "sparkle", "tear", "sweat"]) if motif not in ("serene",) else None
    face = {"eyes": {"shape": eyes, "color": eye_color, "size": round(L.u(0.85, 1.2), 2)},
            "mouth": {"shape": mouth, "color": lip},
            "brows": {"shape": {"determined": "angry", "sleepy": "low", "surprised": "raised", "shy": "sad"}.get(motif, "soft"),
                      "color": L.pick(["#2B1B0E", "#5A3825", "#111111", "#8B5A2B"])},
            "blush": blush, "extra": extra}
    mat = material(name, "#FFFFFF", "face", "#FFFFFF", face=face)
    skin = L.pick(["#F1C27D", "#E0AC69", "#FFDBAC", "#A59897", "#C68642"])
    eye_piece_color = "#E8436A" if eyes == "heart" else ("#FFD23F" if eyes == "star" else eye_color)
    head = [piece("sphere", (0.22, 0.24, 0.22), (0, 0, 0), color=skin)]
    for side in (-1, 1):
        ey = 0.015 if eyes not in ("closed", "happy", "sleepy") else 0.01
        size = (0.03, ey * 2 if eyes in ("closed", "happy", "sleepy") else 0.035, 0.01)
        if eyes == "wink" and side == 1:
            size = (0.03, 0.008, 0.01)
        head.append(piece("sphere" if eyes not in ("star",) else "cone", size, (side * 0.045, 0.02, 0.105), color=eye_piece_color))
    mouth_shape = {"o": ("torus", (0.035, 0.01, 0.035), (90, 0, 0)), "kiss": ("sphere", (0.03, 0.022, 0.015), (0, 0, 0)),
                   "flat": ("box", (0.05, 0.008, 0.01), (0, 0, 0)), "tongue": ("sphere", (0.04, 0.03, 0.012), (0, 0, 0))}
    shape, size, rot = mouth_shape.get(mouth, ("box", (0.06 if mouth in ("grin", "laugh") else 0.045, 0.012, 0.01), (0, 0, 0)))
    head.append(piece(shape, size, (0, -0.05, 0.103), rot, lip))
    if blush:
        for side in (-1, 1):
            head.append(piece("sphere", (0.03, 0.015, 0.005), (side * 0.065, -0.02, 0.1), color=blush))
    return result([], wear="MaterialType", material=mat, deco=head)


def hair(L, motif, name):
    c = L.c1
    hl = shade(c, 1.35)
    # The cap sits behind the face so fringes never cover the eyes.
    p = [piece("sphere", (0.25, 0.24, 0.25), (0, 0.035, -0.042), color=c),
         piece("sphere", (0.2, 0.07, 0.08), (0, 0.08, 0.085), (-20, 0, 0), c)]
    if motif == "ponytail":
        p += [piece("sphere", (0.04, 0.04, 0.04), (0, 0.05, -0.13), color=L.c2),
              piece("capsule", (0.07, L.u(0.22, 0.32), 0.07), (0, -0.08, -0.16), (20, 0, 0), c)]
    elif motif == "bob":
        p.append(piece("cylinder", (0.27, L.u(0.16, 0.2), 0.27), (0, -0.04, -0.065), color=c))
    elif motif in ("long", "wavy"):
        ln = L.u(0.32, 0.45)
        p.append(piece("box", (0.24, ln, 0.08), (0, -ln / 2 + 0.05, -0.09), color=c))
        if motif == "wavy":
            for side in (-1, 1):
                p.append(piece("capsule", (0.06, ln * 0.8, 0.06), (side * 0.11, -ln / 2 + 0.02, -0.02), (0, 0, side * 6), hl))
    elif motif == "spacebuns":
        for side in (-1, 1):
            p.append(piece("sphere", (0.1, 0.1, 0.1), (side * 0.09, 0.12, -0.02), color=c))
    elif motif == "braid":
        n = L.pick([5, 6, 7])
        for k in range(n):
            p.append(piece("sphere", (0.06, 0.06, 0.06), (0, -0.05 - 0.055 * k, -0.13), color=c if k % 2 else hl))
    elif motif == "chignon":
        p.append(piece("sphere", (0.12, 0.12, 0.12), (0, 0.09, -0.11), color=c))
        p.append(piece("capsule", (0.01, 0.1, 0.01), (0.03, 0.1, -0.12), (0, 0, 60), L.c2))
    elif motif == "afro":
        p.append(piece("sphere", (0.36, 0.34, 0.34), (0, 0.04, -0.02), color=c))
    elif motif == "twintails":
        for side in (-1, 1):
            p.append(piece("sphere", (0.04, 0.04, 0.04), (side * 0.12, 0.05, -0.04), color=L.c2))
            p.append(piece("capsule", (0.07, L.u(0.24, 0.34), 0.07), (side * 0.15, -0.09, -0.05), (0, 0, side * 12), c))
    elif motif == "pixie":
        for k in range(4):
            p.append(piece("cone", (0.05, 0.06, 0.05), (-0.06 + 0.04 * k, 0.13, 0.03), (-30, 0, 0), hl))
    elif motif == "spiky":
        for k in range(L.pick([5, 6, 7])):
            a = math.radians(-70 + 140 * k / 6)
            p.append(piece("cone", (0.06, L.u(0.08, 0.13), 0.06), (0.09 * math.sin(a), 0.13, -0.02), (0, 0, -math.degrees(a) * 0.6), c))
    else:  # curls
        for k in range(10):
            a = 2 * math.pi * k / 10
            p.append(piece("sphere", (0.07, 0.07, 0.07), (0.12 * math.sin(a), -0.04 - 0.04 * (k % 2), 0.1 * math.cos(a) - 0.04), color=c if k % 3 else hl))
    return result(p, hair_tex={"color": c, "highlight": hl, "pattern": L.pick(["strands", "smooth", "wavy"])})


CLEAR = "#CFE8FF"  # the lens colour of untinted glasses


def glasses(L, motif):
    # Bold frames and large lenses: at phone size a thin wire frame is a pixel or two and does not read.
    # The lenses sit in front of the face surface, which curves away from them towards the temples.
    c1, c2, c3 = L.c1, L.c2, L.c3
    lens = L.u(0.072, 0.085)
    tint = {"aviator": "#222222", "goggles": c3, "visor": c3, "snowgoggles": "#FFB703"}.get(motif, CLEAR)
    p = []
    if motif in ("visor", "snowgoggles"):
        p.append(piece("box", (0.22, lens, 0.03), (0, 0, 0.02), color=tint))
        p.append(piece("box", (0.23, 0.016, 0.034), (0, lens / 2, 0.02), color=c1))
        p.append(piece("torus", (0.25, 0.03, 0.22), (0, 0, -0.09), color=c1, tube=0.1))
    elif motif == "monocle":
        p.append(piece("torus", (lens, 0.018, lens), (0.05, 0, 0.02), (90, 0, 0), c1, tube=0.13))
        p.append(piece("cylinder", (lens * 0.8, 0.006, lens * 0.8), (0.05, 0, 0.02), (90, 0, 0), tint))
        p.append(piece("capsule", (0.01, 0.12, 0.01), (0.085, -0.07, 0.01), (0, 0, 20), c2))
    else:
        for side in (-1, 1):
            x = side * 0.05
            yaw = (0, -side * 12, 0)
            if motif in ("square",):
                p.append(piece("box", (lens, lens * 0.8, 0.016), (x, 0, 0.02), yaw, c1))
                p.append(piece("box", (lens * 0.7, lens * 0.55, 0.02), (x, 0, 0.02), yaw, tint))
            elif motif == "heart":
                p.append(piece("sphere", (lens * 0.65, lens * 0.65, 0.018), (x - 0.015, 0.01, 0.02), color=c1))
                p.append(piece("sphere", (lens * 0.65, lens * 0.65, 0.018), (x + 0.015, 0.01, 0.02), color=c1))
                p.append(piece("cone", (lens, lens * 0.7, 0.018), (x, -0.017, 0.02), (180, 0, 0), c1))
            elif motif == "star":
                for k in range(5):
                    p.append(piece("cone", (0.03, 0.04, 0.016), (x + 0.025 * math.sin(k * 1.2566), 0.025 * math.cos(k * 1.2566), 0.02), (0, 0, -k * 72), c1))
                p.append(piece("sphere", (0.03, 0.03, 0.018), (x, 0, 0.02), color=c1))
            else:
                p.append(piece("torus", (lens, 0.018, lens), (x, 0, 0.02), (90, 0, 0), c1, tube=0.13))
                if tint != CLEAR:  # clear lenses are left open so the eyes show through the frame
                    p.append(piece("cylinder", (lens * 0.8, 0.006, lens * 0.8), (x, 0, 0.02), (90, 0, 0), tint))
            if motif == "cateye":
                p.append(piece("cone", (0.025, 0.045, 0.014), (side * 0.09, 0.028, 0.018), (0, 0, -side * 50), c2))
            if motif == "goggles":
                p.append(piece("cylinder", (lens, 0.035, lens), (x, 0, 0.005), (90, 0, 0), c1))
        p.append(piece("capsule", (0.014, 0.035, 0.014), (0, 0.008, 0.022), (0, 0, 90), c1))
        if motif == "goggles":
            p.append(piece("torus", (0.25, 0.03, 0.22), (0, 0, -0.09), color=c2, tube=0.1))
        else:
            for side in (-1, 1):
                p.append(piece("box", (0.014, 0.016, 0.13), (side * 0.092, 0.005, -0.05), color=c1))
    return result(p)


# ---- neck (the base of the neck is the origin) --------------------------------------------------

def necklace(L, motif):
    # Beads and pendants large enough to read on a phone; everything hangs a little in front of the chest.
    c1, c2, c3 = L.c1, L.c2, L.c3
    p = []
    if motif in ("pearls", "lei", "shells"):
        n = {"pearls": 12, "lei": 11, "shells": 9}[motif]
        for k in range(n):
            a = 2 * math.pi * k / n
            size = 0.036 if motif == "pearls" else 0.05
            shape = "cone" if motif == "shells" and k % 2 else "sphere"
            p.append(piece(shape, (size, size, size), (0.11 * math.sin(a), -0.02 - 0.045 * (1 + math.cos(a)) / 2, 0.1 * math.cos(a) + 0.01),
                           color=[c1, c2, c3][k % 3] if motif != "pearls" else c1))
    else:
        p.append(piece("torus", (0.22, 0.02, 0.2), (0, -0.035, 0.015), (18, 0, 0), c1, tube=0.1))
        pendant = {"starpendant": ("cone", (0.065, 0.075, 0.025)), "medal": ("cylinder", (0.085, 0.018, 0.085)),
                   "amulet": ("sphere", (0.07, 0.085, 0.03)), "choker": ("sphere", (0.04, 0.04, 0.03)),
                   "ornament": ("sphere", (0.07, 0.07, 0.06)), "locket": ("cylinder", (0.06, 0.016, 0.068))}.get(
            motif, ("sphere", (0.05, 0.05, 0.03)))
        rot = (90, 0, 0) if pendant[0] == "cylinder" else (0, 0, 0)
        p.append(piece(pendant[0], pendant[1], (0, -0.11, 0.12), rot, c2))
        if motif == "medal":
            for side in (-1, 1):
                p.append(piece("box", (0.035, 0.1, 0.008), (side * 0.022, -0.055, 0.11), (0, 0, side * 15), c3))
        if motif == "ornament":
            p.append(piece("cylinder", (0.028, 0.02, 0.028), (0, -0.07, 0.12), color=c3))
        if motif in ("amulet", "locket", "medal"):
            # A contrasting stone or rim on the pendant's face.
            p.append(piece("sphere", (0.03, 0.03, 0.012), (0, -0.11, 0.135), color=c3))
    return result(p)


def scarf(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    p = [piece("torus", (0.24, L.u(0.05, 0.08), 0.21), (0, 0.0, 0.01), color=c1, tube=0.2)]
    if motif in ("wool", "silk", "pashmina", "glowscarf", "wrap"):
        ln = L.u(0.2, 0.35)
        p.append(piece("box", (0.08, ln, 0.025), (0.05, -ln / 2, 0.115), (0, 0, 5), c1))
        p.append(piece("box", (0.08, ln * 0.8, 0.025), (-0.03, -ln * 0.4, 0.125), (0, 0, -5), c2))
        p.append(piece("box", (0.082, 0.04, 0.027), (0.05, -ln + 0.03, 0.115), (0, 0, 5), c3))
    elif motif == "tie":
        p = [piece("box", (0.2, 0.02, 0.15), (0, 0.0, 0.02), color=c2),
             piece("box", (0.03, 0.03, 0.02), (0, -0.02, 0.1), color=c1),
             piece("cone", (0.075, 0.26, 0.016), (0, -0.16, 0.105), (180, 0, 0), c1)]
    elif motif == "bandana":
        p.append(piece("cone", (0.16, 0.12, 0.01), (0, -0.06, 0.11), (180, 0, 0), c2))
    elif motif == "towel":
        p.append(piece("box", (0.08, 0.3, 0.015), (0.08, -0.12, 0.1), color=c2))
        p.append(piece("box", (0.08, 0.3, 0.015), (-0.08, -0.12, 0.1), color=c2))
    elif motif == "boa":
        for k in range(10):
            a = 2 * math.pi * k / 10
            p.append(piece("sphere", (0.06, 0.06, 0.06), (0.12 * math.sin(a), -0.02, 0.1 * math.cos(a)), color=c2 if k % 2 else c1))
    if motif == "glowscarf":
        p.append(piece("sphere", (0.03, 0.03, 0.03), (0.05, -0.1, 0.12), color=c3))
    return result(p)


# ---- bag (the right hip is the origin) ----------------------------------------------------------

def bag(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    s = L.s
    body = {"backpack": ("box", (0.22, 0.28, 0.12)), "handbag": ("box", (0.22, 0.16, 0.08)),
            "tote": ("box", (0.26, 0.24, 0.07)), "duffel": ("cylinder", (0.16, 0.34, 0.16)),
            "starpurse": ("sphere", (0.14, 0.12, 0.07)), "basket": ("cylinder", (0.2, 0.14, 0.2)),
            "giftbag": ("box", (0.18, 0.2, 0.1)), "clutch": ("box", (0.2, 0.1, 0.03)),
            "satchel": ("box", (0.22, 0.17, 0.07)), "bucketbag": ("cylinder", (0.16, 0.2, 0.16))}[motif]
    # A fifth larger than life with a contrasting trim, so the bag reads beside the hip at phone size; the
    # growth is added outwards so the bag does not sink into the body.
    size = tuple(v * s * 1.2 for v in body[1])
    rot = (0, 0, 90) if motif == "duffel" else (0, 0, 0)
    bx = 0.06 + (size[0] - body[1][0]) / 2 if motif != "duffel" else 0.06 + (size[1] - body[1][1]) / 2
    p = [piece(body[0], size, (bx, 0, 0), rot, c1)]
    if body[0] == "box":
        p.append(piece("box", (size[0] * 1.03, min(0.035, size[1] * 0.25), size[2] * 1.06), (bx, size[1] * 0.3, 0), color=c2))
    elif motif != "duffel":
        p.append(piece("torus", (size[0] * 1.02, 0.03, size[2] * 1.02), (bx, size[1] * 0.3, 0), color=c2, tube=0.08))
    if motif in ("handbag", "tote", "basket", "giftbag", "bucketbag"):
        p.append(piece("torus", (0.15, 0.02, 0.15), (bx, size[1] / 2 + 0.04, 0), (90, 0, 0), c2, tube=0.14))
    if motif in ("backpack", "duffel", "satchel", "starpurse"):
        p.append(piece("capsule", (0.03, 0.55, 0.03), (-0.05, 0.28, 0), (0, 0, 25), c2))
    if motif in ("satchel", "backpack"):
        p.append(piece("box", (size[0] * 1.02, size[1] * 0.4, 0.012), (bx, size[1] * 0.3, size[2] / 2 + 0.006), color=c2))
    p.append(piece("sphere", (0.045, 0.045, 0.02), (bx, 0.0, size[2] / 2 + 0.01), color=c3))
    if motif == "starpurse":
        p.append(piece("cone", (0.07, 0.07, 0.014), (bx, 0.02, size[2] / 2 + 0.014), color=c3))
    if motif == "giftbag":
        p.append(piece("sphere", (0.08, 0.04, 0.04), (bx, size[1] / 2, 0), color=c3))
    return result(p)


# ---- wings (the upper back is the origin; wings spread sideways and back) -----------------------

def wing(L, motif):
    c1, c2, c3 = L.c1, L.c2, L.c3
    span = L.u(0.38, 0.6) * L.s
    side = []
    if motif in ("angel", "phoenix", "fairy"):
        n = L.pick([4, 5, 6])
        for k in range(n):
            a = 15 + 60 * k / (n - 1)
            col = mix(c1, c2, k / max(1, n - 1)) if motif == "phoenix" else (c1 if k % 2 == 0 else shade(c1, 0.95))
            thick = 0.03 if motif != "fairy" else 0.01
            side.append(piece("sphere", (span * (1 - 0.12 * k), 0.07 if motif != "fairy" else 0.12, thick),
                              (span * 0.45 * math.cos(math.radians(a)), 0.1 - 0.07 * k, -0.08), (0, 20, a - 40), col))
    elif motif == "butterfly":
        side += [piece("sphere", (span, span * 0.8, 0.01), (span * 0.45, 0.1, -0.08), (0, 15, 20), c1),
                 piece("sphere", (span * 0.6, span * 0.5, 0.01), (span * 0.3, -0.12, -0.08), (0, 15, -25), c2),
                 piece("sphere", (span * 0.2, span * 0.2, 0.012), (span * 0.5, 0.14, -0.075), (0, 15, 0), c3)]
    elif motif in ("bat", "dragon"):
        side += [piece("capsule", (0.025, span, 0.025), (span * 0.4, 0.12, -0.08), (0, 15, -60), c2),
                 piece("box", (span * 0.8, span * 0.5, 0.008), (span * 0.38, -0.02, -0.085), (0, 15, 10), c1),
                 piece("cone", (0.05, 0.1, 0.05), (span * 0.8, 0.32, -0.08), (0, 0, -60), c2)]
        if motif == "dragon":
            side.append(piece("cone", (0.04, 0.08, 0.04), (span * 0.5, -0.2, -0.09), (0, 0, 160), c3))
    elif motif == "neon":
        for k in range(3):
            side.append(piece("capsule", (0.02, span * (1 - 0.2 * k), 0.02), (span * 0.4, 0.12 - 0.1 * k, -0.08),
                              (0, 15, -60 + 20 * k), [c1, c2, c3][k]))
        side.append(piece("quad", (span * 0.7, span * 0.5, 1), (span * 0.38, 0.0, -0.09), (0, 195, 10), shade(c1, 1.4)))
    elif motif in ("mecha", "jet"):
        side += [piece("box", (span, 0.06, 0.04), (span * 0.45, 0.08, -0.1), (0, 10, 15), c1),
                 piece("box", (span * 0.7, 0.05, 0.04), (span * 0.35, -0.02, -0.1), (0, 10, -5), c2),
                 piece("cylinder", (0.07, 0.16, 0.07), (0.08, -0.05, -0.14), color=c3)]
        if motif == "jet":
            side.append(piece("cone", (0.06, 0.14, 0.06), (0.08, -0.2, -0.14), (180, 0, 0), "#FF9F1C"))
    elif motif == "ice":
        for k in range(4):
            side.append(piece("cone", (0.06, span * (1 - 0.18 * k), 0.03), (span * 0.4, 0.1 - 0.08 * k, -0.08),
                              (0, 15, -70 + 25 * k), c1 if k % 2 else c2))
    else:  # shellwing
        for k in range(3):
            side.append(piece("sphere", (span * (0.9 - 0.2 * k), span * 0.7, 0.02), (span * 0.42, 0.05 - 0.1 * k, -0.08),
                              (0, 15, 20 - 25 * k), [c1, c2, c3][k]))
    return result([group("LeftWing", mirror_x(side)), group("RightWing", side)])


# ---- shelf display ------------------------------------------------------------------------------

# Where each category's worn pieces sit on a shelf's item holder: a lift so the object stands on
# the shelf board, and a turn so it faces the aisle.
DISPLAY = {
    "Hat": ((0, 0.12, 0), (0, 0, 0)), "Glass": ((0, 0.08, 0), (0, 0, 0)), "Neck": ((0, 0.18, 0), (0, 0, 0)),
    "Bag": ((-0.06, 0.16, 0), (0, 0, 0)), "Wing": ((0, 0.25, 0), (0, 180, 0)), "Shoe": ((0, 0.08, 0), (0, -20, 0)),
    "Hair": ((0, 0.16, 0), (0, 0, 0)), "Skirt": ((0, 0.5, 0), (0, 0, 0)), "Shirt": ((0, 0.3, 0), (0, 0, 0)),
    "FullDress": ((0, 0.9, 0), (0, 0, 0)), "Emotion": ((0, 0.14, 0), (0, 0, 0)),
}


def display(category, built):
    pos, rot = DISPLAY[category]
    return [group("Display", built["deco"] if built["deco"] is not None else built["pieces"], pos=pos, rot=rot)]
