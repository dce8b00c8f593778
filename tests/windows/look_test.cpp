// What a player sees of the six windows on Windows (under Wine in ./test), read back from the
// screen and from the fonts GDI selected, against the design written once on the test side
// (tests/support/design.h). A failure names the window, the control and what differs, and
// leaves the window's picture with the designed rectangle drawn on it in look-failures/.
// Every state checked is also kept as a picture in look-shots/, for the reference pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "hard/kaeru.h"
#include "normal/control.h"
#include "tests/support/design.h"
#include "tests/support/driven_face.h"
#include "tests/support/face_numbers.h"
#include "tests/windows/shot.h"
#include "tests/windows/win32_game.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_face.h"

using namespace vcl;
using testing_support::ClientOf;
using testing_support::ControlNumber;
using testing_support::Drawn;
using testing_support::DrivenFace;
using testing_support::Shot;
using vcl::win32::FormWindow;
using vcl::win32::Narrow;
using vcl::win32::Wide;
using vcl::win32::Win32Face;

namespace {

// Compares the painted windows of a running game with the design tables. Look starts the game on a
// Win32Face with a random source that answers 0, and ShowAlone or Play brings one window up and
// pumps messages until it has painted. CheckWindow then takes one picture of the client area,
// builds the designed surface at the same size with Expected, and hands both to a check chosen by
// the kind of control. The checks ask GDI about fonts separately, because Expected draws with the
// fonts the face itself chose. Update must follow a change to the forms, and RunFor must follow
// Update, before a picture is taken.
constexpr const design::Tolerances& kTolerances = design::kTolerances;
// Bold strokes put at least this much ink on the surface, against regular ones. The bold Wine
// makes of a face without one adds a fraction of a pixel: unsmoothed, a 16-pixel text gains
// about a third and still looks regular; smoothed, every text here gains more than 40 %.
constexpr long kBoldInkPercent = 140;
// The frame the design's outer sizes include.
constexpr DWORD kSizeableFrame = WS_OVERLAPPEDWINDOW;

// --- Pictures of the screen -------------------------------------------------------------------

void WriteBmp(const Shot& shot, const std::string& path) {
  // A file that cannot be opened is passed over without a word: the picture is an aid to the
  // reader, and the test's result does not depend on it.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  // Four bytes to a pixel keep every row a multiple of four bytes long, as the format demands, so
  // no row needs padding.
  const DWORD size = static_cast<DWORD>(shot.pixels.size() * 4);
  const DWORD headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  // The last field is where the pixels begin, right after both headers. They take 14 and 40 bytes,
  // so a 2 by 2 shot has 16 bytes of pixels starting at 54 and a file of 70.
  BITMAPFILEHEADER head{0x4D42, headers + size, 0, 0, headers};
  // The negative height says the rows run from the top down, which is the order of the shot's
  // pixels. A positive one would show the picture upside down.
  BITMAPINFOHEADER info{sizeof info, shot.width, -shot.height, 1, 32, BI_RGB, size, 0, 0, 0, 0};
  std::fwrite(&head, sizeof head, 1, file);
  std::fwrite(&info, sizeof info, 1, file);
  for (COLORREF pixel : shot.pixels) {
    // A COLORREF holds red in its lowest byte, while a 32-bit bitmap wants blue first, so the
    // channels are taken apart and written in the other order.
    const std::uint8_t bgra[4] = {GetBValue(pixel), GetGValue(pixel), GetRValue(pixel), 255};
    std::fwrite(bgra, 4, 1, file);
  }
  std::fclose(file);
}

// Leaves the picture of a failure with the designed rectangle on it, and says where.
std::string KeepFailure(Shot shot, const std::string& name, RECT designed) {
  // This fails when the directory is already there, and the result is ignored for that reason. The
  // shot is a copy, so the marker drawn below does not reach the picture the caller goes on
  // checking.
  CreateDirectoryW(L"look-failures", nullptr);
  // A colour no window of the game uses.
  const COLORREF marker = RGB(0, 255, 255);
  // The outline lies just outside the rectangle, leaving the pixels in dispute uncovered. Right
  // and bottom are exclusive: a rectangle from 10 to 20 gets its lines at 9 and at 20. Parts of
  // the outline beyond the picture are dropped by inside().
  for (int x = designed.left - 1; x <= designed.right; ++x) {
    for (int y : {designed.top - 1, designed.bottom}) {
      if (shot.inside(x, y)) shot.pixels[static_cast<std::size_t>(y * shot.width + x)] = marker;
    }
  }
  for (int y = designed.top - 1; y <= designed.bottom; ++y) {
    for (int x : {designed.left - 1, designed.right}) {
      if (shot.inside(x, y)) shot.pixels[static_cast<std::size_t>(y * shot.width + x)] = marker;
    }
  }
  const std::string path = "look-failures/" + name + ".bmp";
  WriteBmp(shot, path);
  return " (picture with the designed rectangle: " + path + ")";
}

// The name is the whole identity of the picture: a later shot of the same name replaces the
// earlier one.
void KeepShot(const Shot& shot, const std::string& name) {
  CreateDirectoryW(L"look-shots", nullptr);
  WriteBmp(shot, "look-shots/" + name + ".bmp");
}

std::string Hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// --- The design, as the system shows it ---------------------------------------------------------

// Within the design's colour tolerance, in each of red, green and blue.
bool NearColour(COLORREF seen, COLORREF wanted) {
  // The channels are judged apart by taking the greatest of their differences, not the sum: 10 off
  // in red and 4 off in green counts as 10. The channel values are bytes widened to int before the
  // subtraction, so a negative difference does not wrap.
  return std::max({std::abs(GetRValue(seen) - GetRValue(wanted)),
                   std::abs(GetGValue(seen) - GetGValue(wanted)),
                   std::abs(GetBValue(seen) - GetBValue(wanted))}) <= kTolerances.colour;
}

// System colours are asked for at the time of the check, so they follow the colours the desktop
// has now. Any system name but "button face" is taken as the window text colour.
COLORREF ColourOf(const design::Colour& colour) {
  if (colour.system) {
    return std::strcmp(colour.name, "button face") == 0 ? GetSysColor(COLOR_BTNFACE)
                                                        : GetSysColor(COLOR_WINDOWTEXT);
  }
  return RGB(colour.red, colour.green, colour.blue);
}

// Right and bottom are exclusive, as GDI takes them: a control at 10 with a width of 5 covers 10
// to 14 and has its right at 15.
RECT RectOf(const design::Control& control) {
  return {control.left, control.top, control.left + control.width, control.top + control.height};
}

// Being called at all is the answer, since the enumeration calls back for fonts that match.
// Returning 0 ends it at the first one.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// With DEFAULT_CHARSET and a face name, the enumeration looks for that face in whatever character
// set it has. Creating the font instead would prove nothing, as GDI quietly puts another face in
// its place.
bool Installed(const std::wstring& face) {
  HDC dc = GetDC(nullptr);
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // copy() adds no terminator. Stopping one short of the array leaves its last character at the
  // zero set above.
  face.copy(query.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// The designed face where this system has it, else the stand-in the program carries.
std::string ExpectedFamily(const char* designed) {
  if (Installed(Wide(designed))) return designed;
  const design::StandIn* standIn = design::StandInFor(designed);
  return standIn != nullptr ? standIn->win32 : designed;
}

// What GDI settled on, in contrast to the LOGFONT, which only repeats what was asked for.
struct Selected {
  std::string family;
  int characterHeight;
  int weight;
  bool italic;
};

// GDI matches a font to a real face when it is selected into a device context, so the names and
// measures are read from there. The earlier font goes back before the context is released.
Selected SelectedFont(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE];
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // The height without the internal leading is the character height, the measure a negative
  // lfHeight asks for. A tmHeight of 20 with a leading of 4 gives 16, to be set against an
  // lfHeight of -16.
  return {Narrow(face), static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading),
          static_cast<int>(metrics.tmWeight), metrics.tmItalic != 0};
}

// How much darker than white a text leaves the surface, summed over its pixels.
long InkOf(HFONT font, const std::wstring& text) {
  // The surface has a fixed size and text beyond it is cut, so a sum means something only beside
  // another of the same text, as ExpectFont uses it.
  const Shot shot = Drawn(600, 80, RGB(255, 255, 255), [&](HDC dc) {
    const HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 600, 80};
    DrawTextW(dc, text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX);
    SelectObject(dc, previous);
  });
  long ink = 0;
  // A white pixel adds 0 and a black one 765. Smoothed edges count by their darkness, which is why
  // strokes of less than a pixel still show in the sum.
  for (COLORREF p : shot.pixels) ink += 3 * 255 - GetRValue(p) - GetGValue(p) - GetBValue(p);
  return ink;
}

