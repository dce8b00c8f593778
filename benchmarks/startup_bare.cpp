// What any Qt Widgets program with six windows costs: the yardstick for the game's start-up
// and memory. Six empty windows of the game's sizes and captions; the first is shown.
#include <QApplication>
#include <QWidget>
#include <array>

#include "benchmarks/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  struct Frame {
    const char* caption;
    int left, top, width, height;
  };
  const Frame frames[] = {
      {"モコポン", 317, 140, 405, 496},   {"モコポン", 398, 231, 329, 247},
      {"モコポン", 290, 213, 400, 246},   {"ピチャポン", 285, 168, 489, 425},
      {"ピチャポン", 291, 218, 331, 209}, {"ピチャポン（クリア）", 335, 204, 386, 270}};
  std::array<QWidget, 6> windows;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    windows[i].setWindowTitle(QString::fromUtf8(frames[i].caption));
    windows[i].setGeometry(frames[i].left, frames[i].top, frames[i].width, frames[i].height);
  }
  QuitAfterFirstPaint();
  windows[0].show();
  return app.exec();
}
