#pragma once

#include <QImage>
#include <map>
#include <set>
#include <string>

#include "tests/qt/look/view.h"
#include "tests/support/design.h"

namespace look {

// What a window shows in one state a player meets, beyond its design: the boxes' texts and
// the controls the game has greyed.
struct State {
  std::string name;                             // "idle", "playing", "result"
  std::map<std::string, std::string> boxTexts;  // by control; else the designed text
  std::set<std::string> disabled;               // controls greyed in this state
  int minimumPictures = 0;                      // pictures the state must show
};

// Checks a window as drawn (client: its client area in device pixels, at the screen's scale)
// against its design: caption, client size, each text's words, ink place, ink colour and
// font, each picture's pixels, greyed controls, tab order. Reports every difference in one
// failure, and leaves the client picture with the designed rectangles drawn on it beside the
// test.
void CheckWindow(const design::Window& window, const View& view, const QImage& client, double scale,
                 const State& state);

// The keyboard focus lands where the design says when the window shows.
void CheckFocusOnShow(const design::Window& window, const View& view);

const design::Window& WindowNamed(const std::string& form);

// Where a failing look test leaves its pictures: the test's working directory.
std::string OutputPath(const std::string& file);

}  // namespace look
