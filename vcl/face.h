#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "vcl/clock.h"
#include "vcl/control_look.h"
#include "vcl/form.h"

namespace vcl {

// What a face reports: the player's input and its one wake-up. Windows are named by the number
// of their form in creation order, controls by their number among the form's components.
namespace input {
struct Wake {};
struct Press {  // the main mouse button goes down on a window's own surface
  int window, x, y;
};
struct Release {
  int window, x, y;
};
struct ButtonClick {  // by the mouse or the keyboard
  int window, control;
};
struct TextTyped {  // the text box's whole text after the player's edit
  int window, control;
  std::string text;
};
struct CloseBox {
  int window;
};
}  // namespace input
using Input = std::variant<input::Wake, input::Press, input::Release, input::ButtonClick,
                           input::TextTyped, input::CloseBox>;

// A screen for the layer: it only draws what it is told and reports input. What to draw, when,
// where the focus goes and when to wake are the presenter's to decide (vcl/presenter.h).
class Face {
 public:
  virtual ~Face() = default;

  virtual const Clock& clock() const = 0;

  // Windows open hidden; their controls are added in stacking order, last on top. Once a
  // window has all its controls, the tab key can follow their tab positions.
  virtual void OpenWindow(int window, const TFormFrame& frame, TColor color) = 0;
  virtual void AddControl(int window, int control, const ControlLook& look) = 0;
  virtual void FinishWindow(int window) = 0;

  // Shows the window in front of the others and makes it the active one.
  virtual void ShowWindow(int window) = 0;
  virtual void HideWindow(int window) = 0;
  virtual void SetVisible(int window, int control, bool visible) = 0;
  virtual void SetEnabled(int window, int control, bool enabled) = 0;
  virtual void SetText(int window, int control, const std::string& text) = 0;
  virtual void Focus(int window, int control) = 0;

  // One wake-up, replacing any armed before.
  virtual void ArmWake(Millis delay) = 0;
  virtual void CancelWake() = 0;

  // Must not block: every window goes on ticking while the box is open.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  // Dispatches input until End; a face whose loop belongs to someone else may return at once.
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
