#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vcl/clock.h"
#include "vcl/control_look.h"
#include "vcl/form.h"

namespace vcl {

// What a face reports: the player's input and its one wake-up. Windows are named by the number
// of their form in creation order, controls by their number among the form's components.
namespace input {
struct Wake {};
enum class MouseButton { Primary, Other };
struct Press {  // a mouse button goes down on a window's own surface
  int window, x, y;
  MouseButton button;
};
struct Release {
  int window, x, y;
  MouseButton button;
};
struct ButtonClick {  // by the main mouse button or the space bar
  int window, control;
};
// The keys whose meaning the presenter decides. The face leaves them undone and reports them on
// the control that has the focus, or on the window, control -1, when it has the keys and none of
// its controls has; a key held down once per repeat.
enum class Key { Enter, Tab, ShiftTab };
struct KeyDown {
  int window, control;
  Key key;
  bool repeat;
};
// The player put the focus on a control, by the mouse or by bringing its window up; control -1
// for a window that came up with none.
struct Focused {
  int window, control;
};
struct TextTyped {  // the text box's whole text after the player's edit
  int window, control;
  std::string text;
};
struct CloseBox {
  int window;
};
struct ErrorBoxClosed {};  // by the player, one of the error boxes open
}  // namespace input
using Input =
    std::variant<input::Wake, input::Press, input::Release, input::ButtonClick, input::KeyDown,
                 input::Focused, input::TextTyped, input::CloseBox, input::ErrorBoxClosed>;

// A screen for the layer: it only draws what it is told and reports input. What to draw, when,
// where the focus goes, what Enter and Tab do, when the windows take no input and when to wake
// are the presenter's to decide (vcl/presenter.h).
class Face {
 public:
  virtual ~Face() = default;

  virtual const Clock& clock() const = 0;

  // Windows open hidden; their controls are added in stacking order, last on top. The window is
  // then finished with the controls that take the focus in tab order, as far as the face keeps
  // an order of its own (for screen readers, say).
  virtual void OpenWindow(int window, const TFormFrame& frame, TColor color) = 0;
  virtual void AddControl(int window, int control, const ControlLook& look) = 0;
  virtual void FinishWindow(int window, const std::vector<int>& tabChain) = 0;

  // Shows the window in front of the others and makes it the active one.
  virtual void ShowWindow(int window) = 0;
  virtual void HideWindow(int window) = 0;
  virtual void SetVisible(int window, int control, bool visible) = 0;
  virtual void SetEnabled(int window, int control, bool enabled) = 0;
  // A text box's whole text as the layer holds it; never what the player has just typed, which
  // the box shows already.
  virtual void SetText(int window, int control, const std::string& text) = 0;
  // Makes the shown window the active one, if it is not, with the keyboard focus on one of its
  // controls, a text box's text and caret as they were; for control -1 on none: the window itself
  // keeps the keys. Reported back as nothing.
  virtual void Focus(int window, int control) = 0;
  // Selects the whole text of the focused text box, so that what the player types replaces it.
  virtual void SelectText(int window, int control) = 0;

  // One wake-up, replacing any armed before.
  virtual void ArmWake(Millis delay) = 0;
  virtual void CancelWake() = 0;

  // Must not block: every window goes on ticking while the box is open. The box takes the
  // keyboard focus; the face reports when the player closes it.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  // While blocked, no window takes the player's mouse or keys, only the error boxes do.
  virtual void SetBlocked(bool blocked) = 0;
  // Dispatches input until End, then returns; a face whose loop is the browser's never returns,
  // and End leaves the page to say the game has ended.
  virtual void RunLoop() = 0;
  // The program has ended.
  virtual void End() = 0;

  // Where input goes; the presenter connects itself before it draws anything.
  void Connect(std::function<void(const Input&)> report) { report_ = std::move(report); }

 protected:
  void Report(const Input& input) const {
    if (report_) report_(input);
  }

 private:
  std::function<void(const Input&)> report_;
};

}  // namespace vcl
