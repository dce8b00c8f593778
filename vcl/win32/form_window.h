#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "vcl/form.h"
#include "vcl/win32/fonts.h"

namespace vcl::win32 {

class Win32Platform;

// A form on the screen: a top-level window whose own surface draws the labels and pictures, with
// a child window for every button and edit box. It only shows what the layer holds and passes
// input back in; Sync() brings it up to date after every event.
class FormWindow {
 public:
  FormWindow(TForm& form, Win32Platform& platform);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const { return window_; }
  TForm& form() const { return form_; }
  // The button behind a child window of this form, if it is one.
  TButton* ButtonOf(HWND child) const;
  // The child window of a button or edit box of this form, if it has one.
  HWND ChildOf(const TControl& control) const;
  // The font a label, button or edit box of this form is drawn in, as chosen for this screen.
  HFONT FontOf(const TControl& control) const;

  void Sync();

 private:
  struct Child {
    TWinControl* control;
    HWND window;
    std::wstring sample;  // the text its font must draw
    Font font;
  };
  // Labels and pictures, painted by the form in stacking order.
  struct Drawn {
    TControl* control;
    bool shown;  // as last painted
    std::wstring text;
    Font font;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);

  void CreateChildren();
  void PlaceFrame();
  void ApplyDpi(int dpi);
  void Paint(HDC dc);
  void ShowOnTop();
  void SyncChild(Child& child);
  RECT ToScreenPixels(const TBounds& bounds) const;
  POINT ToDesignPixels(LPARAM at) const;

  TForm& form_;
  Win32Platform& platform_;
  HWND window_ = nullptr;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<Child> children_;
  std::vector<Drawn> drawn_;
  bool syncing_ = false;  // edits report the layer's own text as a change
};

}  // namespace vcl::win32
