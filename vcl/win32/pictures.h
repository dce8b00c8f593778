#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace vcl::win32 {

// The game's bitmaps, built into the program as resources named after their pictures, each
// loaded once on first use.
class Pictures {
 public:
  Pictures() = default;
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // Nothing when the program carries no bitmap of that name.
  HBITMAP Get(const std::string& name);

  // Unscaled at 96 dots per inch, each pixel a block of whole screen pixels above it, opaque,
  // and cut to the picture's bounds.
  void Draw(HDC dc, const std::string& name, RECT bounds, int dpi);

 private:
  std::map<std::string, HBITMAP> loaded_;
};

}  // namespace vcl::win32
