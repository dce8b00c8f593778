#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Pictures of what GDI drew, read back pixel by pixel as a player would see them.
namespace testing_support {

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Reads back what a device context holds, as a player would see it.
inline Shot Read(HDC source, int left, int top, int width, int height) {
  Shot shot{width, height, {}};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(source);
  const HGDIOBJ previous = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  GdiFlush();
  const auto* bgra = static_cast<const std::uint8_t*>(bits);
  shot.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    shot.pixels[i] = RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(dib);
  return shot;
}

inline Shot ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Shot shot = Read(dc, 0, 0, client.right, client.bottom);
  ReleaseDC(window, dc);
  return shot;
}

// What a drawing would put on the screen: a surface of the given colour, drawn on.
inline Shot Drawn(int width, int height, COLORREF background,
                  const std::function<void(HDC)>& draw) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previous = SelectObject(memory, surface);
  HBRUSH brush = CreateSolidBrush(background);
  const RECT whole{0, 0, width, height};
  FillRect(memory, &whole, brush);
  DeleteObject(brush);
  draw(memory);
  Shot shot = Read(memory, 0, 0, width, height);
  SelectObject(memory, previous);
  DeleteObject(surface);
  DeleteDC(memory);
  return shot;
}

}  // namespace testing_support
