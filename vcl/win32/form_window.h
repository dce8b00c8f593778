#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/control_look.h"
#include "vcl/face.h"
#include "vcl/form.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/pictures.h"

namespace vcl::win32 {

// A window on the screen: a top-level window whose own surface draws the labels and pictures,
// with a child window for every button and text box. It draws what it is told and reports the
// player's input on it.
class FormWindow {
 public:
  struct Reports {
    std::function<void(const Input&)> input;
    // Moving a window runs the system's own loop, which never waits for the wake-up.
    std::function<void()> whileMoving;
  };
  FormWindow(const std::wstring& className, int number, const TFormFrame& frame, TColor color,
             Pictures& pictures, Reports reports);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Controls come in stacking order; the child windows are made once all have come, in tab
  // order, which is the order screen readers go through them in.
  void Add(int control, const ControlLook& look);
  void Finish(const std::vector<int>& tabChain);

  // In front of the others, and the active window unless told otherwise.
  void ShowOnTop(bool activate);
  void Hide();
  void SetVisible(int control, bool visible);
  void SetEnabled(int control, bool enabled);
  void SetText(int control, const std::string& text);
  // On a control, or on the window itself for -1.
  void Focus(int control);
  void SelectText(int control);

  HWND handle() const { return window_; }
  // The button behind a child window of this window, or -1.
  int ButtonOf(HWND child) const;
  // The button or text box behind a child window of this window, or -1.
  int NumberOf(HWND child) const;
  // The child window of a button or text box, if it is one.
  HWND ChildOf(int control) const;
  // The font a label, button or text box is drawn in, as chosen for this screen.
  HFONT FontOf(int control) const;

 private:
  struct Control {
    int number;
    ControlLook look;
    std::wstring text;    // as drawn
    std::wstring sample;  // what its font must draw
    HWND child = nullptr;
    Font font;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);

  const Control* Find(int control) const;
  Control* Find(int control);
  Control* ControlOf(HWND child);
  void CreateChild(Control& control);
  void PlaceFrame();
  void ApplyDpi(int dpi);
  void Paint(HDC dc);
  RECT ToScreenPixels(const TBounds& bounds) const;
  POINT ToDesignPixels(LPARAM at) const;

  int number_;
  TFormFrame frame_;
  TColor color_;
  Pictures& pictures_;
  Reports reports_;
  HWND window_ = nullptr;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<Control> controls_;  // in stacking order
  bool settingText_ = false;       // a text box reports the text it is given as typed
  HWND lastFocus_ = nullptr;       // given back when the window is active again
};

}  // namespace vcl::win32