// The font's face, size, weight and slant as GDI selected it, and bold drawn bold.
void ExpectFont(const std::string& where, HFONT font, const design::Font& designed,
                const std::wstring& text) {
  // An ASSERT leaves this function alone: the calling check goes on with its other comparisons.
  ASSERT_NE(font, nullptr) << where << ": no font";
  LOGFONTW asked;
  GetObjectW(font, sizeof asked, &asked);
  // A negative height asks for characters of that size, and a positive one would count the
  // internal leading in. The sign is therefore part of what is checked.
  EXPECT_EQ(asked.lfHeight, -designed.height) << where << ": character height asked for";
  const Selected selected = SelectedFont(font);
  EXPECT_EQ(selected.family, ExpectedFamily(designed.face))
      << where << ": drawn in another face (designed " << designed.face << ")";
  // The face's ascent and descent are rounded each on its own.
  EXPECT_NEAR(selected.characterHeight, designed.height, 1) << where << ": character height";
  EXPECT_EQ(selected.weight, designed.bold ? FW_BOLD : FW_NORMAL) << where << ": weight";
  EXPECT_EQ(selected.italic, designed.italic) << where << ": slant";
  if (!designed.bold) return;
  // A face without a bold of its own must be made bold, not drawn regular.
  LOGFONTW shape = asked;
  // The copy differs from the font in its weight alone, so a difference in ink can come from
  // nothing else. The reported weight would not show it: GDI can say bold of strokes that look
  // regular.
  shape.lfWeight = FW_NORMAL;
  HFONT regular = CreateFontIndirectW(&shape);
  const long boldInk = InkOf(font, text);
  const long regularInk = InkOf(regular, text);
  DeleteObject(regular);
  // Multiplying keeps the comparison in whole numbers. With 1000 of regular ink, bold passes from
  // 1401 on, and 1400 fails.
  EXPECT_GT(boldInk * 100, regularInk * kBoldInkPercent)
      << where << ": bold is hardly darker than regular (" << boldInk * 100 / regularInk << " %)";
}

// --- The game on the screen ---------------------------------------------------------------------

// Every draw is 0: the first three hamsters, and the first frogs, pop up at once.
class FirstChoices final : public RandomSource {
 public:
  // The seed is ignored, so a game that seeds its source gets the same choices as before.
  void seed(std::uint32_t) override {}
  int next(int) override { return 0; }
};

