"""Small SVG building blocks shared by every Spritz sprite.

The whole look lives here: one palette, one soft shadow, one glossy
highlight, rounded joins everywhere. Sprites compose these helpers so a
change of style is a change in one place.
"""

import math

# The bright casual palette. Each colour has a base, a darker "lip" for the
# pressed-in lower edge and a lighter tone for the gloss.
PALETTE = {
    "green": ("#4cd964", "#2fa84a", "#8ef09e"),
    "blue": ("#36b5f5", "#1f86c9", "#8fdcff"),
    "orange": ("#ff9f2e", "#d9741a", "#ffd08a"),
    "pink": ("#ff5c8a", "#d23a68", "#ffa3bf"),
    "purple": ("#9b6bff", "#7046d6", "#c9b0ff"),
    "red": ("#ff5a4f", "#cf3a33", "#ffa49e"),
    "teal": ("#2fd3c3", "#1ba596", "#8cf0e6"),
    "yellow": ("#ffcf3a", "#e0a514", "#fff0a6"),
    "grey": ("#b7c2d3", "#8d99ad", "#e4e9f1"),
    "slate": ("#6f86a8", "#4f6585", "#a9bad3"),
}
INK = "#3b3f5c"  # text and dark outlines
WHITE = "#ffffff"
GOLD = ("#ffd23f", "#e39b12", "#fff3b0")
SHADOW = "#1b2a4a"


def document(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<defs>\n{shadow_filter()}{defs}</defs>\n{body}\n</svg>\n'
    )


def shadow_filter():
    # A soft drop shadow: blurred, offset down, a quarter opaque.
    return (
        '<filter id="soft" x="-20%" y="-20%" width="140%" height="150%">'
        '<feGaussianBlur in="SourceAlpha" stdDeviation="5"/>'
        '<feOffset dy="6" result="blur"/>'
        f'<feFlood flood-color="{SHADOW}" flood-opacity="0.28"/>'
        '<feComposite in2="blur" operator="in"/>'
        '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>'
        "</filter>\n"
    )


def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>\n"
    )


def group(content, shadow=False, transform=""):
    attrs = ' filter="url(#soft)"' if shadow else ""
    if transform:
        attrs += f' transform="{transform}"'
    return f"<g{attrs}>{content}</g>"


def rect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" {extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def stroke(d, colour, width, extra=""):
    return (
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
        f'stroke-linecap="round" stroke-linejoin="round" {extra}/>'
    )


def polygon(points, fill, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke-linejoin="round" {extra}/>'


def star_points(cx, cy, outer, inner, spikes=5, turn=-90.0):
    points = []
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / spikes)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star(cx, cy, outer, fill, inner_ratio=0.48, extra=""):
    return polygon(
        star_points(cx, cy, outer, outer * inner_ratio),
        fill,
        f'stroke="{fill}" stroke-width="{outer * 0.18:.1f}" {extra}',
    )


def sparkle(cx, cy, size, fill=WHITE, opacity=0.9):
    """A four-pointed glint."""
    s, t = size, size * 0.22
    d = (
        f"M{cx:.1f},{cy - s:.1f} Q{cx + t:.1f},{cy - t:.1f} {cx + s:.1f},{cy:.1f} "
        f"Q{cx + t:.1f},{cy + t:.1f} {cx:.1f},{cy + s:.1f} Q{cx - t:.1f},{cy + t:.1f} {cx - s:.1f},{cy:.1f} "
        f"Q{cx - t:.1f},{cy - t:.1f} {cx:.1f},{cy - s:.1f}Z"
    )
    return path(d, fill, f'opacity="{opacity}"')


def glossy_pill(x, y, w, h, colour, radius=None):
    """The raised body of every button: lip, face, gloss."""
    base, lip, light = PALETTE[colour]
    r = h / 2 if radius is None else radius
    lip_h = h * 0.1
    gloss = rect(x + r * 0.5, y + h * 0.1, w - r, h * 0.32, h * 0.16, light, 'opacity="0.55"')
    return (
        rect(x, y + lip_h, w, h - lip_h, r, lip)
        + rect(x, y, w, h - lip_h, r, base)
        + gloss
    )


def disc(cx, cy, r, colour):
    """The round body of every icon button."""
    base, lip, light = PALETTE[colour]
    return (
        circle(cx, cy + r * 0.07, r, lip)
        + circle(cx, cy, r * 0.98, base)
        + ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3, light, 'opacity="0.5"')
    )


def text(x, y, content, size, fill, outline=None, outline_width=0, extra=""):
    paint = ""
    if outline:
        paint = f'stroke="{outline}" stroke-width="{outline_width}" stroke-linejoin="round" paint-order="stroke"'
    return (
        f'<text x="{x:.1f}" y="{y:.1f}" font-family="Comfortaa" font-weight="bold" '
        f'font-size="{size}" text-anchor="middle" fill="{fill}" {paint} {extra}>{content}</text>'
    )
