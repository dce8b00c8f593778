#pragma once

#include <string>
#include <string_view>

#include "vcl/graphics.h"

namespace vcl {

// The free fonts that stand in for the designed Japanese faces wherever those are not installed,
// the one statement of them: every face reads this table, and vcl/stand_in_fonts.py reads it for
// the build, which cuts each font down from its Debian file and names what it makes after it (the
// page's font rules and preloads, the program's resources on Windows, the licences shipped).
struct StandInFont {
  const char* name;       // of the cut-down copies: pop-first.woff2 on the page, POP in mokopon.exe
  const char* family;     // as Debian installs it
  const char* cutFamily;  // renamed where the licence forbids a cut-down copy the font's name
  const char* package;    // the Debian package, whose copyright file is the licence
  const char* file;       // the font as Debian installs it, which the copies are cut from
  const char* commonLicence;  // a licence the copyright file only names, or ""
};

inline constexpr StandInFont kStandInFonts[] = {
    // clang-format off
    {"gothic", "IPAPGothic",    "Mokopon PGothic", "fonts-ipafont-gothic",
     "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", ""},
    {"pop",    "RocknRoll One", "RocknRoll One",   "fonts-rocknroll",
     "/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf", ""},
    {"maru",   "MotoyaLMaru",   "MotoyaLMaru",     "fonts-motoya-l-maruberi",
     "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf", "Apache-2.0"},
    // clang-format on
};

// Which font stands in for each designed face, by its name above.
struct FontStandIn {
  const char* designed;
  const char* font;
};

inline constexpr FontStandIn kFontStandIns[] = {
    // clang-format off
    {kMsPGothic,        "gothic"},  // same metrics
    {kHgpSoeiKakuPop,   "pop"},
    {kHgSoeiKakuPop,    "pop"},
    {kDfPop,            "pop"},
    {kHgMaruGothicMPro, "maru"},
    // clang-format on
};

// The other names Windows knows a designed face by: as Japanese Windows lists it, then by its
// English name. The Windows face asks for them before any stand-in.
struct WindowsNames {
  const char* designed;
  const char* names[3];  // as many as it has
};

inline constexpr WindowsNames kWindowsNames[] = {
    // clang-format off
    {kMsPGothic,        {"MS PGothic"}},
    {kHgpSoeiKakuPop,   {"HGPSoeiKakupoptai", "HG創英角ﾎﾟｯﾌﾟ体", "HGSoeiKakupoptai"}},
    {kHgSoeiKakuPop,    {"HGSoeiKakupoptai", "HGP創英角ﾎﾟｯﾌﾟ体", "HGPSoeiKakupoptai"}},
    {kDfPop,            {"DFPOP体", "HGP創英角ﾎﾟｯﾌﾟ体", "HGPSoeiKakupoptai"}},
    {kHgMaruGothicMPro, {"HGMaruGothicMPRO"}},
    // clang-format on
};

// The stand-in for a designed face, or none for a face with no stand-in.
inline const StandInFont* StandInFor(const std::string& face) {
  for (const FontStandIn& standIn : kFontStandIns) {
    if (face != standIn.designed) continue;
    for (const StandInFont& font : kStandInFonts) {
      if (std::string_view(font.name) == standIn.font) return &font;
    }
  }
  return nullptr;
}

}  // namespace vcl
