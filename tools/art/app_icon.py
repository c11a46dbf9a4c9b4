"""The desktop icon: a water gun in the starting tool's red spraying a stream
over a washed sparkle, on a rounded tile of the game's sky blue. Drawn from
the same pieces as the sprites, so it changes with the game's look."""

from svg import PALETTE, WHITE, circle, document, ellipse, gradient, group, path, rect, sparkle, stroke

SIZE = 256
# The stream leaves the gun's nozzle (x 150, y 75 in the tool picture).
GUN = "translate(2,84) scale(1.1)"
NOZZLE = (167, 166)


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


def stream():
    x, y = NOZZLE
    # A jet that widens as it rises, white in a blue rim, breaking into drops.
    jet = (f"M{x},{y - 6} C{x + 30},{y - 36} {x + 36},{y - 72} {x + 26},{y - 104} "
           f"Q{x + 42},{y - 122} {x + 56},{y - 104} C{x + 62},{y - 70} {x + 46},{y - 30} {x + 2},{y + 6}Z")
    drops = (circle(x + 30, y - 126, 8, WHITE) + circle(x + 58, y - 126, 7, WHITE)
             + circle(x + 46, y - 142, 6, WHITE) + circle(x + 68, y - 92, 5, WHITE))
    return (path(jet, PALETTE["blue"][0], f'stroke="{PALETTE["blue"][0]}" stroke-width="10" stroke-linejoin="round"')
            + path(jet, WHITE) + drops)


def picture():
    sky = gradient("sky", PALETTE["teal"][2], PALETTE["teal"][1])
    tile = rect(8, 8, SIZE - 16, SIZE - 16, 56, "url(#sky)")
    rim = rect(8, 8, SIZE - 16, SIZE - 16, 56, "none", f'stroke="{PALETTE["teal"][1]}" stroke-width="6"')
    gun = group(water_gun(PALETTE["red"], PALETTE["yellow"]), shadow=True, transform=GUN)
    shine = sparkle(64, 60, 34) + sparkle(122, 36, 16)
    floor = path(f"M8,{SIZE - 70} Q{SIZE / 2},{SIZE - 100} {SIZE - 8},{SIZE - 70} L{SIZE - 8},{SIZE - 64} "
                 f"Q{SIZE - 8},{SIZE - 8} {SIZE - 64},{SIZE - 8} L64,{SIZE - 8} Q8,{SIZE - 8} 8,{SIZE - 64}Z",
                 WHITE, 'opacity="0.3"')
    return document(SIZE, SIZE, tile + floor + rim + shine + group(stream() + gun), sky)
