#pragma once

// What each of the six windows must look like, written by hand from the game's design and
// never read from the game's own layout tables: a slip in either shows as a disagreement.
// Every face's look test (Qt, Win32 under Wine, the page in Chromium) checks its real
// rendering against this one statement; the web tests read it as JSON (design_json.cpp).
//
// Places are in pixels at 96 dpi: a window's outer rectangle on the screen (frame and caption
// bar included), a control's rectangle in the window's client area. Font heights are character
// heights in pixels.
#include <cstring>
#include <span>

namespace design {

struct Colour {
  const char* name;
  int red, green, blue;
  // A colour the system chooses: a face is checked against its own system's value; the values
  // given are those of Windows' default theme.
  bool system = false;
};

inline constexpr Colour kBlack{"black", 0, 0, 0};
inline constexpr Colour kRed{"red", 255, 0, 0};
inline constexpr Colour kBlue{"blue", 0, 0, 255};
inline constexpr Colour kYellow{"yellow", 255, 255, 0};
inline constexpr Colour kFuchsia{"fuchsia", 255, 0, 255};
inline constexpr Colour kGreen{"green", 0, 128, 0};
inline constexpr Colour kNavy{"navy", 0, 0, 128};
inline constexpr Colour kTeal{"teal", 0, 128, 128};
inline constexpr Colour kWindowText{"window text", 0, 0, 0, true};
// The windows' background, the system's button face.
inline constexpr Colour kButtonFace{"button face", 240, 240, 240, true};
// What a text box's text stands on, the system's window colour.
inline constexpr Colour kWindowColour{"window", 255, 255, 255, true};

// The designed faces.
inline constexpr const char* kGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kPopP = "HGP創英角ﾎﾟｯﾌﾟ体";
inline constexpr const char* kPop = "HG創英角ﾎﾟｯﾌﾟ体";
inline constexpr const char* kRound = "HG丸ｺﾞｼｯｸM-PRO";
inline constexpr const char* kDfPop = "ＤＦPOP体";

struct Font {
  const char* face;
  int height;
  bool bold;
  bool italic;
};

enum class Kind { Label, Button, Edit, Picture };

struct Control {
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* text;  // caption or initial text; for a picture, its bitmap's file name
  Colour colour;     // text colour
  Font font;
  int tabOrder;  // -1 where the control takes no focus
  // A picture's bitmap size, which may differ from the control's.
  int bitmapWidth = 0, bitmapHeight = 0;
};

struct Window {
  const char* form;
  const char* caption;
  int left, top, width, height;
  std::span<const Control> controls;  // in creation order, which is also stacking order
  const char* focusedOnShow;
};

namespace detail {

constexpr Font Gothic(int height, bool bold = true, bool italic = false) {
  return {kGothic, height, bold, italic};
}
constexpr Control Label(const char* name, int l, int t, int w, int h, const char* text, Colour c,
                        Font f) {
  return {name, Kind::Label, l, t, w, h, text, c, f, -1};
}
constexpr Control Button(const char* name, int l, int t, int w, int h, const char* text, Colour c,
                         Font f, int tab) {
  return {name, Kind::Button, l, t, w, h, text, c, f, tab};
}
constexpr Control Edit(const char* name, int l, int t, int w, int h, const char* text, Font f,
                       int tab) {
  return {name, Kind::Edit, l, t, w, h, text, kWindowText, f, tab};
}
constexpr Control Picture(const char* name, int l, int t, int w, int h, const char* bitmap, int bw,
                          int bh) {
  return {name, Kind::Picture, l, t, w, h, bitmap, kWindowText, {}, -1, bw, bh};
}

// clang-format off
inline constexpr Control kForm1[] = {
    Label("Label1", 24, 8, 213, 29, "モコポン", kYellow, {kPopP, 29, false, false}),
    Picture("Image1", 80, 144, 57, 65, "Image1.bmp", 57, 65),
    Picture("Image2", 168, 136, 49, 73, "Image2.bmp", 50, 70),
    Picture("Image3", 256, 144, 57, 57, "Image3.bmp", 52, 50),
    Picture("Image4", 104, 224, 65, 73, "Image4.bmp", 67, 70),
    Picture("Image5", 200, 232, 57, 65, "Image5.bmp", 57, 70),
    Label("Label2", 64, 64, 81, 19, "制限時間", kFuchsia, Gothic(19)),
    Label("Label3", 184, 360, 51, 24, "得点", kRed, Gothic(24)),
    Label("Label4", 256, 16, 135, 21, "目指せ40点!!", kBlue, {kRound, 21, true, false}),
    Button("Button1", 40, 336, 113, 57, "スタート", kBlack, Gothic(21), 3),
    Edit("Edit1", 248, 352, 73, 29, "0", Gothic(21), 4),
    Edit("Edit2", 168, 56, 65, 29, "0", Gothic(21), 5),
};

inline constexpr Control kForm2[] = {
    Label("Label1", 48, 24, 220, 16, "残念でした。もっとがんばろう。", kFuchsia, Gothic(16)),
    Label("Label2", 40, 72, 115, 16, "あなたの得点は", kNavy, Gothic(16)),
    Label("Label3", 248, 72, 43, 16, "です。", kNavy, Gothic(16)),
    Button("Button2", 32, 136, 113, 57, "リトライ", kWindowText, Gothic(19), 0),
    Button("Button3", 176, 136, 113, 57, "終了", kWindowText, Gothic(19), 1),
    Edit("Edit1", 168, 64, 73, 24, "", Gothic(16), 2),
};

inline constexpr Control kForm3[] = {
    Label("Label1", 40, 8, 325, 21, "レベル（普通）クリアおめでとう！！", kYellow, Gothic(21, true, true)),
    Label("Label2", 40, 96, 330, 19, "レベル（難しい）にチャレンジしますか？", kTeal, Gothic(19)),
    Label("Label3", 72, 56, 115, 16, "あなたの得点は", kRed, Gothic(16)),
    Label("Label4", 272, 56, 43, 16, "です。", kRed, Gothic(16)),
    Button("Button1", 112, 136, 177, 49, "いいえ普通でリトライ", kBlue, Gothic(16), 0),
    Button("Button2", 16, 136, 81, 49, "はい", kWindowText, Gothic(24), 1),
    Button("Button3", 304, 136, 73, 49, "終了", kWindowText, Gothic(21), 2),
    Edit("Edit1", 200, 48, 65, 29, "0", Gothic(21), 3),
};

inline constexpr Control kForm4[] = {
    Picture("Image13", 48, 112, 73, 57, "Image13.bmp", 69, 51),
    Picture("Image6", 144, 136, 49, 33, "Image6.bmp", 42, 25),
    Picture("Image8", 272, 136, 57, 33, "Image8.bmp", 54, 29),
    Picture("Image11", 336, 96, 97, 81, "Image11.bmp", 89, 75),
    Picture("Image12", 56, 184, 97, 57, "Image12.bmp", 95, 68),
    Picture("Image9", 176, 200, 73, 49, "Image9.bmp", 67, 39),
    Picture("Image10", 264, 200, 57, 57, "Image10.bmp", 50, 47),
    Picture("Image14", 352, 200, 73, 57, "Image14.bmp", 69, 51),
    Label("Label1", 32, 16, 153, 27, "ピチャポン", kGreen, {kPop, 27, true, false}),
    Label("Label2", 144, 64, 68, 16, "制限時間", kFuchsia, Gothic(16)),
    Picture("Image7", 208, 120, 41, 57, "Image7.bmp", 38, 53),
    Label("Label3", 256, 296, 50, 24, "得点", kRed, Gothic(24)),
    Label("Label4", 232, 16, 180, 19, "クリアできるかな？", kBlue, {kRound, 19, true, false}),
    Button("ButtonStart", 80, 288, 121, 41, "スタート", kWindowText, Gothic(21), 1),
    Edit("Edit10", 312, 288, 65, 32, "", Gothic(24), 3),
    Edit("Edit1", 224, 56, 73, 29, "0", Gothic(21), 5),
};

inline constexpr Control kForm5[] = {
    Label("Label1", 24, 16, 280, 21, "残念でした。もっと連打しよう。", kFuchsia, Gothic(21)),
    Label("Label2", 40, 64, 115, 16, "あなたの得点は", kNavy, Gothic(16)),
    Label("Label3", 232, 64, 43, 16, "です。", kNavy, Gothic(16)),
    Button("Button1", 48, 112, 97, 49, "リトライ", kBlack, Gothic(19), 0),
    Button("Button2", 176, 112, 97, 49, "終了", kWindowText, Gothic(21), 1),
    Edit("Edit11", 160, 56, 65, 29, "0", Gothic(21), 2),
};

inline constexpr Control kForm6[] = {
    Label("Label1", 56, 8, 253, 35, "Congratulations!", kYellow, Gothic(35)),
    Label("Label2", 56, 144, 252, 21, "Thank You for Playing", kFuchsia, {kDfPop, 21, true, false}),
    Label("Label3", 40, 48, 285, 19, "クリアおめでとう。貴方はすごい！", kBlue, Gothic(19)),
    Label("Label4", 64, 96, 102, 16, "貴方の得点は", kRed, Gothic(16)),
    Label("Label5", 256, 96, 43, 16, "です。", kRed, Gothic(16)),
    Button("Button1", 128, 184, 105, 33, "終了", kWindowText, Gothic(21), 0),
    Edit("Edit1", 176, 88, 73, 29, "0", Gothic(21), 1),
};
// clang-format on

}  // namespace detail

// clang-format off
inline constexpr Window kWindows[] = {
    {"Form1", "モコポン", 317, 140, 405, 496, detail::kForm1, "Button1"},
    {"Form2", "モコポン", 398, 231, 329, 247, detail::kForm2, "Button2"},
    {"Form3", "モコポン", 290, 213, 400, 246, detail::kForm3, "Button1"},
    {"Form4", "ピチャポン", 285, 168, 489, 425, detail::kForm4, "ButtonStart"},
    {"Form5", "ピチャポン", 291, 218, 331, 209, detail::kForm5, "Button1"},
    {"Form6", "ピチャポン（クリア）", 335, 204, 386, 270, detail::kForm6, "Button1"},
};
// clang-format on

// The error box a failed conversion opens: the program's title as caption, the error icon, the
// message with a full stop, and one OK button.
struct ErrorBox {
  const char* caption;
  const char* messageFormat;  // %s: the text the box held, shown literally
  const char* button;
};
inline constexpr ErrorBox kErrorBox{"モコポン", "'%s' は整数ではありません.", "OK"};

// How near every face must draw the design: one set for all of them, which each face's look
// test holds it to. Places are in pixels at 100 %, scaled with the display.
struct Tolerances {
  // How far a text's ink may reach past its designed rectangle on any side: anti-aliasing, and
  // hinting that rounds a glyph's edge to the next pixel.
  int inkReach;
  // How far a text's colour may be from the designed one, in any of red, green and blue.
  int colour;
  // A pixel differs from its window's reference picture when one of red, green and blue moves
  // further than this; and the share of a window's pixels that may differ, where glyph edges
  // fall differently from one renderer to the next, never a whole word.
  int referenceChannel;
  double referenceShare;
};
inline constexpr Tolerances kTolerances{1, 0, 32, 0.002};

// Which font stands in for a designed face that a machine does not have, per face. A face
// that cannot show a designed face says so here, once, with the reason.
struct StandIn {
  const char* designed;
  const char* qt;     // the family Qt must resolve on Debian
  const char* win32;  // the family GDI must select where the designed face is not installed
  const char* web;    // the family the page must render with
  // How much lower than the designed face's its ink may reach, beyond kTolerances.inkReach: a
  // share of the character height.
  double inkLower;
};
// clang-format off
inline constexpr StandIn kStandIns[] = {
    // The designed faces ship with Windows or an office suite only, and may not be copied:
    // every face carries free fonts drawn in the same manner instead. The Gothic keeps the
    // designed face's metrics, but its descenders reach a little lower ("Congratulations!").
    // The pop stand-in's line is taller than its glyphs: Qt and GDI draw a text from the line's
    // top, a third of the character height above the glyphs' (the page centres the line).
    {kGothic, "IPAPGothic", "Mokopon PGothic", "Mokopon PGothic", 0.06},
    {kPopP, "RocknRoll One", "RocknRoll One", "RocknRoll One", 0.34},
    {kPop, "RocknRoll One", "RocknRoll One", "RocknRoll One", 0.34},
    {kDfPop, "RocknRoll One", "RocknRoll One", "RocknRoll One", 0.34},
    {kRound, "MotoyaLMaru", "MotoyaLMaru", "MotoyaLMaru", 0},
};
// clang-format on

// The stand-in for a designed face, or none for a face every machine has.
inline const StandIn* StandInFor(const char* face) {
  for (const StandIn& standIn : kStandIns) {
    if (std::strcmp(standIn.designed, face) == 0) return &standIn;
  }
  return nullptr;
}

}  // namespace design
