"""Screen furniture: panels, buttons, bars, the aim circle, the tutorial hand,
the cheer banners, tiles, the prize card, the badge and the reward shine."""

import math

from svg import (
    PALETTE,
    WHITE,
    circle,
    document,
    gradient,
    group,
    path,
    polygon,
    rect,
    sparkle,
    star,
    stroke,
    text,
)


# The faces white captions sit on: deeper than the icons' shades of the same
# colours, so a white caption reads at 3:1 or better (base, lip, gloss).
CAPTION_FACES = {
    "green": ("#1b9e45", "#127a35", "#5fd27f"),
    "blue": ("#1a7fd6", "#125fa6", "#6fb8f0"),
    "orange": ("#dd6300", "#a84a00", "#ffa85c"),
    "pink": ("#d9336b", "#a82450", "#ff8db0"),
    "grey": ("#6b7a90", "#4f5c70", "#9aa7ba"),
}


def caption_pill(x, y, w, h, colour):
    base, lip, light = CAPTION_FACES[colour]
    r = h / 2
    lip_h = h * 0.1
    # A faint gloss high on the face, clear of the caption's middle.
    gloss = rect(x + r * 0.5, y + h * 0.08, w - r, h * 0.22, h * 0.11, light, 'opacity="0.45"')
    return rect(x, y + lip_h, w, h - lip_h, r, lip) + rect(x, y, w, h - lip_h, r, base) + gloss


def panel(width, height):
    # White card with a blue rim and a light inner wash: every popup sits on it.
    rim = PALETTE["blue"]
    body = (
        rect(12, 18, width - 24, height - 30, 56, rim[1])
        + rect(12, 12, width - 24, height - 30, 56, rim[0])
        + rect(28, 28, width - 56, height - 62, 44, "url(#wash)")
    )
    return document(width, height, group(body, shadow=True), gradient("wash", "#ffffff", "#e8f6ff"))


def ribbon():
    width, height = 800, 180
    base, lip, light = CAPTION_FACES["pink"]
    tails = path("M40,70 L150,70 L150,150 L40,150 L80,110Z", lip) + path(
        "M760,70 L650,70 L650,150 L760,150 L720,110Z", lip
    )
    band = rect(110, 30, 580, 110, 36, base) + rect(140, 44, 520, 30, 15, light, 'opacity="0.45"')
    return document(width, height, group(tails + band, shadow=True))


def button(colour):
    width, height = 420, 150
    return document(width, height, group(caption_pill(14, 12, width - 28, height - 32, colour), shadow=True))


def progress_back():
    width, height = 720, 64
    return document(
        width,
        height,
        rect(4, 6, width - 8, height - 12, (height - 12) / 2, "#2e3450", 'opacity="0.35"')
        + rect(10, 12, width - 20, height - 24, (height - 24) / 2, "#ffffff", 'opacity="0.55"'),
    )


def progress_fill():
    width, height = 720, 64
    base, lip, light = PALETTE["green"]
    return document(
        width,
        height,
        rect(10, 12, width - 20, height - 24, (height - 24) / 2, "url(#fill)")
        + rect(26, 16, width - 52, 10, 5, WHITE, 'opacity="0.45"'),
        gradient("fill", light, lip),
    )


def aim_circle():
    size = 160
    c = size / 2
    ring = circle(c, c, 58, "none", f'stroke="{WHITE}" stroke-width="10" opacity="0.95"')
    halo = circle(c, c, 58, "none", f'stroke="{PALETTE["blue"][1]}" stroke-width="18" opacity="0.35"')
    dot = circle(c, c, 9, WHITE) + circle(c, c, 9, "none", f'stroke="{PALETTE["blue"][1]}" stroke-width="3"')
    ticks = "".join(
        stroke(d, WHITE, 8)
        for d in (f"M{c},{c - 44} L{c},{c - 30}", f"M{c},{c + 30} L{c},{c + 44}",
                  f"M{c - 44},{c} L{c - 30},{c}", f"M{c + 30},{c} L{c + 44},{c}")
    )
    return document(size, size, halo + ring + ticks + dot)


def hand():
    width, height = 200, 240
    skin, skin_dark, cuff = "#ffd9b8", "#e9a97d", PALETTE["blue"][0]
    finger = rect(72, 20, 38, 120, 19, skin)
    palm = path(
        "M60,110 Q60,92 78,92 L150,92 Q170,92 170,114 L170,170 Q170,206 134,206 L96,206 Q60,206 56,170Z", skin
    )
    knuckles = "".join(rect(x, 96, 26, 52, 13, skin) for x in (110, 136))
    thumb = rect(34, 120, 40, 64, 20, skin, 'transform="rotate(-28 54 152)"')
    lines = stroke("M122,108 L122,128 M148,108 L148,128", skin_dark, 4, 'opacity="0.6"')
    nail = rect(80, 26, 22, 24, 10, "#fff1e6")
    sleeve = rect(70, 196, 96, 36, 14, cuff)
    # the tap ripple sits behind the fingertip
    tap = circle(91, 38, 24, "none", f'stroke="{WHITE}" stroke-width="6" opacity="0.85"') + circle(
        91, 38, 35, "none", f'stroke="{WHITE}" stroke-width="4" opacity="0.45"'
    )
    outline = f'stroke="{skin_dark}" stroke-width="5" stroke-linejoin="round"'
    body = f'<g {outline}>{palm}{finger}{knuckles}{thumb}</g>' + palm + finger + knuckles + thumb
    return document(width, height, tap + group(body + lines + nail + sleeve, shadow=True))


