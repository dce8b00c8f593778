#!/usr/bin/python3
"""The stand-in fonts as the layer's table states them (font_stand_ins.h), for the steps of the
build that cut, carry and ship them. Run, it prints the fonts' names as a CMake list, from which
the build names each file it makes of them.
"""
import pathlib
import re
import typing

TABLE = pathlib.Path(__file__).resolve().parent / "font_stand_ins.h"


class Font(typing.NamedTuple):
    name: str
    family: str
    cut_family: str
    package: str
    file: str
    common_licence: str

    @property
    def renamed(self):
        """The cut-down copies' new family, or None where they keep the font's own."""
        return self.cut_family if self.cut_family != self.family else None

    @property
    def licences(self):
        """The files whose text, one after the other, is the font's licence."""
        files = [f"/usr/share/doc/{self.package}/copyright"]
        if self.common_licence:
            files.append(f"/usr/share/common-licenses/{self.common_licence}")
        return files


def _table(name):
    source = TABLE.read_text(encoding="utf-8")
    found = re.search(rf"\b{name}\[\] = \{{(.*?)\n\}};", source, re.S)
    if not found:
        raise SystemExit(f"stand_in_fonts: no table {name} in {TABLE}")
    return found[1]


_ROW = r"\{" + r",\s*".join(['"([^"]*)"'] * len(Font._fields)) + r"\}"
FONTS = [Font(*row) for row in re.findall(_ROW, _table("kStandInFonts"))]
# Each designed face's stand-in, by the name of the designed face's constant in the layer.
FONT_OF = {designed: next(f for f in FONTS if f.name == font)
           for designed, font in re.findall(r'\{(k\w+),\s*"(\w+)"\}', _table("kFontStandIns"))}

if __name__ == "__main__":
    print(";".join(font.name for font in FONTS), end="")
