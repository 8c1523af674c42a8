"""Model-description helpers: pieces, groups, colours.

A piece is {"shape", "size", "pos", "rot", "color"} plus a few optional shape parameters; a group
is {"name", "pos", "rot", "children"} (optionally "scale"). Units are metres, Y up, +Z forward.
"""
import math

SHAPES = ("box", "cylinder", "cone", "sphere", "capsule", "torus", "ring", "quad")


def r3(v):
    return [round(float(x), 3) + 0.0 for x in v]


def piece(shape, size, pos=(0, 0, 0), rot=(0, 0, 0), color="#FFFFFF", **extra):
    assert shape in SHAPES, shape
    p = {"shape": shape, "size": r3(size), "pos": r3(pos), "rot": r3(rot), "color": color.upper()}
    for key in ("top", "tube", "inner", "arc", "start"):
        if key in extra:
            p[key] = round(float(extra[key]), 3)
    return p


def group(name, children, pos=(0, 0, 0), rot=(0, 0, 0), scale=None):
    g = {"name": name, "pos": r3(pos), "rot": r3(rot)}
    if scale is not None:
        g["scale"] = r3(scale)
    g["children"] = children
    return g


def arc(shape, radius, start_deg, end_deg, count, thickness, color, center=(0, 0, 0), plane="xy", length_scale=1.25):
    """Short segments along a circular arc; angles from +X towards +Y (xy) or +Z (xz), or +Z towards +Y (zy)."""
    out = []
    for i in range(count):
        a = math.radians(start_deg + (end_deg - start_deg) * (i + 0.5) / count)
        seg = abs(math.radians(end_deg - start_deg)) * radius / count * length_scale
        c, s = math.cos(a), math.sin(a)
        if plane == "xy":
            pos = (center[0] + radius * c, center[1] + radius * s, center[2])
            rot = (0, 0, math.degrees(a))
            size = (thickness, seg, thickness)
        elif plane == "xz":
            pos = (center[0] + radius * c, center[1], center[2] + radius * s)
            rot = (0, -math.degrees(a), 90)
            size = (thickness, seg, thickness)
        else:  # zy
            pos = (center[0], center[1] + radius * s, center[2] + radius * c)
            rot = (-math.degrees(a), 0, 0)
            size = (thickness, seg, thickness)
        out.append(piece(shape, size, pos, rot, color))
    return out


def mirror_x(pieces):
    """The same pieces mirrored across the YZ plane (for the other wing, ear, lens...)."""
    out = []
    for p in pieces:
        q = dict(p)
        q["pos"] = r3((-p["pos"][0], p["pos"][1], p["pos"][2]))
        q["rot"] = r3((p["rot"][0], -p["rot"][1], -p["rot"][2]))
        if "children" in p:
            q["children"] = mirror_x(p["children"])
        out.append(q)
    return out


def clamp(x, lo=0, hi=255):
    return max(lo, min(hi, x))


def shade(color, factor):
    """Lighter (factor > 1) or darker (< 1) version of a colour."""
    c = color.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if factor >= 1:
        rgb = [int(round(v + (255 - v) * (factor - 1))) for v in rgb]
    else:
        rgb = [int(round(v * factor)) for v in rgb]
    return "#" + "".join(f"{clamp(v):02X}" for v in rgb)


def mix(a, b, t):
    ca, cb = a.lstrip("#"), b.lstrip("#")
    va = [int(ca[i:i + 2], 16) for i in (0, 2, 4)]
    vb = [int(cb[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{clamp(int(round(x + (y - x) * t))):02X}" for x, y in zip(va, vb))
