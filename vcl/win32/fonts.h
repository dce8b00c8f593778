#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "vcl/graphics.h"

namespace vcl::win32 {

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The designed face where it is installed, else the first look-alike that is, common on Japanese
// and other Windows, then the fonts Debian installs for Wine. A face is taken only if it has a
// glyph for every character of the text, so that none is drawn as an empty box.
Font CreateFontFor(const TFont& font, const std::wstring& text, int dpi);

// The font, narrowed if the text drawn in it would be wider than `width` pixels, so that a
// stand-in face wider than the designed one ends where the designed words end.
Font NarrowedTo(Font font, const std::wstring& text, int width);

// The system's message font for a dialog's text, or a Japanese face when it lacks a glyph.
Font CreateMessageFont(const std::wstring& text, int dpi);

}  // namespace vcl::win32
