#include "vcl/web/styles.h"

#include <cstdio>
#include <map>

namespace vcl::web {

namespace {

// The Gothic face is IPAPGothic, renamed as its licence asks of a cut-down copy. It carries
// every character the windows use, so every other family falls back to it.
const char* const kGothic = "'Mokopon PGothic'";

std::string FamilyFor(const std::string& face) {
  static const std::map<std::string, std::string> kFamilies = {
      {kMsPGothic, kGothic},  // metric-compatible with the designed face
      {kHgpSoeiKakuPop, "'RocknRoll One', 'Mokopon PGothic'"},  // the pop faces
      {kHgSoeiKakuPop, "'RocknRoll One', 'Mokopon PGothic'"},
      {kDfPop, "'RocknRoll One', 'Mokopon PGothic'"},
      {kHgMaruGothicMPro, "'MotoyaLMaru', 'Mokopon PGothic'"},
  };
  auto it = kFamilies.find(face);
  return it == kFamilies.end() ? kGothic : it->second;
}

}  // namespace

std::string ColorCss(TColor color) {
  if (color == clBtnFace) return "var(--btn-face)";
  if (color == clWindowText) return "var(--window-text)";
  char css[8];
  std::snprintf(css, sizeof css, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return css;
}

std::string FontCss(const TFont& font) {
  std::string css;
  if (font.italic()) css += "italic ";
  if (font.bold()) css += "bold ";
  return css + std::to_string(font.height) + "px " + FamilyFor(font.face);
}

}  // namespace vcl::web
