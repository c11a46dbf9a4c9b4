"""The separate parts of the chest and the gift box, for the skeletal
stand-in that animates them (drop, shake, lid off)."""

from svg import GOLD, PALETTE
from svg import circle, document, ellipse, group, path, rect

WIDTH, HEIGHT = 360, 240
WOOD, WOOD_DARK, WOOD_LIGHT = "#c9773a", "#95501f", "#e59a5c"


def chest_base_body():
    base, lip, _ = GOLD
    body = rect(30, 40, 300, 170, 26, WOOD) + rect(30, 170, 300, 50, 22, WOOD_DARK)
    planks = "".join(rect(44, y, 272, 6, 3, WOOD_DARK, 'opacity="0.35"') for y in (90, 135))
    bands = rect(76, 30, 36, 190, 8, base) + rect(248, 30, 36, 190, 8, base)
    rim = rect(22, 26, 316, 30, 12, base) + rect(22, 46, 316, 10, 5, lip)
    lock = rect(154, 40, 52, 70, 14, base) + circle(180, 74, 9, lip) + rect(176, 74, 8, 20, 4, lip)
    return group(body + planks + bands + rim + lock, shadow=True)


def chest_base():
    return document(WIDTH, HEIGHT, chest_base_body())


def chest_lid_body():
    base, lip, light = GOLD
    dome = "M30,200 L30,120 Q30,30 180,30 Q330,30 330,120 L330,200Z"
    lid = path(dome, WOOD_LIGHT)
    edge = rect(22, 186, 316, 30, 12, base)
    # the metal bands follow the dome instead of poking out of it
    bands = f'<g clip-path="url(#dome)">{rect(76, 20, 36, 190, 0, base)}{rect(248, 20, 36, 190, 0, base)}</g>'
    gloss = ellipse(130, 80, 70, 18, "#ffffff", 'opacity="0.3"')
    clip = f'<clipPath id="dome"><path d="{dome}"/></clipPath>\n'
    return group(lid + bands + edge + gloss, shadow=True), clip


def chest_lid():
    body, clip = chest_lid_body()
    return document(WIDTH, HEIGHT, body, clip)


def chest_parts():
    """The chest box's skeleton parts on one sheet (a skeleton draws from one
    texture): the lid on the upper half, the base on the lower."""
    lid, clip = chest_lid_body()
    base = group(chest_base_body(), transform=f"translate(0 {HEIGHT})")
    return document(WIDTH, 2 * HEIGHT, lid + base, clip)


def gift_base():
    base, lip, light = PALETTE["pink"]
    ribbon = PALETTE["yellow"][0]
    body = rect(50, 30, 260, 180, 24, base) + rect(50, 170, 260, 46, 20, lip)
    band = rect(156, 30, 48, 186, 8, ribbon)
    dots = "".join(circle(x, y, 10, light, 'opacity="0.7"') for x, y in ((90, 80), (260, 120), (110, 150), (240, 60)))
    return document(WIDTH, HEIGHT, group(body + dots + band, shadow=True))


def gift_lid():
    base, lip, light = PALETTE["pink"]
    ribbon = PALETTE["yellow"]
    lid = rect(30, 120, 300, 80, 22, light) + rect(30, 170, 300, 30, 14, base)
    band = rect(156, 120, 48, 80, 8, ribbon[0])
    bow = (
        ellipse(128, 92, 56, 34, ribbon[0], 'transform="rotate(-18 128 92)"')
        + ellipse(232, 92, 56, 34, ribbon[0], 'transform="rotate(18 232 92)"')
        + ellipse(128, 92, 24, 13, ribbon[1], 'transform="rotate(-18 128 92)"')
        + ellipse(232, 92, 24, 13, ribbon[1], 'transform="rotate(18 232 92)"')
        + circle(180, 104, 26, ribbon[1])
    )
    return document(WIDTH, HEIGHT, group(lid + band + bow, shadow=True))


def sprites():
    return {
        "ChestBase": chest_base(),
        "ChestLid": chest_lid(),
        "ChestParts": chest_parts(),
        "GiftBase": gift_base(),
        "GiftLid": gift_lid(),
    }
