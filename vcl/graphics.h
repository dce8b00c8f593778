#pragma once

#include <cstdint>
#include <string>

namespace vcl {

// 0x00BBGGRR for plain colours; the high byte marks a colour the system chooses.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindowText = 0x80000008;

constexpr int RedOf(TColor c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// The Japanese faces the windows are designed with.
inline constexpr const char* kMsPGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kHgpSoeiKakuPop = "HGP創英角ﾎﾟｯﾌﾟ体";
inline constexpr const char* kHgSoeiKakuPop = "HG創英角ﾎﾟｯﾌﾟ体";
inline constexpr const char* kHgMaruGothicMPro = "HG丸ｺﾞｼｯｸM-PRO";
inline constexpr const char* kDfPop = "ＤＦPOP体";

enum TFontStyle : unsigned { fsRegular = 0, fsBold = 1, fsItalic = 2 };

// Height is the character height in pixels at 96 dots per inch.
struct TFont {
  std::string face = kMsPGothic;
  int height = 12;
  TColor color = clWindowText;
  unsigned style = fsRegular;

  bool bold() const { return (style & fsBold) != 0; }
  bool italic() const { return (style & fsItalic) != 0; }
};

struct TBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

}  // namespace vcl
