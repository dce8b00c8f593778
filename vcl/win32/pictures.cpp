/*
 * Draws bitmap resources by name, scaled to the screen's dpi, from a cache that owns every handle
 * until it is destroyed, so callers of Get must not delete what they receive.
 */
#include "vcl/win32/pictures.h"

#include "vcl/win32/wide.h"

namespace vcl::win32 {

Pictures::~Pictures() {
  for (const auto& [name, bitmap] : loaded_) {
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
}

HBITMAP Pictures::Get(const std::string& name) {
  // A failed load stays in the map as null, so it is not tried again.
  auto [it, added] = loaded_.try_emplace(name, nullptr);
  if (added) {
    it->second = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), Wide(name).c_str(),
                                                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  }
  return it->second;
}

void Pictures::Draw(HDC dc, const std::string& name, RECT bounds, int dpi) {
  HBITMAP bitmap = Get(name);
  if (bitmap == nullptr) return;
  BITMAP size{};
  GetObjectW(bitmap, sizeof size, &size);
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap);
  // Keeps the clip and stretch mode set below from outlasting this call.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  // Nearest neighbour: pixel art must not be smoothed when the screen is scaled.
  SetStretchBltMode(dc, COLORONCOLOR);
  // At 144 dpi a bitmap 20 pixels wide covers 30; any excess over the bounds is clipped, not
  // squeezed.
  StretchBlt(dc, bounds.left, bounds.top, MulDiv(size.bmWidth, dpi, 96),
             MulDiv(size.bmHeight, dpi, 96), source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  RestoreDC(dc, saved);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace vcl::win32
