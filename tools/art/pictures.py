"""Collection pictures: one per group, daily collection and holiday
collection, each in a filled (coloured) and a plain (grey) version with the
same outline, so the filled one can be revealed over the plain one.

These are stand-ins drawn from the group names until the pictures can be
rendered from the level objects themselves.
"""

from svg import circle, document, ellipse, group, path, polygon, rect, sparkle, star, stroke, plain

SIZE = 320

GOLDS = ("#ffd23f", "#e39b12", "#fff3b0")
CRYSTAL = ("#9be7ff", "#4cb8e8", "#e6fbff")


def teapot(c, body, lid, accent):
    return (
        stroke("M92,150 Q40,150 52,200 Q60,226 96,222", c(body[1]), 18)
        + stroke("M224,206 Q262,200 272,146", c(body[1]), 22)
        + ellipse(274, 142, 16, 9, c(body[1]), 'transform="rotate(-30 274 142)"')
        + ellipse(160, 190, 86, 74, c(body[0]))
        + rect(96, 250, 128, 20, 10, c(body[1]))
        + ellipse(160, 124, 54, 16, c(lid))
        + circle(160, 104, 14, c(lid))
        + path("M92,186 Q160,214 228,186", "none", f'stroke="{c(accent)}" stroke-width="12" stroke-linecap="round"')
        + ellipse(124, 160, 22, 12, c("#ffffff"), 'opacity="0.55"')
    )


def vase(c, glaze, paint):
    body = path(
        "M130,40 L190,40 L186,70 Q250,110 246,180 Q242,250 196,276 L124,276 Q78,250 74,180 "
        "Q70,110 134,70Z",
        c(glaze[0]),
    )
    rim = rect(118, 30, 84, 20, 10, c(glaze[1]))
    foot = rect(116, 268, 88, 18, 8, c(glaze[1]))
    band = path("M82,150 Q160,170 238,150 L242,172 Q160,192 78,172Z", c(paint[0]))
    flowers = "".join(
        "".join(circle(x + dx, 222 + dy, 9, c(paint[1])) for dx, dy in ((0, -11), (10, -3), (6, 9), (-6, 9), (-10, -3)))
        + circle(x, 222, 6, c("#ffe066"))
        for x in (122, 160, 198)
    )
    gloss = ellipse(116, 126, 14, 30, c(glaze[2]), 'opacity="0.6"')
    return body + rim + foot + band + flowers + gloss


def helmet(c, metal, plume):
    return (
        path("M160,40 Q196,20 230,52 Q200,56 176,80Z", c(plume))
        + path("M84,170 Q84,70 160,70 Q236,70 236,170 L236,250 Q200,268 160,268 Q120,268 84,250Z", c(metal[0]))
        + rect(100, 150, 120, 22, 10, c(metal[1]))
        + rect(150, 150, 20, 96, 8, c(metal[1]))
        + path("M84,250 Q160,290 236,250 L236,262 Q160,300 84,262Z", c(metal[1]))
        + ellipse(120, 110, 20, 30, c(metal[2]), 'opacity="0.6"')
    )


def flower_pot(c, petals, pot):
    blooms = ""
    for cx, cy, colour in ((110, 110, petals[0]), (160, 78, petals[1]), (210, 110, petals[2])):
        for dx, dy in ((0, -24), (23, -7), (14, 20), (-14, 20), (-23, -7)):
            blooms += circle(cx + dx, cy + dy, 18, c(colour))
        blooms += circle(cx, cy, 13, c("#ffe066"))
    stems = stroke("M110,130 Q130,170 150,200 M160,100 L160,200 M210,130 Q190,170 170,200", c("#43c463"), 9)
    leaves = ellipse(128, 176, 22, 10, c("#43c463"), 'transform="rotate(-35 128 176)"') + ellipse(
        194, 170, 22, 10, c("#43c463"), 'transform="rotate(35 194 170)"'
    )
    body = path("M92,204 L228,204 L212,284 Q160,296 108,284Z", c(pot[0])) + rect(82, 196, 156, 30, 12, c(pot[1]))
    return stems + leaves + blooms + body


