"""The tool count and the shop's share of it, as content/Tools.hpp states them
for the game and the level generator."""

import pathlib
import re

_HEADER = pathlib.Path(__file__).resolve().parents[2] / "content" / "Tools.hpp"


def _constant(name):
    match = re.search(rf"\b{name}\s*=\s*(\d+)\s*;", _HEADER.read_text())
    if match is None:
        raise SystemExit(f"{_HEADER}: no {name} = <number>;")
    return int(match.group(1))


TOOL_COUNT = _constant("kToolCount")
SHOP_TOOL_COUNT = _constant("kShopToolCount")
