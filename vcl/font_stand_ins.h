#pragma once

#include <string>

#include "vcl/graphics.h"

namespace vcl {

// The free fonts that stand in for the designed Japanese faces wherever those are not installed:
// by their family as Debian installs them, and as the cut-down web font the page ships, which
// vcl/web/make-fonts makes from this table.
struct FontStandIn {
  const char* designed;
  const char* family;
  const char* webFamily;  // renamed where the font's licence forbids a cut-down copy its name
  const char* webFile;
};

inline constexpr FontStandIn kFontStandIns[] = {
    // clang-format off
    {kMsPGothic,        "IPAPGothic",    "Mokopon PGothic", "gothic.woff2"},  // same metrics
    {kHgpSoeiKakuPop,   "RocknRoll One", "RocknRoll One",   "pop.woff2"},
    {kHgSoeiKakuPop,    "RocknRoll One", "RocknRoll One",   "pop.woff2"},
    {kDfPop,            "RocknRoll One", "RocknRoll One",   "pop.woff2"},
    {kHgMaruGothicMPro, "MotoyaLMaru",   "MotoyaLMaru",     "maru.woff2"},
    // clang-format on
};

// The stand-in for a designed face, or none for a face with no stand-in.
inline const FontStandIn* StandInFor(const std::string& face) {
  for (const FontStandIn& standIn : kFontStandIns) {
    if (face == standIn.designed) return &standIn;
  }
  return nullptr;
}

}  // namespace vcl