def bear(c, fur, accent):
    return (
        circle(100, 86, 30, c(fur[1]))
        + circle(220, 86, 30, c(fur[1]))
        + ellipse(160, 226, 78, 70, c(fur[0]))
        + circle(160, 128, 70, c(fur[0]))
        + ellipse(160, 150, 30, 22, c(fur[2]))
        + circle(136, 118, 8, c("#3b3f5c"))
        + circle(184, 118, 8, c("#3b3f5c"))
        + ellipse(160, 140, 10, 7, c("#3b3f5c"))
        + path("M128,196 L160,212 L192,196 L192,222 L160,210 L128,222Z", c(accent))
        + ellipse(160, 244, 36, 30, c(fur[2]))
    )


def pawn(c, colours, x=160, scale=1.0):
    s = scale
    return (
        rect(x - 70 * s, 252, 140 * s, 28, 12, c(colours[1]))
        + path(f"M{x - 50 * s},{252} Q{x - 30 * s},{190} {x - 26 * s},{150} L{x + 26 * s},{150} "
               f"Q{x + 30 * s},{190} {x + 50 * s},{252}Z", c(colours[0]))
        + rect(x - 44 * s, 136, 88 * s, 22, 11, c(colours[1]))
        + circle(x, 100, 42 * s, c(colours[0]))
        + ellipse(x - 14 * s, 86, 12 * s, 8, c(colours[2]), 'opacity="0.7"')
    )


def king(c, colours):
    return (
        rect(90, 252, 140, 28, 12, c(colours[1]))
        + path("M110,252 Q130,180 132,130 L188,130 Q190,180 210,252Z", c(colours[0]))
        + rect(104, 118, 112, 22, 11, c(colours[1]))
        + path("M112,118 L104,62 L136,86 L160,50 L184,86 L216,62 L208,118Z", c(colours[0]))
        + rect(152, 22, 16, 40, 6, c(colours[1]))
        + rect(140, 34, 40, 14, 6, c(colours[1]))
        + ellipse(140, 180, 10, 34, c(colours[2]), 'opacity="0.6"')
    )


def guitar(c, wood, accent):
    return (
        rect(150, 24, 22, 150, 8, c("#7a4a2a"))
        + rect(142, 14, 38, 40, 10, c(wood[1]))
        + circle(160, 226, 70, c(wood[0]))
        + circle(160, 160, 50, c(wood[0]))
        + circle(160, 206, 20, c("#3b3f5c"))
        + rect(128, 252, 64, 14, 6, c(wood[1]))
        + stroke("M154,50 L154,256 M166,50 L166,256", c("#f4f4f4"), 2.5)
        + star(226, 252, 14, c(accent))
    )


def lamp(c, shade, base):
    return (
        path("M96,150 L124,60 L196,60 L224,150Z", c(shade[0]))
        + rect(90, 142, 140, 18, 9, c(shade[1]))
        + rect(152, 160, 16, 80, 6, c("#8d99ad"))
        + ellipse(160, 262, 70, 22, c(base[1]))
        + ellipse(160, 254, 70, 22, c(base[0]))
        + path("M126,120 L140,72", "none", f'stroke="{c(shade[2])}" stroke-width="10" stroke-linecap="round" opacity="0.8"')
    )


def armchair(c, cloth, wood):
    return (
        rect(76, 70, 168, 140, 40, c(cloth[1]))
        + rect(92, 84, 136, 110, 30, c(cloth[0]))
        + rect(60, 150, 52, 100, 24, c(cloth[1]))
        + rect(208, 150, 52, 100, 24, c(cloth[1]))
        + rect(96, 176, 128, 56, 20, c(cloth[0]))
        + rect(76, 240, 22, 40, 8, c(wood))
        + rect(222, 240, 22, 40, 8, c(wood))
        + rect(60, 226, 200, 26, 12, c(cloth[1]))
    )


def cat(c, colours):
    return (
        polygon([(96, 110), (104, 40), (150, 84)], c(colours[1]), f'stroke="{c(colours[1])}" stroke-width="12"')
        + polygon([(224, 110), (216, 40), (170, 84)], c(colours[1]), f'stroke="{c(colours[1])}" stroke-width="12"')
        + stroke("M230,250 Q290,230 270,170", c(colours[1]), 20)
        + ellipse(160, 230, 76, 58, c(colours[0]))
        + circle(160, 130, 68, c(colours[0]))
        + ellipse(134, 126, 9, 13, c("#3b3f5c"))
        + ellipse(186, 126, 9, 13, c("#3b3f5c"))
        + polygon([(152, 150), (168, 150), (160, 160)], c("#ff8fb1"))
        + ellipse(130, 100, 18, 10, c(colours[2]), 'opacity="0.7"')
    )