def cheer(word, colour, sparkles):
    width, height = 640, 240
    base, lip, light = PALETTE[colour]
    size = min(112, int(560 / (0.72 * len(word))))
    # white halo under a coloured rim: reads on the bright scene and on panels
    label = text(width / 2, 120 + size * 0.36, word, size, WHITE, WHITE, 34) + text(
        width / 2, 120 + size * 0.36, word, size, "url(#letters)", lip, 16
    )
    glints = "".join(sparkle(x, y, s) for x, y, s in sparkles)
    stars = star(38, 70, 24, PALETTE["yellow"][0]) + star(width - 38, 70, 24, PALETTE["yellow"][0])
    return document(
        width,
        height,
        group(stars + label, shadow=True) + glints,
        gradient("letters", light, base),
    )


def tile(colour):
    width, height = 280, 340
    base, lip, light = PALETTE[colour]
    body = (
        rect(10, 16, width - 20, height - 26, 40, lip)
        + rect(10, 10, width - 20, height - 26, 40, base)
        + rect(26, 26, width - 52, height - 120, 28, "url(#inner)")
        + rect(40, height - 82, width - 80, 44, 22, lip, 'opacity="0.55"')
    )
    return document(width, height, group(body, shadow=True), gradient("inner", "#ffffff", light))


def card():
    width, height = 260, 320
    base, lip, light = PALETTE["yellow"]
    body = (
        rect(10, 16, width - 20, height - 26, 36, lip)
        + rect(10, 10, width - 20, height - 26, 36, base)
        + rect(26, 26, width - 52, height - 58, 26, "url(#cardwash)")
    )
    rays = "".join(
        path(f"M130,150 L{130 + dx},{40} L{130 + dx + 24},{40}Z", WHITE, 'opacity="0.35"')
        for dx in (-90, -30, 30)
    )
    return document(width, height, group(body + rays, shadow=True), gradient("cardwash", "#fffbe6", light))


def badge():
    size = 64
    return document(
        size,
        size,
        group(circle(32, 32, 24, PALETTE["red"][0]) + circle(32, 32, 24, "none", f'stroke="{WHITE}" stroke-width="5"')
              + text(32, 43, "!", 30, WHITE), shadow=True),
    )


def dot():
    # A page marker: plain white, so the screen tints it (the current page and the others).
    size = 64
    return document(size, size, group(circle(32, 32, 23, WHITE), shadow=True))


def frame():
    # A marker behind a tile (equipped, rolling): plain white, so the screen tints it.
    size = 128
    return document(size, size, rect(0, 0, size, size, 30, WHITE))


def shine():
    # Sun rays behind a reward being revealed; they fade out towards the rim.
    size, c, rays = 512, 256, 14
    wedges = ""
    for i in range(rays):
        a0 = math.radians(i * 360.0 / rays)
        a1 = math.radians(i * 360.0 / rays + 360.0 / rays / 2)
        wedges += polygon(
            [(c, c), (c + 250 * math.cos(a0), c + 250 * math.sin(a0)), (c + 250 * math.cos(a1), c + 250 * math.sin(a1))],
            "url(#ray)",
        )
    glow = circle(c, c, 120, "url(#glow)")
    defs = (
        '<radialGradient id="ray" cx="256" cy="256" r="250" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#fff6c2" stop-opacity="0.95"/>'
        '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient>\n'
        '<radialGradient id="glow"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient>\n'
    )
    return document(size, size, wedges + glow, defs)


def sprites():
    out = {
        "Panel": panel(960, 1280),
        "PanelSmall": panel(960, 720),
        "Ribbon": ribbon(),
        "ProgressBack": progress_back(),
        "ProgressFill": progress_fill(),
        "AimCircle": aim_circle(),
        "TutorialHand": hand(),
        "CheerCool": cheer("COOL!", "blue", [(120, 60, 16), (540, 196, 12)]),
        "CheerGreat": cheer("GREAT!", "green", [(90, 190, 14), (560, 52, 18)]),
        "CheerPerfect": cheer("PERFECT!", "pink", [(70, 50, 18), (590, 200, 16), (320, 24, 12)]),
        "TileDaily": tile("blue"),
        "TileHoliday": tile("red"),
        "TileInventory": tile("purple"),
        "Card": card(),
        "Badge": badge(),
        "Dot": dot(),
        "Frame": frame(),
        "Shine": shine(),
    }
    for colour in ("green", "blue", "orange", "pink", "grey"):
        out[f"Button{colour.capitalize()}"] = button(colour)
    return out
