"""Pictures of the spray tools (content/Tools.hpp counts them) for the shop tiles, the chest's prize cards
and the gift card: three kinds of sprayer in the game's colour pairs; the
box tools (after the shop's) add a finish of their own (dots, stripes, gold, ice)."""

from counts import SHOP_TOOL_COUNT, TOOL_COUNT
from svg import GOLD, PALETTE, WHITE, circle, document, ellipse, group, path, rect, sparkle, star, stroke

SIZE = 160

# (body, accent) per tool id; the first nine are the starting and shop tools.
COLOURS = [
    ("blue", "yellow"), ("green", "orange"), ("pink", "teal"), ("purple", "yellow"), ("orange", "blue"),
    ("red", "yellow"), ("teal", "pink"), ("yellow", "purple"), ("slate", "green"),
]
FINISHES = ["dots", "stripes", "gold", "ice", "stars", "dots", "stripes", "gold", "stars"]
ICE = ("#9be7ff", "#4cb8e8", "#e6fbff")


def _tones(name):
    if name == "gold":
        return GOLD
    if name == "ice":
        return ICE
    return PALETTE[name]


def water_gun(body, accent):
    base, lip, light = body
    return (
        rect(36, 84, 30, 58, 13, lip, 'transform="rotate(14 51 113)"')
        + rect(22, 56, 108, 40, 20, base)
        + rect(126, 64, 24, 22, 8, accent[1])
        + circle(70, 44, 24, accent[0])
        + ellipse(64, 36, 10, 6, WHITE, 'opacity="0.55"')
        + stroke("M72,96 Q76,112 90,108", lip, 7)
        + rect(34, 62, 70, 10, 5, light, 'opacity="0.7"')
    )


def spray_bottle(body, accent):
    base, lip, light = body
    return (
        rect(46, 72, 64, 80, 22, base)
        + rect(58, 58, 40, 20, 6, lip)
        + path("M52,58 L52,36 Q52,22 70,22 L126,22 L132,36 L98,40 L98,58Z", accent[0])
        + rect(126, 24, 16, 12, 4, accent[1])
        + path("M82,40 L72,70 L80,72 L92,44Z", accent[1])
        + rect(56, 86, 12, 52, 6, light, 'opacity="0.6"')
    )


def pressure_lance(body, accent):
    base, lip, light = body
    return (
        stroke("M40,138 Q20,150 14,120", "#4f5670", 7)
        + rect(32, 80, 30, 60, 13, lip, 'transform="rotate(10 47 110)"')
        + rect(26, 62, 64, 34, 16, base)
        + rect(86, 70, 54, 14, 7, accent[0])
        + rect(136, 66, 16, 22, 6, accent[1])
        + stroke("M60,96 Q64,110 78,106", lip, 6)
        + rect(34, 68, 40, 8, 4, light, 'opacity="0.7"')
    )


def finish(kind, box):
    """The box tools' decoration, laid inside the sprayer's main body."""
    x, y, w, h = box
    if kind == "dots":
        spots = ((0.2, 0.65), (0.55, 0.35), (0.8, 0.7))
        return "".join(circle(x + w * u, y + h * v, 4, WHITE, 'opacity="0.8"') for u, v in spots)
    if kind == "stripes":
        return "".join(rect(x + w * u - 3.5, y + 4, 7, h - 8, 3, WHITE, 'opacity="0.45"') for u in (0.3, 0.5, 0.7))
    if kind == "stars":
        return star(x + w * 0.6, y + h * 0.55, min(w, h) * 0.22, WHITE, extra='opacity="0.85"')
    # gold and ice are in the colours already; they sparkle
    return sparkle(136, 40, 12) + sparkle(30, 44, 8)


KINDS = [water_gun, spray_bottle, pressure_lance]
# The main body of each kind (x, y, width, height), where a finish goes.
BODIES = {water_gun: (22, 56, 108, 40), spray_bottle: (46, 72, 64, 80), pressure_lance: (26, 62, 64, 34)}


def picture(tool_id):
    body_name, accent_name = COLOURS[tool_id % 9]
    kind = KINDS[tool_id % 3]
    extra = ""
    if tool_id >= SHOP_TOOL_COUNT:
        # box tools 9-17 and 18-26 share colours and finishes, so the second
        # nine take the next kind of sprayer
        box = tool_id - SHOP_TOOL_COUNT
        kind = KINDS[(box + box // 9) % 3]
        look = FINISHES[box % len(FINISHES)]
        if look in ("gold", "ice"):
            body_name = look
        extra = finish(look, BODIES[kind])
    drawing = kind(_tones(body_name), _tones(accent_name)) + extra
    return document(SIZE, SIZE, group(drawing, shadow=True))


def sprites():
    return {f"Tool{tool_id:02d}": picture(tool_id) for tool_id in range(TOOL_COUNT)}
