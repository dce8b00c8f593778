#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "vcl/face.h"

namespace testing_support {

// A player at one face, for the face contract (face_contract.cpp): input given as the face's
// toolkit takes it from a player, and what the face shows read back from the toolkit. Windows and
// controls are named by their numbers, as the face knows them.
class FaceDriver {
 public:
  virtual ~FaceDriver() = default;

  // The face the contract's presenter draws on; asked for once.
  virtual std::unique_ptr<vcl::Face> Face() = 0;
  // Lets the face run until `done` holds, or for a while, long enough for any case, when it never
  // does; whether it held.
  virtual bool RunUntil(const std::function<bool()>& done) = 0;

  // A click of the main mouse button on a button or a text box.
  virtual void Click(int window, int control) = 0;
  // A click on a window's own surface, in design pixels.
  virtual void ClickAt(int window, int x, int y, vcl::input::MouseButton button) = 0;
  // A key pressed wherever the focus is, held for `repeats` repeats, and let go.
  virtual void PressKey(vcl::input::Key key, int repeats = 0) = 0;
  // Characters typed wherever the focus is.
  virtual void Type(const std::string& text) = 0;

  // The control of a game window that has the keyboard focus, -1 for the window itself when it
  // has the keys and none of its controls has; none while an error box has it.
  virtual std::optional<std::pair<int, int>> Focus() = 0;
  virtual std::string TextOf(int window, int control) = 0;
  // A button or a text box as the screen shows it now, in bytes that differ whenever anything
  // the player sees of it does.
  virtual std::string Seen(int window, int control) = 0;
  virtual bool Shown(int window) = 0;
  virtual bool Shown(int window, int control) = 0;
  virtual int ErrorBoxes() = 0;
  // A window's outer frame on the screen, in the screen's pixels.
  virtual vcl::TBounds Place(int window) = 0;
};

// The driver of the face under test, and the scale of the screen it runs on, in percent; each
// face's contract test defines them.
std::unique_ptr<FaceDriver> MakeFaceDriver();
int ScreenScale();

}  // namespace testing_support