def xmas_tree(c):
    greens = ("#2fbf71", "#1f9457", "#7fe0a8")
    tree = (
        rect(140, 250, 40, 34, 8, c("#a0622d"))
        + polygon([(160, 40), (214, 120), (106, 120)], c(greens[0]), f'stroke="{c(greens[0])}" stroke-width="16"')
        + polygon([(160, 86), (236, 190), (84, 190)], c(greens[0]), f'stroke="{c(greens[0])}" stroke-width="16"')
        + polygon([(160, 140), (256, 256), (64, 256)], c(greens[0]), f'stroke="{c(greens[0])}" stroke-width="16"')
        + path("M96,236 Q160,256 226,220", "none", f'stroke="{c("#ffcf3a")}" stroke-width="8" stroke-linecap="round"')
        + path("M112,172 Q160,188 206,160", "none", f'stroke="{c("#ffcf3a")}" stroke-width="8" stroke-linecap="round"')
    )
    baubles = "".join(
        circle(x, y, 11, c(colour))
        for x, y, colour in ((124, 214, "#ff5a4f"), (196, 236, "#36b5f5"), (176, 168, "#ff5a4f"), (138, 120, "#9b6bff"))
    )
    return tree + baubles + star(160, 40, 26, c("#ffcf3a"))


def _crystal(c, drawing):
    # Crystal versions share the normal drawing, in ice colours, with glints.
    glints = sparkle(250, 70, 16, c("#ffffff")) + sparkle(74, 230, 12, c("#ffffff"))
    return drawing + glints


def drawings():
    blue, green = ("#36b5f5", "#1f86c9", "#8fdcff"), ("#4cd964", "#2fa84a", "#8ef09e")
    steel = ("#b9c6d8", "#8796ad", "#eef3fa")
    purple = ("#9b6bff", "#7046d6", "#c9b0ff")
    brown = ("#c68b59", "#94603a", "#efc9a4")
    wood = ("#e59a5c", "#b86c34", "#f8c9a0")
    return {
        "KitchenWare": lambda c: teapot(c, blue, "#8fdcff", "#ffffff"),
        "Conqueror": lambda c: helmet(c, steel, "#ff5a4f"),
        "Garden": lambda c: flower_pot(c, ("#ff5c8a", "#ff9f2e", "#ff5c8a"), ("#d9743a", "#b85a26")),
        "Toys": lambda c: bear(c, brown, "#ff5c8a"),
        "PaintedKitchen": lambda c: vase(c, ("#ffc75a", "#e39b2a", "#fff0c8"), ("#36b5f5", "#ff5c8a")),
        "GoldenConqueror": lambda c: helmet(c, GOLDS, "#9b6bff"),
        "ColorfulGarden": lambda c: flower_pot(c, ("#9b6bff", "#36b5f5", "#ffcf3a"), ("#2fd3c3", "#1ba596")),
        "Chess": lambda c: pawn(c, ("#4f5670", "#363c52", "#8a93b0")),
        "MusicalInstrument": lambda c: guitar(c, wood, "#ffcf3a"),
        "GoldenChess": lambda c: king(c, GOLDS),
        "HouseWare": lambda c: lamp(c, ("#ffcf3a", "#e0a514", "#fff0a6"), purple),
        "Room": lambda c: armchair(c, green, "#94603a"),
        "CrystalPets": lambda c: _crystal(c, cat(c, CRYSTAL)),
        "CrystalChess": lambda c: _crystal(c, king(c, CRYSTAL)),
        "CrystalGarden": lambda c: _crystal(c, flower_pot(c, ("#c9f4ff", "#9be7ff", "#c9f4ff"), CRYSTAL[:2])),
        "CrystalConqueror": lambda c: _crystal(c, helmet(c, CRYSTAL, "#c9f4ff")),
        "CrystalKitchen": lambda c: _crystal(c, teapot(c, CRYSTAL, "#e6fbff", "#ffffff")),
        "CrystalToys": lambda c: _crystal(c, bear(c, CRYSTAL, "#c9f4ff")),
        "Christmas": xmas_tree,
    }


def sprites():
    out = {}
    for name, draw in drawings().items():
        out[f"Collection{name}"] = document(SIZE, SIZE, group(draw(lambda colour: colour), shadow=True))
        out[f"Collection{name}Plain"] = document(SIZE, SIZE, group(draw(plain), shadow=True))
    return out
