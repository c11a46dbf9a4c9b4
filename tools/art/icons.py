"""Icon sprites: white glyphs on round buttons, and the stand-alone objects
(key, coin, gift, chest) the player collects."""

import math

from svg import (
    GOLD,
    PALETTE,
    WHITE,
    circle,
    disc,
    document,
    ellipse,
    group,
    path,
    polygon,
    rect,
    sparkle,
    star,
    stroke,
)

SIZE = 144
C = SIZE / 2
R = 60


def _button(colour, glyph):
    return document(SIZE, SIZE, group(disc(C, C - 2, R, colour) + group(glyph, shadow=False), shadow=True))


def _glyph_shadow(glyph):
    # A faint darker copy under the white glyph gives it depth on any colour.
    return f'<g transform="translate(0,3)" opacity="0.18" fill="#000" stroke="#000">{glyph}</g>' + glyph


def _slash(colour=PALETTE["red"][0]):
    return stroke(f"M{C - 38},{C - 40} L{C + 38},{C + 36}", WHITE, 20) + stroke(
        f"M{C - 38},{C - 40} L{C + 38},{C + 36}", colour, 10
    )


def gear():
    teeth, outer, inner = 8, 40, 31
    points = []
    for i in range(teeth * 4):
        angle = math.radians(i * 360.0 / (teeth * 4) + 11.25)
        radius = outer if (i // 2) % 2 == 0 else inner
        points.append((C + radius * math.cos(angle), C - 2 + radius * math.sin(angle)))
    body = polygon(points, WHITE, f'stroke="{WHITE}" stroke-width="6"')
    return body + circle(C, C - 2, 13, PALETTE["slate"][0])


def cart():
    handle = stroke(f"M{C - 40},{C - 28} L{C - 32},{C - 28} L{C - 20},{C + 14} L{C + 30},{C + 14}", WHITE, 9)
    basket = path(
        f"M{C - 28},{C - 20} L{C + 40},{C - 20} L{C + 32},{C + 6} L{C - 21},{C + 6}Z",
        WHITE,
        f'stroke="{WHITE}" stroke-width="8" stroke-linejoin="round"',
    )
    slots = stroke(f"M{C - 8},{C - 14} L{C - 6},{C} M{C + 12},{C - 14} L{C + 11},{C}", PALETTE["orange"][0], 5)
    wheels = circle(C - 14, C + 30, 8, WHITE) + circle(C + 24, C + 30, 8, WHITE)
    return handle + basket + slots + wheels


def grid():
    cells = ""
    for dx in (-1, 1):
        for dy in (-1, 1):
            cells += rect(C + dx * 20 - 17, C - 2 + dy * 20 - 17, 34, 34, 9, WHITE)
    return cells + star(C + 20, C + 18, 10, PALETTE["purple"][0])


def calendar():
    body = rect(C - 36, C - 30, 72, 68, 14, WHITE)
    top = rect(C - 36, C - 30, 72, 20, 10, PALETTE["blue"][2])
    rings = rect(C - 22, C - 42, 10, 22, 5, WHITE) + rect(C + 12, C - 42, 10, 22, 5, WHITE)
    return body + top + rings + star(C, C + 12, 17, PALETTE["yellow"][0])


def tree():
    green = PALETTE["green"][0]
    layers = (
        polygon([(C, C - 46), (C + 24, C - 14), (C - 24, C - 14)], WHITE, f'stroke="{WHITE}" stroke-width="8"')
        + polygon([(C, C - 28), (C + 34, C + 14), (C - 34, C + 14)], WHITE, f'stroke="{WHITE}" stroke-width="8"')
        + polygon([(C, C - 8), (C + 42, C + 34), (C - 42, C + 34)], WHITE, f'stroke="{WHITE}" stroke-width="8"')
    )
    trunk = rect(C - 8, C + 34, 16, 14, 4, WHITE)
    baubles = circle(C - 14, C + 22, 5, PALETTE["red"][0]) + circle(C + 12, C + 4, 5, green)
    return layers + trunk + baubles + star(C, C - 46, 12, PALETTE["yellow"][0])


def cross():
    return stroke(f"M{C - 24},{C - 26} L{C + 24},{C + 22} M{C + 24},{C - 26} L{C - 24},{C + 22}", WHITE, 16)


def pause():
    return rect(C - 24, C - 30, 16, 56, 7, WHITE) + rect(C + 8, C - 30, 16, 56, 7, WHITE)


def speaker():
    return path(
        f"M{C - 38},{C - 14} L{C - 22},{C - 14} L{C - 2},{C - 32} L{C - 2},{C + 28} L{C - 22},{C + 10} "
        f"L{C - 38},{C + 10}Z",
        WHITE,
        f'stroke="{WHITE}" stroke-width="8" stroke-linejoin="round"',
    )


def waves():
    return stroke(f"M{C + 12},{C - 14} Q{C + 22},{C - 2} {C + 12},{C + 10}", WHITE, 8) + stroke(
        f"M{C + 24},{C - 28} Q{C + 44},{C - 2} {C + 24},{C + 24}", WHITE, 8
    )


def note():
    heads = ellipse(C - 20, C + 22, 14, 11, WHITE) + ellipse(C + 22, C + 14, 14, 11, WHITE)
    stems = rect(C - 10, C - 30, 9, 54, 4, WHITE) + rect(C + 32, C - 38, 9, 54, 4, WHITE)
    beam = polygon([(C - 10, C - 30), (C + 41, C - 40), (C + 41, C - 26), (C - 10, C - 16)], WHITE)
    return heads + stems + beam


def phone():
    body = rect(C - 20, C - 36, 40, 68, 10, WHITE)
    screen = rect(C - 13, C - 27, 26, 44, 4, PALETTE["teal"][1])
    return body + screen + circle(C, C + 24, 3.5, PALETTE["teal"][1])


def buzz():
    return stroke(
        f"M{C - 32},{C - 18} L{C - 38},{C - 8} L{C - 32},{C + 2} L{C - 38},{C + 12} "
        f"M{C + 32},{C - 18} L{C + 38},{C - 8} L{C + 32},{C + 2} L{C + 38},{C + 12}",
        WHITE,
        6,
    )


def triangle():
    return polygon(
        [(C - 16, C - 30), (C + 30, C - 2), (C - 16, C + 26)], WHITE, f'stroke="{WHITE}" stroke-width="12"'
    )


def camera():
    body = rect(C - 40, C - 24, 56, 44, 12, WHITE)
    lens = polygon([(C + 18, C - 6), (C + 40, C - 20), (C + 40, C + 16), (C + 18, C + 2)], WHITE,
                   f'stroke="{WHITE}" stroke-width="6"')
    play = polygon([(C - 20, C - 12), (C + 0, C - 2), (C - 20, C + 8)], PALETTE["pink"][0],
                   f'stroke="{PALETTE["pink"][0]}" stroke-width="4"')
    return body + lens + play


def padlock():
    shackle = stroke(f"M{C - 20},{C - 6} L{C - 20},{C - 20} C{C - 20},{C - 48} {C + 20},{C - 48} {C + 20},{C - 20} "
                     f"L{C + 20},{C - 6}", WHITE, 11)
    body = rect(C - 34, C - 10, 68, 52, 14, WHITE)
    hole = circle(C, C + 10, 7, PALETTE["slate"][1]) + rect(C - 3.5, C + 10, 7, 16, 3, PALETTE["slate"][1])
    return shackle + body + hole


def key_shape(fill):
    """A chunky key, bow at the top left, bit at the bottom right."""
    ring = circle(C - 22, C - 22, 19, "none", f'stroke="{fill}" stroke-width="15"')
    shaft = path(f"M{C - 6},{C - 14} L{C + 44},{C + 36} L{C + 34},{C + 46} L{C - 16},{C - 4}Z", fill,
                 f'stroke="{fill}" stroke-width="6" stroke-linejoin="round"')
    bits = path(f"M{C + 18},{C + 18} L{C + 8},{C + 28} L{C + 18},{C + 38} L{C + 28},{C + 28}Z", fill,
                f'stroke="{fill}" stroke-width="6" stroke-linejoin="round"')
    bits += path(f"M{C + 32},{C + 32} L{C + 24},{C + 40} L{C + 30},{C + 46} L{C + 38},{C + 38}Z", fill,
                 f'stroke="{fill}" stroke-width="6" stroke-linejoin="round"')
    return ring + shaft + bits


def key():
    base, lip, light = GOLD
    body = f'<g transform="translate(0,4)">{key_shape(lip)}</g>' + key_shape(base)
    gloss = ellipse(C - 30, C - 34, 10, 5, light, 'opacity="0.8" transform="rotate(-35 42 38)"')
    return document(SIZE, SIZE, group(body + gloss + sparkle(C + 40, C - 36, 10), shadow=True))


def key_slot():
    dark = "#4a5270"
    return document(SIZE, SIZE, f'<g opacity="0.55">{key_shape(dark)}</g>')


def coin_body(cx, cy, r):
    base, lip, light = GOLD
    return (
        circle(cx, cy + r * 0.1, r, lip)
        + circle(cx, cy, r, base)
        + circle(cx, cy, r * 0.74, "none", f'stroke="{lip}" stroke-width="{r * 0.09:.1f}" opacity="0.7"')
        + star(cx, cy, r * 0.42, light, extra='opacity="0.95"')
        + ellipse(cx - r * 0.34, cy - r * 0.46, r * 0.28, r * 0.14, WHITE, 'opacity="0.55"')
    )


def money():
    return document(SIZE, SIZE, group(coin_body(C, C - 4, 52) + sparkle(C + 44, C - 44, 11), shadow=True))


def coin():
    return document(96, 96, group(coin_body(48, 45, 36), shadow=True))


def gift_shape(cx, cy, w, h, colour, ribbon):
    base, lip, light = PALETTE[colour]
    rb = PALETTE[ribbon]
    box = rect(cx - w / 2, cy - h * 0.25, w, h * 0.75, 12, base) + rect(
        cx - w / 2, cy + h * 0.35, w, h * 0.15, 10, lip
    )
    lid = rect(cx - w * 0.56, cy - h * 0.42, w * 1.12, h * 0.22, 10, light) + rect(
        cx - w * 0.56, cy - h * 0.28, w * 1.12, h * 0.08, 6, base
    )
    band = rect(cx - w * 0.1, cy - h * 0.42, w * 0.2, h * 0.92, 4, rb[0])
    bow = (
        ellipse(cx - w * 0.2, cy - h * 0.5, w * 0.2, h * 0.12, rb[0], f'transform="rotate(-20 {cx - w * 0.2} {cy - h * 0.5})"')
        + ellipse(cx + w * 0.2, cy - h * 0.5, w * 0.2, h * 0.12, rb[0], f'transform="rotate(20 {cx + w * 0.2} {cy - h * 0.5})"')
        + circle(cx, cy - h * 0.46, w * 0.09, rb[1])
    )
    return box + lid + band + bow


def gift():
    return document(SIZE, SIZE, group(gift_shape(C, C + 8, 88, 96, "pink", "yellow"), shadow=True))


def chest_shape(cx, cy, w, h):
    wood, wood_dark, wood_light = "#c9773a", "#95501f", "#e59a5c"
    base, lip, _ = GOLD
    body = rect(cx - w / 2, cy - h * 0.1, w, h * 0.6, 12, wood) + rect(cx - w / 2, cy + h * 0.36, w, h * 0.14, 10, wood_dark)
    dome = (
        f"M{cx - w / 2},{cy - h * 0.08} L{cx - w / 2},{cy - h * 0.22} Q{cx - w / 2},{cy - h * 0.5} {cx},{cy - h * 0.5} "
        f"Q{cx + w / 2},{cy - h * 0.5} {cx + w / 2},{cy - h * 0.22} L{cx + w / 2},{cy - h * 0.08}Z"
    )
    lid = path(dome, wood_light)
    outline = f"{dome} M{cx - w / 2},{cy - h * 0.1} h{w} v{h * 0.6} h{-w}Z"
    strips = rect(cx - w * 0.36, cy - h * 0.5, w * 0.12, h, 0, base) + rect(cx + w * 0.24, cy - h * 0.5, w * 0.12, h, 0, base)
    # the bands follow the chest's outline instead of poking out of the dome
    bands = f'<clipPath id="chest"><path d="{outline}"/></clipPath><g clip-path="url(#chest)">{strips}</g>'

    rim = rect(cx - w / 2 - 2, cy - h * 0.14, w + 4, h * 0.1, 5, base)
    lock = rect(cx - w * 0.1, cy - h * 0.16, w * 0.2, h * 0.26, 6, base) + circle(cx, cy - h * 0.04, w * 0.035, lip)
    return body + lid + bands + rim + lock


def chest():
    return document(SIZE, SIZE, group(chest_shape(C, C + 8, 100, 92), shadow=True))


def star_sprite():
    base, lip, light = GOLD
    body = star(C, C + 4, 54, lip) + star(C, C, 54, base) + star(C - 4, C - 6, 26, light, extra='opacity="0.6"')
    return document(SIZE, SIZE, group(body, shadow=True))


def diamond():
    # a cut gem: crown facets light, pavilion facets darker
    top, left, right, bottom = C - 46, C - 56, C + 56, C + 54
    girdle = C - 14
    light, mid, deep = "#a8ecff", "#4cc4f5", "#1f8fd6"
    facets = (
        polygon([(C - 30, top), (C + 30, top), (right, girdle), (left, girdle)], mid)
        + polygon([(C - 30, top), (C, top), (C - 14, girdle)], light)
        + polygon([(C, top), (C + 30, top), (C + 14, girdle)], light, 'opacity="0.7"')
        + polygon([(left, girdle), (right, girdle), (C, bottom)], deep)
        + polygon([(C - 14, girdle), (C + 14, girdle), (C, bottom)], mid)
    )
    return document(SIZE, SIZE, group(facets + sparkle(C + 36, C - 40, 12), shadow=True))


def spinner():
    # twelve dots, fading round the ring: rotated in steps while an ad loads
    dots = ""
    for i in range(12):
        angle = math.radians(i * 30 - 90)
        x, y = C + 46 * math.cos(angle), C + 46 * math.sin(angle)
        dots += circle(x, y, 6 + i * 0.5, WHITE, f'opacity="{0.25 + 0.75 * i / 11:.2f}"')
    return document(SIZE, SIZE, group(dots, shadow=True))


def _on_off(colour, glyph, extra):
    return {
        "On": _button(colour, _glyph_shadow(glyph + extra)),
        "Off": _button("grey", _glyph_shadow(glyph) + _slash()),
    }


def sprites():
    out = {
        "IconSettings": _button("slate", _glyph_shadow(gear())),
        "IconShop": _button("orange", _glyph_shadow(cart())),
        "IconInventory": _button("purple", _glyph_shadow(grid())),
        "IconDaily": _button("blue", _glyph_shadow(calendar())),
        "IconHoliday": _button("red", _glyph_shadow(tree())),
        "IconClose": _button("red", _glyph_shadow(cross())),
        "IconPause": _button("blue", _glyph_shadow(pause())),
        "IconPlay": _button("green", _glyph_shadow(triangle())),
        "IconVideo": _button("pink", _glyph_shadow(camera())),
        "IconLock": _button("slate", _glyph_shadow(padlock())),
        "IconKey": key(),
        "IconKeySlot": key_slot(),
        "IconMoney": money(),
        "IconGift": gift(),
        "IconChest": chest(),
        "Coin": coin(),
        "Star": star_sprite(),
        "Diamond": diamond(),
        "Spinner": spinner(),
    }
    for name, (colour, glyph, extra) in {
        "Sound": ("green", speaker(), waves()),
        "Music": ("blue", note(), ""),
        "Vibrate": ("teal", phone(), buzz()),
    }.items():
        for state, svg_text in _on_off(colour, glyph, extra).items():
            out[f"Icon{name}{state}"] = svg_text
    return out