// Everything the windows have waiting, their paints last, as the program's loop hands it out.
void DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Lets the windows paint and the game's timers tick for a while, on a clock the test moves, as
// the program's loop would, without ending the program or showing its main window as its loop
// does.
void RunFor(DrivenFace& face, Millis milliseconds) {
  DispatchWaiting();
  face.RunUntil(face.clock().now() + milliseconds, DispatchWaiting);
}

const design::Window& Designed(const char* form) {
  for (const design::Window& window : design::kWindows) {
    if (std::strcmp(window.form, form) == 0) return window;
  }
  // A misspelt form name ends the test with the name in the message, so callers need no check of
  // their own.
  throw std::logic_error(std::string("no design for ") + form);
}

class Look : public ::testing::Test {
 protected:
  // The face on the clock the test moves.
  std::unique_ptr<DrivenFace> Driven(std::unique_ptr<Win32Face> win32) {
    auto driven = std::make_unique<DrivenFace>(std::move(win32));
    driven_ = driven.get();
    return driven;
  }

  // The windows are made in their order: Form1 first.
  TForm& FormNamed(const char* name) {
    // Skips the four letters of "Form" and counts from one: "Form4" gives 4, then index 3. A name
    // without a usable number, or past the last form, makes at() throw.
    return *application_.Forms().at(static_cast<std::size_t>(std::atoi(name + 4) - 1));
  }

  const FormWindow& WindowOf(const TForm& form) const { return game_.WindowOf(form); }

  // A form's components are not all controls, and the cast passes over those that are not. The
  // result is a reference, so a name the form does not have throws here instead of giving a null
  // to the caller.
  static TControl& ControlNamed(TForm& form, const char* name) {
    for (const auto& component : form.components()) {
      auto* control = dynamic_cast<TControl*>(component.get());
      if (control != nullptr && control->name() == name) return *control;
    }
    throw std::logic_error(std::string("no control ") + name);
  }

  // Shows the one window, alone, as the game would, and lets it paint.
  void ShowAlone(const char* name) {
    TForm& shown = FormNamed(name);
    for (const auto& form : application_.Forms()) {
      if (form.get() != &shown) form->Hide();
    }
    shown.Show();
    presenter_->Update();
    RunFor(*driven_, Millis{200});
  }

  // A game started with the window's start button, run until the pictures are up.
  void Play(const char* name, const char* startButton) {
    ShowAlone(name);
    TForm& form = FormNamed(name);
    application_.PressButton(dynamic_cast<TButton&>(ControlNamed(form, startButton)));
    presenter_->Update();
    RunFor(*driven_, Millis{1500});
  }

  void CheckWindow(const char* name, const std::string& state);
  void CheckFrame(const char* name, const std::string& title);
  void CheckLabel(TForm& form, const design::Control& control, const Shot& shot,
                  const Shot& expected, const std::string& where);
  Shot Expected(TForm& form, const design::Window& designed, int width, int height);
  void CheckButton(TForm& form, const design::Control& control, const Shot& shot,
                   const std::string& where);
  void CheckEdit(TForm& form, const design::Control& control, const Shot& shot,
                 const std::string& where, bool textAsDesigned);
  void CheckPicture(TForm& form, const design::Control& control, const Shot& shot,
                    const std::string& where);

  ScopedRandomSource random_{std::make_unique<FirstChoices>()};
  TApplication application_;
  DrivenFace* driven_ = nullptr;
  testing_support::Win32Game game_{
      application_, [this](std::unique_ptr<Win32Face> win32) { return Driven(std::move(win32)); }};
  Presenter* presenter_ = &game_.presenter();
  const design::Window* designed_ = nullptr;  // the window being checked
};

