#include "vcl/win32/fonts.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <vector>

#include "vcl/font_stand_ins.h"
#include "vcl/win32/wide.h"

namespace vcl::win32 {

namespace {

std::vector<std::wstring> WindowsNamesOf(const std::string& face) {
  std::vector<std::wstring> names;
  for (const WindowsNames& designed : kWindowsNames) {
    if (face != designed.designed) continue;
    for (const char* name : designed.names) {
      if (name != nullptr) names.push_back(Wide(name));
    }
  }
  return names;
}

// The cut-down stand-ins built into the program, each by the resource named after it: the
// characters of every window and all of printable ASCII, for whatever a player types.
struct Carried {
  std::wstring resource;
  std::wstring family;
};
const std::vector<Carried>& CarriedFonts() {
  static const std::vector<Carried> carried = [] {
    std::vector<Carried> fonts;
    for (const StandInFont& font : kStandInFonts) {
      std::wstring resource = Wide(font.name);
      std::transform(resource.begin(), resource.end(), resource.begin(), towupper);
      fonts.push_back({resource, Wide(font.cutFamily)});
    }
    return fonts;
  }();
  return carried;
}

// Proportional Japanese faces of every Windows since Vista, then the gothic stand-ins, for a
// text the carried faces lack a character of.
const std::vector<std::wstring>& CommonFaces() {
  static const std::vector<std::wstring> faces = [] {
    const StandInFont& gothic = *StandInFor(kMsPGothic);
    std::vector<std::wstring> faces = {Wide(kMsPGothic)};
    const std::vector<std::wstring> gothicNames = WindowsNamesOf(kMsPGothic);
    faces.insert(faces.end(), gothicNames.begin(), gothicNames.end());
    faces.insert(faces.end(), {Wide(gothic.cutFamily), L"Meiryo UI", L"Meiryo", L"Yu Gothic UI",
                               Wide(gothic.family), L"Noto Sans CJK JP"});
    return faces;
  }();
  return faces;
}

// Loaded once, for this process alone: they are neither installed nor seen by other programs.
// Fonts loaded so cannot be listed, so the families loaded are remembered.
const std::vector<std::wstring>& LoadCarriedFonts() {
  static const std::vector<std::wstring> loaded = [] {
    std::vector<std::wstring> families;
    HMODULE program = GetModuleHandleW(nullptr);
    for (const Carried& carried : CarriedFonts()) {
      HRSRC found = FindResourceW(program, carried.resource.c_str(), RT_RCDATA);
      if (found == nullptr) continue;
      HGLOBAL data = LoadResource(program, found);
      DWORD fonts = 0;
      if (data != nullptr &&
          AddFontMemResourceEx(LockResource(data), SizeofResource(program, found), nullptr,
                               &fonts) != nullptr) {
        families.push_back(carried.family);
      }
    }
    return families;
  }();
  return loaded;
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Enumerated(HDC dc, const std::wstring& face) {
  if (face.size() >= LF_FACESIZE) return false;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  face.copy(query.lfFaceName, face.size());
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Asked once a face: the fonts of a system do not come and go while the game runs.
bool Installed(HDC dc, const std::wstring& face) {
  const std::vector<std::wstring>& carried = LoadCarriedFonts();
  if (std::find(carried.begin(), carried.end(), face) != carried.end()) return true;
  static std::map<std::wstring, bool> known;
  auto [it, added] = known.try_emplace(face, false);
  if (added) it->second = Enumerated(dc, face);
  return it->second;
}

bool DrawsEvery(HDC dc, HFONT font, const std::wstring& text) {
  if (text.empty()) return true;
  const HGDIOBJ previous = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  const DWORD mapped = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                        glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, previous);
  if (mapped == GDI_ERROR) return false;
  for (WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

// The first face of the list that is installed and draws the whole text; the last one that is
// installed when none does, which is still the likeliest to.
Font PickFace(LOGFONTW shape, const std::vector<std::wstring>& faces, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  Font chosen;
  for (const std::wstring& face : faces) {
    if (!Installed(dc, face)) continue;
    shape.lfFaceName[face.copy(shape.lfFaceName, LF_FACESIZE - 1)] = L'\0';
    Font candidate(CreateFontIndirectW(&shape));
    const bool complete = DrawsEvery(dc, candidate.get(), text);
    chosen = std::move(candidate);
    if (complete) break;
  }
  DeleteDC(dc);
  if (!chosen) chosen.reset(CreateFontIndirectW(&shape));
  return chosen;
}

}  // namespace

Font CreateFontFor(const TFont& font, const std::wstring& text, int dpi) {
  LOGFONTW shape{};
  shape.lfHeight = -MulDiv(font.height, dpi, 96);
  shape.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
  shape.lfItalic = font.italic() ? TRUE : FALSE;
  shape.lfCharSet = DEFAULT_CHARSET;
  shape.lfQuality = CLEARTYPE_QUALITY;

  std::vector<std::wstring> faces = {Wide(font.face)};
  const std::vector<std::wstring> windowsNames = WindowsNamesOf(font.face);
  faces.insert(faces.end(), windowsNames.begin(), windowsNames.end());
  if (const StandInFont* standIn = StandInFor(font.face)) faces.push_back(Wide(standIn->cutFamily));
  faces.insert(faces.end(), CommonFaces().begin(), CommonFaces().end());
  return PickFace(shape, faces, text);
}

Font NarrowedTo(Font font, const std::wstring& text, int width) {
  HDC dc = CreateCompatibleDC(nullptr);
  const auto measure = [&](HFONT candidate, TEXTMETRICW* metrics) {
    const HGDIOBJ previous = SelectObject(dc, candidate);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (metrics != nullptr) GetTextMetricsW(dc, metrics);
    SelectObject(dc, previous);
    return extent.cx;
  };
  TEXTMETRICW metrics{};
  const LONG natural = measure(font.get(), &metrics);
  if (natural > width) {
    LOGFONTW shape{};
    GetObjectW(font.get(), sizeof shape, &shape);
    // Glyphs scale with the average character width, though not exactly: a step narrower until
    // the text fits.
    shape.lfWidth = std::max<LONG>(1, metrics.tmAveCharWidth * width / natural);
    for (;;) {
      Font narrowed(CreateFontIndirectW(&shape));
      const bool fits = measure(narrowed.get(), nullptr) <= width || shape.lfWidth == 1;
      font = std::move(narrowed);
      if (fits) break;
      --shape.lfWidth;
    }
  }
  DeleteDC(dc);
  return font;
}

Font CreateMessageFont(const std::wstring& text, int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  std::vector<std::wstring> faces = {metrics.lfMessageFont.lfFaceName};
  faces.insert(faces.end(), CommonFaces().begin(), CommonFaces().end());
  return PickFace(metrics.lfMessageFont, faces, text);
}

}  // namespace vcl::win32
