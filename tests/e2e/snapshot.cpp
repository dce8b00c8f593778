/*
 * Grabs a screen area and pipes it as a binary PPM into convert, which turns it into the PNG.
 */
#include "snapshot.h"

#include <cstdio>
#include <stdexcept>

namespace e2e {

void SavePng(const XDisplay& display, const Rect& area, const std::string& path) {
  const Pixels pixels = display.Grab(area);
  FILE* convert = popen(("convert ppm:- png:'" + path + "'").c_str(), "w");
  if (convert == nullptr) throw std::runtime_error("cannot run convert");
  std::fprintf(convert, "P6\n%d %d\n255\n", area.width, area.height);
  for (std::uint32_t rgb : pixels.rgb) {
    // 0x1A2B3C goes out as 1A 2B 3C, whatever the machine's byte order.
    const unsigned char bytes[] = {static_cast<unsigned char>(rgb >> 16),
                                   static_cast<unsigned char>(rgb >> 8),
                                   static_cast<unsigned char>(rgb)};
    std::fwrite(bytes, 1, 3, convert);
  }
  // Waits for convert to exit; its status is the only sign of a failed write.
  if (pclose(convert) != 0) throw std::runtime_error("convert could not write " + path);
}

}  // namespace e2e