// A label as the design has it: its text from the top left of its rectangle, never cut.
void DrawLabel(HDC dc, HFONT font, COLORREF colour, RECT place, const std::wstring& text) {
  const HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // DT_NOCLIP lets ink fall outside the rectangle, where CheckLabel can measure it. DT_NOPREFIX
  // keeps an ampersand as a character. Both the label drawn alone and the expected window come
  // through here, so the two agree pixel for pixel.
  DrawTextW(dc, text.c_str(), -1, &place, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(dc, previous);
}

// A picture as the design has it: the whole bitmap from the top left, cut at the rectangle.
void DrawPicture(HDC dc, HBITMAP bitmap, RECT place) {
  BITMAP size;
  GetObjectW(bitmap, sizeof size, &size);
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap);
  // The smaller of bitmap and place is copied, never stretched. A 50-pixel bitmap in a place of 40
  // loses its last 10 columns, and in a place of 60 leaves 10 columns of background.
  BitBlt(dc, place.left, place.top, std::min<LONG>(size.bmWidth, place.right - place.left),
         std::min<LONG>(size.bmHeight, place.bottom - place.top), source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

HBITMAP LoadPicture(const design::Control& control) {
  // The resource is named by the text up to its first dot, so "name.bmp" is looked up as "name". A
  // text without a dot is used whole.
  const std::string resource(control.text, std::strcspn(control.text, "."));
  // The caller owns the bitmap and must delete it; null means the program has no such resource. As
  // a DIB section it keeps its own colour format instead of taking the screen's.
  return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), Wide(resource).c_str(),
                                         IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

struct InkFound {
  // Starts inside out, so the first pixel found sets all four sides. Right and bottom are
  // exclusive once there is ink.
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  std::map<COLORREF, int> colours;
  int count = 0;
};

// Pixels unlike the background within a region.
InkFound InkIn(const Shot& shot, RECT region, COLORREF background) {
  InkFound ink;
  // The region is cut to the picture first, so a caller may pass one that reaches past the edge.
  for (int y = std::max(0, int(region.top)); y < std::min(shot.height, int(region.bottom)); ++y) {
    for (int x = std::max(0, int(region.left)); x < std::min(shot.width, int(region.right)); ++x) {
      const COLORREF pixel = shot.at(x, y);
      // The comparison is exact: the faint edge pixels of smoothed text count as ink too, under
      // their own colours.
      if (pixel == background) continue;
      ++ink.count;
      ++ink.colours[pixel];
      // Ink at 3,5 and at 7,6 gives a box from 3,5 to 8,7.
      ink.box = {std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                 std::max<LONG>(ink.box.right, x + 1), std::max<LONG>(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

COLORREF CommonestColour(const InkFound& ink) {
  // The full colour of the strokes is expected to outnumber each shade along their smoothed edges.
  // There must be at least one colour, as the result is dereferenced. Of two equally common ones,
  // the lower colour value wins.
  return std::max_element(ink.colours.begin(), ink.colours.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// `picture` keeps the failure's picture, only when there is one.
void ExpectColour(COLORREF seen, COLORREF wanted, const std::string& what,
                  const std::function<std::string()>& picture) {
  // The streamed part is evaluated on failure alone, so a passing check writes no picture through
  // this function.
  EXPECT_TRUE(NearColour(seen, wanted))
      << what << ": drawn in " << Hex(seen) << ", designed " << Hex(wanted) << picture();
}

void Look::CheckLabel(TForm& form, const design::Control& control, const Shot& shot,
                      const Shot& expected, const std::string& where) {
  // A label's font is asked of the form's window by control number; unlike the button and the edit
  // box, no child window is looked up for it.
  HFONT font = WindowOf(form).FontOf(ControlNumber(ControlNamed(form, control.name)));
  ExpectFont(where, font, control.font, Wide(control.text));
  const RECT designed = RectOf(control);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  const COLORREF colour = ColourOf(control.colour);
  // Where the label's own ink falls, drawn alone in the font the face chose.
  const Shot alone = Drawn(shot.width, shot.height, background, [&](HDC dc) {
    DrawLabel(dc, font, colour, designed, Wide(control.text));
  });
  const InkFound ink = InkIn(alone, {0, 0, shot.width, shot.height}, background);
  // How far the design lets the ink reach past the label's place, and lower in a stand-in.
  const design::StandIn* standIn = design::StandInFor(control.font.face);
  const double lower = standIn != nullptr ? standIn->inkLower * control.font.height : 0;
  const LONG reach = kTolerances.inkReach;
  const RECT allowed{designed.left - reach, designed.top - reach, designed.right + reach,
                     designed.bottom + std::lround(reach + lower)};
  RECT joined;
  // The union equals the allowed rectangle exactly when the ink adds nothing to it, that is, when
  // the ink lies inside.
  UnionRect(&joined, &allowed, &ink.box);
  // The middle of the ink must also lie in the designed place itself. This catches a small label
  // pushed out into the margin that the reach allows.
  const POINT middle{(ink.box.left + ink.box.right) / 2, (ink.box.top + ink.box.bottom) / 2};
  EXPECT_TRUE(EqualRect(&joined, &allowed) && PtInRect(&designed, middle))
      << where << ": text reaches " << ink.box.left << "," << ink.box.top << " to " << ink.box.right
      << "," << ink.box.bottom << ", outside its place" << KeepFailure(shot, where, designed);
  for (const design::Control& other : designed_->controls) {
    RECT overlap;
    const RECT theirs = RectOf(other);
    // The ink is compared, not the label's rectangle, so two places may overlap as long as the
    // text keeps clear. Rectangles that merely touch do not intersect.
    EXPECT_TRUE(&other == &control || !IntersectRect(&overlap, &theirs, &ink.box))
        << where << ": text runs into " << other.name << KeepFailure(shot, where, theirs);
  }
  // What the screen shows there: the designed text, in the designed colour, at its place.
  std::map<COLORREF, int> seen;
  int differing = 0;
  // The compared area takes in the margin and any ink beyond it, so stray pixels beside the text
  // are noticed as well as wrong ones in it.
  RECT around = designed;
  InflateRect(&around, reach, reach);
  UnionRect(&around, &around, &ink.box);
  for (int y = std::max(0L, around.top); y < std::min<LONG>(shot.height, around.bottom); ++y) {
    for (int x = std::max(0L, around.left); x < std::min<LONG>(shot.width, around.right); ++x) {
      // Colours are gathered just where the text drawn alone has ink. Background or a neighbour's
      // pixels in the same area would otherwise outvote the text. The count of differences takes
      // in the whole area, since the expected picture holds the neighbours too.
      if (alone.at(x, y) != background) ++seen[shot.at(x, y)];
      differing += shot.at(x, y) != expected.at(x, y);
    }
  }
  // Wrapped up because CommonestColour takes an InkFound; the box and the count stay unset and are
  // not read.
  InkFound onScreen;
  onScreen.colours = seen;
  ExpectColour(CommonestColour(onScreen), colour, where + ": text is not " + control.colour.name,
               [&] { return KeepFailure(shot, where, designed); });
  EXPECT_EQ(differing, 0) << where << ": the screen does not show 「" << control.text
                          << "」 there (" << differing << " pixels differ)"
                          << KeepFailure(shot, where, designed);
}

void Look::CheckButton(TForm& form, const design::Control& control, const Shot& shot,
                       const std::string& where) {
  TControl& button = ControlNamed(form, control.name);
  const FormWindow& window = WindowOf(form);
  HWND child = window.ChildOf(ControlNumber(button));
  ASSERT_NE(child, nullptr) << where << ": no button";
  wchar_t caption[128];
  GetWindowTextW(child, caption, 128);
  EXPECT_EQ(Narrow(caption), control.text) << where << ": caption";
  ExpectFont(where, window.FontOf(ControlNumber(button)), control.font, Wide(control.text));
  // The caption's ink, inside the button's edge and focus rectangle.
  RECT inside = RectOf(control);
  InflateRect(&inside, -5, -5);
  // The button's own face serves as background, sampled at a corner the caption is taken not to
  // reach. A button at 100,200 is sampled at 105,205. No system colour is assumed, so the button
  // may be painted in another shade.
  const COLORREF face = shot.at(inside.left, inside.top);
  const InkFound ink = InkIn(shot, inside, face);
  ASSERT_GT(ink.count, 0) << where << ": no caption to be seen"
                          << KeepFailure(shot, where, RectOf(control));
  const bool enabled = button.enabled();
  // The state is read from the game's control: a start button pressed by Play may be disabled by
  // now, and its caption must then be grey whatever colour the design gives.
  const COLORREF colour = enabled ? ColourOf(control.colour) : GetSysColor(COLOR_GRAYTEXT);
  ExpectColour(
      CommonestColour(ink), colour,
      where + ": caption is not " + (enabled ? control.colour.name : "greyed, as disabled"),
      [&] { return KeepFailure(shot, where, RectOf(control)); });
}

void Look::CheckEdit(TForm& form, const design::Control& control, const Shot& shot,
                     const std::string& where, bool textAsDesigned) {
  TControl& edit = ControlNamed(form, control.name);
  const FormWindow& window = WindowOf(form);
  HWND child = window.ChildOf(ControlNumber(edit));
  ASSERT_NE(child, nullptr) << where << ": no edit box";
  // Digits stand in for the text when bold is measured, since the box may be empty.
  ExpectFont(where, window.FontOf(ControlNumber(edit)), control.font, L"0123456789");
  // Whatever a player types is drawn, not shown as empty boxes.
  std::wstring printable;
  // The 95 printable ASCII characters, from the space to the tilde. The lookup below marks those
  // the font lacks with 0xFFFF.
  for (wchar_t c = L' '; c <= L'~'; ++c) printable += c;
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, window.FontOf(ControlNumber(edit)));
  std::vector<WORD> glyphs(printable.size());
  GetGlyphIndicesW(dc, printable.c_str(), static_cast<int>(printable.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  for (std::size_t i = 0; i < printable.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << where << ": '" << static_cast<char>(printable[i])
                                 << "' typed would be an empty box";
  }
  wchar_t text[128];
  GetWindowTextW(child, text, 128);
  // While a game is played the box may hold something other than its designed text, so CheckWindow
  // turns this comparison off for that state. Font, glyphs and colour are still checked.
  if (textAsDesigned) {
    EXPECT_EQ(Narrow(text), control.text) << where << ": text";
  }
  // An empty box has no ink, and the assertion below would fail on it.
  if (text[0] == L'\0') return;
  RECT inside = RectOf(control);
  // Leaves the box's border out, which would otherwise count as ink against the window colour.
  InflateRect(&inside, -2, -2);
  const InkFound ink = InkIn(shot, inside, GetSysColor(COLOR_WINDOW));
  ASSERT_GT(ink.count, 0) << where << ": no text to be seen"
                          << KeepFailure(shot, where, RectOf(control));
  ExpectColour(CommonestColour(ink), ColourOf(control.colour),
               where + ": text is not " + control.colour.name,
               [&] { return KeepFailure(shot, where, RectOf(control)); });
}

// The whole bitmap at its place, clipped to the picture's rectangle, the window's background
// where the bitmap does not reach; or only the background while the picture is hidden.
void Look::CheckPicture(TForm& form, const design::Control& control, const Shot& shot,
                        const std::string& where) {
  HBITMAP bitmap = LoadPicture(control);
  ASSERT_NE(bitmap, nullptr) << where << ": " << control.text << " is not built in";
  BITMAP size;
  GetObjectW(bitmap, sizeof size, &size);
  EXPECT_EQ(size.bmWidth, control.bitmapWidth) << where << ": bitmap width";
  EXPECT_EQ(size.bmHeight, control.bitmapHeight) << where << ": bitmap height";
  // The bitmap is copied once into a shot of its full size, so the loop can compare it with the
  // screen through at(), and the handle can be deleted before the first comparison.
  const Shot pixels = Drawn(size.bmWidth, size.bmHeight, 0, [&](HDC dc) {
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
  });
  DeleteObject(bitmap);
  const bool shown = ControlNamed(form, control.name).visible();
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  int differing = 0;
  std::string first;
  for (int y = 0; y < control.height; ++y) {
    for (int x = 0; x < control.width; ++x) {
      // For a place of 60 by 40 and a bitmap of 50 by 50, columns 50 to 59 must be background, and
      // the bitmap's last 10 rows are not looked at. For a hidden picture the whole place must be
      // background.
      const bool ofBitmap = shown && x < pixels.width && y < pixels.height;
      const COLORREF wanted = ofBitmap ? pixels.at(x, y) : background;
      const COLORREF seen = shot.at(control.left + x, control.top + y);
      if (seen == wanted) continue;
      // Just the first difference is described; the rest are counted, so one shifted picture does
      // not give thousands of messages.
      if (differing++ == 0) {
        first = std::to_string(x) + "," + std::to_string(y) + " is " + Hex(seen) + ", not " +
                Hex(wanted);
      }
    }
  }
  EXPECT_EQ(differing, 0) << where << (shown ? ": not its bitmap" : ": hidden, yet drawn")
                          << " (first at " << first << ")"
                          << KeepFailure(shot, where, RectOf(control));
}

// The window's own surface as designed: its labels and the pictures shown, in stacking order.
Shot Look::Expected(TForm& form, const design::Window& designed, int width, int height) {
  return Drawn(width, height, GetSysColor(COLOR_BTNFACE), [&](HDC dc) {
    // Later controls are drawn over earlier ones, so the order of the table is the stacking order.
    // Buttons and edit boxes are left out, as they are child windows that paint themselves and
    // have checks of their own.
    for (const design::Control& control : designed.controls) {
      if (!ControlNamed(form, control.name).visible()) continue;
      if (control.kind == design::Kind::Label) {
        DrawLabel(dc, WindowOf(form).FontOf(ControlNumber(ControlNamed(form, control.name))),
                  ColourOf(control.colour), RectOf(control), Wide(control.text));
      } else if (control.kind == design::Kind::Picture) {
        HBITMAP bitmap = LoadPicture(control);
        DrawPicture(dc, bitmap, RectOf(control));
        DeleteObject(bitmap);
      }
    }
  });
}

// Caption, outer place and client size of a window on the screen.
void Look::CheckFrame(const char* name, const std::string& title) {
  const design::Window& designed = Designed(name);
  HWND window = WindowOf(FormNamed(name)).handle();
  wchar_t caption[128];
  GetWindowTextW(window, caption, 128);
  EXPECT_EQ(Narrow(caption), designed.caption) << title << ": caption";
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, designed.left) << title << ": left";
  EXPECT_EQ(outer.top, designed.top) << title << ": top";
  EXPECT_EQ(outer.right - outer.left, designed.width) << title << ": outer width";
  EXPECT_EQ(outer.bottom - outer.top, designed.height) << title << ": outer height";
  RECT frame{};
  // Grows an empty rectangle by the frame, so left and top come out negative. A frame of
  // -4,-23,4,4 is 8 wide and 27 high, and a designed outer width of 300 must then leave a client
  // width of 292.
  AdjustWindowRectEx(&frame, kSizeableFrame, FALSE, 0);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, designed.width - (frame.right - frame.left)) << title << ": client width";
  EXPECT_EQ(client.bottom, designed.height - (frame.bottom - frame.top))
      << title << ": client height";
}

void Look::CheckWindow(const char* name, const std::string& state) {
  const design::Window& designed = Designed(name);
  TForm& form = FormNamed(name);
  HWND window = WindowOf(form).handle();
  const std::string title = std::string(name) + " " + state;
  CheckFrame(name, title);

  // One picture serves all the checks. The expected one is built without pumping messages in
  // between, so no timer can hide or show a picture between the two.
  const Shot shot = ClientOf(window);
  // Kept before anything is compared, so the picture is there even when a check fails.
  KeepShot(shot, std::string(name) + "-" + state);
  const Shot expected = Expected(form, designed, shot.width, shot.height);
  designed_ = &designed;
  for (const design::Control& control : designed.controls) {
    const std::string where = title + " " + control.name;
    SCOPED_TRACE(where);
    switch (control.kind) {
      case design::Kind::Label:
        CheckLabel(form, control, shot, expected, where);
        break;
      case design::Kind::Button:
        CheckButton(form, control, shot, where);
        break;
      case design::Kind::Edit:
        // The state is more than a label for messages and file names: the exact word "playing"
        // lets an edit box differ from its designed text.
        CheckEdit(form, control, shot, where, state != "playing");
        break;
      case design::Kind::Picture:
        CheckPicture(form, control, shot, where);
        break;
    }
  }
}

TEST_F(Look, EveryWindowIdleAsDesigned) {
  for (const char* name : {"Form1", "Form4"}) {
    ShowAlone(name);
    CheckWindow(name, "idle");
  }
}

TEST_F(Look, EveryResultWindowAsDesigned) {
  for (const char* name : {"Form2", "Form3", "Form5", "Form6"}) {
    ShowAlone(name);
    CheckWindow(name, "result");
  }
}

TEST_F(Look, NormalGameWithHamstersUp) {
  Play("Form1", "Button1");
  // Asserted before the window is compared, so a game that did not start is reported as that and
  // not as a row of wrong pictures.
  ASSERT_FALSE(Form1->Button1->enabled()) << "the game did not start";
  ASSERT_TRUE(Form1->Image1->visible()) << "no hamster popped up";
  CheckWindow("Form1", "playing");
}

TEST_F(Look, HardGameWithFrogsUp) {
  Play("Form4", "ButtonStart");
  ASSERT_TRUE(Form4->Timer7->enabled()) << "the game did not start";
  CheckWindow("Form4", "playing");
}

TEST_F(Look, TabOrderAndFocusOnShowOfEveryWindow) {
  for (const design::Window& designed : design::kWindows) {
    ShowAlone(designed.form);
    TForm& form = FormNamed(designed.form);
    const FormWindow& window = WindowOf(form);
    EXPECT_EQ(GetFocus(), window.ChildOf(ControlNumber(ControlNamed(form, designed.focusedOnShow))))
        << designed.form << ": focus on show is not on " << designed.focusedOnShow;
    std::vector<const design::Control*> order;
    for (const design::Control& control : designed.controls) {
      // A negative tab order marks a control that Tab does not visit.
      if (control.tabOrder >= 0) order.push_back(&control);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    std::string wanted, seen;
    for (const design::Control* control : order) wanted += std::string(control->name) + " ";
    HWND first = window.ChildOf(ControlNumber(ControlNamed(form, order.front()->name)));
    HWND at = first;
    // Takes as many steps as there are controls, so it ends even if Tab goes round a smaller
    // circle. For A, B and C it must note "A B C " and the third step must lead back to A. A stop
    // at none of the designed controls leaves an empty place in the list.
    for (std::size_t i = 0; i < order.size(); ++i) {
      for (const design::Control* control : order) {
        if (window.ChildOf(ControlNumber(ControlNamed(form, control->name))) == at)
          seen += control->name;
      }
      seen += " ";
      at = GetNextDlgTabItem(window.handle(), at, FALSE);
    }
    EXPECT_EQ(seen, wanted) << designed.form << ": tab order";
    EXPECT_EQ(at, first) << designed.form << ": Tab does not come back to the first control";
  }
}

// A larger window shows more of its background; the controls keep their places.
TEST_F(Look, GrowingAWindowShowsMoreBackground) {
  ShowAlone("Form1");
  HWND window = WindowOf(*Form1).handle();
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  for (const auto& [bit, what] : {std::pair{WS_THICKFRAME, "sizeable frame"},
                                  {WS_CAPTION, "caption bar"},
                                  {WS_SYSMENU, "system menu"},
                                  {WS_MINIMIZEBOX, "minimise button"},
                                  {WS_MAXIMIZEBOX, "maximise button"}}) {
    EXPECT_NE(style & bit, 0) << "Form1 has no " << what;
  }
  RECT outer, before;
  GetWindowRect(window, &outer);
  GetClientRect(window, &before);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 120, outer.bottom - outer.top + 90,
               SWP_NOMOVE | SWP_NOZORDER);
  RunFor(*driven_, Millis{200});
  RECT client;
  GetClientRect(window, &client);
  const Shot shot = ClientOf(window);
  const design::Window& designed = Designed("Form1");
  const RECT grownPart{before.right, 0, client.right, client.bottom};
  const InkFound grown = InkIn(shot, grownPart, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(grown.count, 0) << "the grown part is not the window's background"
                            << KeepFailure(shot, "Form1-grown", grownPart);
  HWND start = WindowOf(*Form1).ChildOf(ControlNumber(*Form1->Button1));
  RECT place;
  GetWindowRect(start, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  const design::Control& button = designed.controls[9];
  ASSERT_STREQ(button.name, "Button1");
  EXPECT_EQ(place.left, button.left);
  EXPECT_EQ(place.top, button.top);
}

// Run by look-under-wine with openbox on the screen: the manager draws the frame, and the
// window still opens at its designed place with its designed client size.
class WithWindowManager : public Look {};

// The manager places a window it maps, and Wine hears of it by messages that come after the
// window was shown, a frame's offset first: they are handed out as they come, until the window
// stands at its place or 5 s have passed.
void AwaitManagersPlace(HWND window, const design::Window& designed) {
  const ULONGLONG end = GetTickCount64() + 5000;
  RECT outer;
  while (GetWindowRect(window, &outer) &&
         (outer.left != designed.left || outer.top != designed.top) && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    DispatchWaiting();
  }
}

TEST_F(WithWindowManager, TheMainWindowOpensAtItsPlace) {
  ASSERT_NE(std::getenv("MOKOPON_LOOK_WINDOW_MANAGER"), nullptr)
      << "run by look-under-wine, with a window manager";
  ShowAlone("Form1");
  AwaitManagersPlace(WindowOf(FormNamed("Form1")).handle(), Designed("Form1"));
  CheckFrame("Form1", "Form1 under a window manager");
}

// Run by look-under-wine at 150 % and 200 % (Wine's LogPixels): each scaled picture pixel is a
// pixel of the bitmap, none smoothed, over the whole scaled picture.
class Scaled : public Look {};

TEST_F(Scaled, PicturesGrowByWholePixels) {
  const char* wanted = std::getenv("MOKOPON_LOOK_DPI");
  ASSERT_NE(wanted, nullptr) << "run by look-under-wine, at a scale";
  const int dpi = std::atoi(wanted);
  Play("Form1", "Button1");
  HWND window = WindowOf(*Form1).handle();
  // Without this a run on an unscaled screen would compare at the wrong places and blame the
  // pictures.
  ASSERT_EQ(GetDpiForWindow(window), static_cast<UINT>(dpi)) << "the screen is not scaled";
  const Shot shot = ClientOf(window);
  int checked = 0;
  for (const design::Control& control : Designed("Form1").controls) {
    if (control.kind != design::Kind::Picture || !ControlNamed(*Form1, control.name).visible()) {
      continue;
    }
    HBITMAP bitmap = LoadPicture(control);
    const Shot pixels = Drawn(control.bitmapWidth, control.bitmapHeight, 0, [&](HDC dc) {
      // A place larger than the bitmap, so that DrawPicture cuts nothing off and the shot holds it
      // whole.
      DrawPicture(dc, bitmap, {0, 0, 1000, 1000});
    });
    DeleteObject(bitmap);
    // MulDiv rounds to the nearest pixel: at 144 dpi a left of 25 becomes 37.5 and then 38.
    const int left = MulDiv(control.left, dpi, 96);
    const int top = MulDiv(control.top, dpi, 96);
    const int width = MulDiv(std::min(control.width, control.bitmapWidth), dpi, 96);
    const int height = MulDiv(std::min(control.height, control.bitmapHeight), dpi, 96);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Nearest neighbour: the bitmap pixel under this one, or where rounding puts it.
        const COLORREF seen = shot.at(left + x, top + y);
        bool found = false;
        // Two candidates, from the pixel's near edge and from its middle, each rounded down. At
        // 144 dpi, screen row 1 gives bitmap row 0 by its edge and row 1 by its middle. A bitmap
        // of one row grows to two, where the middle of the second would give row 1, so it is held
        // to the last row.
        for (int sy : {y * 96 / dpi, std::min((2 * y + 1) * 96 / (2 * dpi), pixels.height - 1)}) {
          for (int sx : {x * 96 / dpi, std::min((2 * x + 1) * 96 / (2 * dpi), pixels.width - 1)}) {
            found = found || pixels.at(sx, sy) == seen;
          }
        }
        differing += !found;
      }
    }
    EXPECT_EQ(differing, 0) << control.name << " at " << dpi << " dpi: " << differing
                            << " pixels are no pixel of its bitmap"
                            << KeepFailure(shot,
                                           std::string("scaled-") + wanted + "-" + control.name,
                                           {left, top, left + width, top + height});
    ++checked;
  }
  // With no picture visible the loop would compare nothing and pass.
  EXPECT_GT(checked, 0) << "no picture was up";
}

HWND OpenErrorBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM out) {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        if (name == Wide(kProgramName) + L"ErrorBox" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(out) = window;
        }
        // TRUE keeps the enumeration going, so with several boxes open the last one enumerated is
        // returned, and null with none.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> ChildrenOf(HWND window, const wchar_t* type) {
  std::vector<HWND> children;
  // Walks the direct children in their stacking order, which the error box test relies on to tell
  // the icon from the message.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64];
    GetClassNameW(child, name, 64);
    // Case is ignored because the system reports its own classes as "Static" and "Button", while
    // the callers write them in capitals.
    if (_wcsicmp(name, type) == 0) children.push_back(child);
  }
  return children;
}

RECT PlaceIn(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  // Maps both corners from the screen into the parent's client area, the same coordinates that a
  // shot of the parent uses.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Markup and a prefix character, typed into the time box: the box shows them as typed.
TEST_F(Look, ErrorBoxShowsWhatWasTyped) {
  const std::string typed = "x&y<b>";
  Play("Form1", "Button1");
  application_.TypeText(*Form1->Edit2, typed);
  presenter_->Update();
  RunFor(*driven_, Millis{1200});
  HWND box = OpenErrorBox();
  ASSERT_NE(box, nullptr) << "no error box";
  wchar_t text[256];
  GetWindowTextW(box, text, 256);
  EXPECT_EQ(Narrow(text), design::kErrorBox.caption) << "error box: caption";
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(box, GCLP_HICON)),
            LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)))
      << "error box: the caption's icon is not the game's";

  const Shot shot = ClientOf(box);
  KeepShot(shot, "Form1-error-box");
  const std::vector<HWND> statics = ChildrenOf(box, L"STATIC");
  ASSERT_EQ(statics.size(), 2u) << "error box: an icon and a message";
  // The error icon, as the system draws it, where the box shows it.
  const RECT iconPlace = PlaceIn(statics[0], box);
  const int iconSize = GetSystemMetrics(SM_CXICON);
  const Shot icon = Drawn(iconSize, iconSize, GetSysColor(COLOR_BTNFACE), [&](HDC dc) {
    DrawIconEx(dc, 0, 0, LoadIconW(nullptr, IDI_ERROR), iconSize, iconSize, 0, nullptr, DI_NORMAL);
  });
  int differing = 0;
  for (int y = 0; y < iconSize; ++y) {
    for (int x = 0; x < iconSize; ++x) {
      differing += shot.at(iconPlace.left + x, iconPlace.top + y) != icon.at(x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "error box: not the error icon"
                          << KeepFailure(shot, "error-box-icon", iconPlace);

  char wanted[256];
  std::snprintf(wanted, sizeof wanted, design::kErrorBox.messageFormat, typed.c_str());
  GetWindowTextW(statics[1], text, 256);
  EXPECT_EQ(Narrow(text), wanted) << "error box: message";
  const RECT messagePlace = PlaceIn(statics[1], box);
  auto font = reinterpret_cast<HFONT>(SendMessageW(statics[1], WM_GETFONT, 0, 0));
  const Shot message =
      Drawn(messagePlace.right - messagePlace.left, messagePlace.bottom - messagePlace.top,
            GetSysColor(COLOR_BTNFACE), [&](HDC dc) {
              const HGDIOBJ previous = SelectObject(dc, font);
              SetBkMode(dc, TRANSPARENT);
              SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
              RECT r{0, 0, messagePlace.right - messagePlace.left,
                     messagePlace.bottom - messagePlace.top};
              DrawTextW(dc, Wide(wanted).c_str(), -1, &r,
                        DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
              SelectObject(dc, previous);
            });
  differing = 0;
  for (int y = 0; y < message.height; ++y) {
    for (int x = 0; x < message.width; ++x) {
      differing += shot.at(messagePlace.left + x, messagePlace.top + y) != message.at(x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "error box: the message on the screen is not 「" << wanted << "」"
                          << KeepFailure(shot, "error-box-message", messagePlace);

  const std::vector<HWND> buttons = ChildrenOf(box, L"BUTTON");
  ASSERT_EQ(buttons.size(), 1u) << "error box: one button";
  GetWindowTextW(buttons[0], text, 256);
  EXPECT_EQ(Narrow(text), design::kErrorBox.button) << "error box: button";
  EXPECT_EQ(GetFocus(), buttons[0]) << "error box: the button takes the focus";
}

}  // namespace
