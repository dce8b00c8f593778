#include "vcl/web/styles.h"

#include <cstdio>

#include "vcl/font_stand_ins.h"

namespace vcl::web {

namespace {

std::string Quoted(const char* family) {
  return std::string("'") + family + "'";
}

// The Gothic stand-in carries every character the windows use, so every other family falls
// back to it, and so does a face with no stand-in.
std::string FamilyFor(const std::string& face) {
  const std::string gothic = Quoted(StandInFor(kMsPGothic)->cutFamily);
  const StandInFont* standIn = StandInFor(face);
  if (standIn == nullptr || Quoted(standIn->cutFamily) == gothic) return gothic;
  return Quoted(standIn->cutFamily) + ", " + gothic;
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
