#include "vcl/win32/form_window.h"

#include <windowsx.h>

#include <algorithm>

#include "vcl/application.h"
#include "vcl/win32/button_face.h"
#include "vcl/win32/colors.h"
#include "vcl/win32/paint.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_platform.h"

namespace vcl::win32 {

namespace {

const wchar_t* const kClassName = L"MokoponForm";
// The ordinary sizeable frame: a larger window shows more of its background, and the controls
// stay at their designed places.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr UINT_PTR kWhileMoving = 1;
// What an edit box of the game shows: counts, signed.
const wchar_t* const kDigits = L"-0123456789";

int Scaled(int designPixels, int dpi) {
  return MulDiv(designPixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

void RegisterFormClass() {
  static const bool registered = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its form
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(1));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = kClassName;
    return RegisterClassExW(&type) != 0;
  }();
  (void)registered;
}

}  // namespace

FormWindow::FormWindow(TForm& form, Win32Platform& platform) : form_(form), platform_(platform) {
  RegisterFormClass();
  const TBounds& b = form.frame().bounds;
  window_ = CreateWindowExW(kExStyle, kClassName, Wide(form.frame().caption).c_str(), kStyle,
                            b.left, b.top, b.width, b.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::Procedure));
  CreateChildren();
  ApplyDpi(GetDpiForWindow(window_));
  PlaceFrame();
}

FormWindow::~FormWindow() {
  // The form may be gone already: the window must not call back into it while it is destroyed.
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
  DestroyWindow(window_);
}

void FormWindow::CreateChildren() {
  // Child windows in tab order, which is the order the dialog keys move focus in.
  std::vector<TWinControl*> tabOrder;
  for (const auto& component : form_.components()) {
    if (auto* label = dynamic_cast<TLabel*>(component.get())) {
      drawn_.push_back({label, false, Wide(label->caption()), nullptr});
    } else if (auto* image = dynamic_cast<TImage*>(component.get())) {
      drawn_.push_back({image, false, {}, nullptr});
    } else if (auto* control = dynamic_cast<TWinControl*>(component.get())) {
      if (dynamic_cast<TSpinEdit*>(control) == nullptr) tabOrder.push_back(control);
    }
  }
  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](TWinControl* a, TWinControl* b) { return a->tabOrder() < b->tabOrder(); });
  for (TWinControl* control : tabOrder) {
    HWND child = nullptr;
    std::wstring sample;
    if (auto* button = dynamic_cast<TButton*>(control)) {
      sample = Wide(button->caption());
      child = CreateWindowExW(0, L"BUTTON", sample.c_str(),
                              WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, 0, 0, 0,
                              window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      sample = kDigits + Wide(edit->text());
      child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(edit->text()).c_str(),
                              WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, window_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    }
    children_.push_back({control, child, std::move(sample), nullptr});
  }
}

// Designed places are at 96 dots per inch; on a scaled screen everything grows with the scale.
void FormWindow::ApplyDpi(int dpi) {
  dpi_ = dpi;
  for (Drawn& drawn : drawn_) {
    if (auto* label = dynamic_cast<TLabel*>(drawn.control)) {
      drawn.font = CreateFontFor(label->font(), drawn.text, dpi_);
    }
  }
  for (Child& child : children_) {
    child.font = CreateFontFor(child.control->font(), child.sample, dpi_);
    SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(child.font.get()), TRUE);
    const RECT r = ToScreenPixels(child.control->bounds());
    MoveWindow(child.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

// The designed rectangle is the outer one, frame and caption bar included.
void FormWindow::PlaceFrame() {
  const TBounds& b = form_.frame().bounds;
  RECT designFrame{};
  AdjustWindowRectExForDpi(&designFrame, kStyle, FALSE, kExStyle, USER_DEFAULT_SCREEN_DPI);
  RECT client{0, 0, Scaled(b.width - (designFrame.right - designFrame.left), dpi_),
              Scaled(b.height - (designFrame.bottom - designFrame.top), dpi_)};
  AdjustWindowRectExForDpi(&client, kStyle, FALSE, kExStyle, dpi_);
  SetWindowPos(window_, nullptr, Scaled(b.left, dpi_), Scaled(b.top, dpi_),
               client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT FormWindow::ToScreenPixels(const TBounds& b) const {
  return {Scaled(b.left, dpi_), Scaled(b.top, dpi_), Scaled(b.left + b.width, dpi_),
          Scaled(b.top + b.height, dpi_)};
}

POINT FormWindow::ToDesignPixels(LPARAM at) const {
  return {MulDiv(GET_X_LPARAM(at), USER_DEFAULT_SCREEN_DPI, dpi_),
          MulDiv(GET_Y_LPARAM(at), USER_DEFAULT_SCREEN_DPI, dpi_)};
}

TButton* FormWindow::ButtonOf(HWND child) const {
  for (const Child& c : children_) {
    if (c.window == child) return dynamic_cast<TButton*>(c.control);
  }
  return nullptr;
}

HWND FormWindow::ChildOf(const TControl& control) const {
  for (const Child& c : children_) {
    if (c.control == &control) return c.window;
  }
  return nullptr;
}

HFONT FormWindow::FontOf(const TControl& control) const {
  for (const Child& c : children_) {
    if (c.control == &control) return c.font.get();
  }
  for (const Drawn& d : drawn_) {
    if (d.control == &control) return d.font.get();
  }
  return nullptr;
}

void FormWindow::Sync() {
  syncing_ = true;
  for (Child& child : children_) SyncChild(child);
  syncing_ = false;
  for (Drawn& drawn : drawn_) {
    if (drawn.shown == drawn.control->visible()) continue;
    drawn.shown = drawn.control->visible();
    const RECT r = ToScreenPixels(drawn.control->bounds());
    InvalidateRect(window_, &r, FALSE);
  }
  if (form_.visible() && !IsWindowVisible(window_)) {
    ShowOnTop();
  } else if (!form_.visible() && IsWindowVisible(window_)) {
    ShowWindow(window_, SW_HIDE);
  }
}

void FormWindow::SyncChild(Child& child) {
  const bool visible = child.control->visible();
  if ((IsWindowVisible(child.window) != FALSE) != visible) {
    ShowWindow(child.window, visible ? SW_SHOWNA : SW_HIDE);
  }
  const bool enabled = child.control->enabled();
  if ((IsWindowEnabled(child.window) != FALSE) != enabled) EnableWindow(child.window, enabled);
  if (auto* edit = dynamic_cast<TEdit*>(child.control)) {
    const std::wstring text = Wide(edit->text());
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(child.window)), L'\0');
    GetWindowTextW(child.window, shown.data(), static_cast<int>(shown.size()) + 1);
    if (shown != text) SetWindowTextW(child.window, text.c_str());
  }
}

void FormWindow::ShowOnTop() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  if (TWinControl* first = form_.FirstFocusable()) SetFocus(ChildOf(*first));
}

void FormWindow::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off the screen first, so that a picture popping up never flickers.
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP surface = CreateCompatibleBitmap(dc, client.right, client.bottom);
  const HGDIOBJ previous = SelectObject(buffer, surface);
  HBRUSH face = CreateSolidBrush(ToColorRef(form_.color()));
  FillRect(buffer, &client, face);
  DeleteObject(face);
  SetBkMode(buffer, TRANSPARENT);
  for (const Drawn& drawn : drawn_) {
    if (!drawn.control->visible()) continue;
    RECT r = ToScreenPixels(drawn.control->bounds());
    if (auto* label = dynamic_cast<TLabel*>(drawn.control)) {
      const HGDIOBJ font = SelectObject(buffer, drawn.font.get());
      SetTextColor(buffer, ToColorRef(label->font().color));
      // A substitute face wider than the designed one must not lose the end of the text.
      DrawTextW(buffer, drawn.text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
      SelectObject(buffer, font);
    } else if (auto* image = dynamic_cast<TImage*>(drawn.control)) {
      platform_.pictures().Draw(buffer, image->picture(), r, dpi_);
    }
  }
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
  SelectObject(buffer, previous);
  DeleteObject(surface);
  DeleteDC(buffer);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self->Handle(message, w, l);
}

LRESULT FormWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  TApplication& application = form_.application();
  switch (message) {
    case WM_PAINT:
      return AnswerPaint(window_, [this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_CTLCOLOREDIT:
      for (const Child& child : children_) {
        if (child.window != reinterpret_cast<HWND>(l)) continue;
        auto dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, ToColorRef(child.control->font().color));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    // The system's button draws its caption in black and its own font weight: the game's
    // buttons have designed colours.
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(l);
      if (header.code != NM_CUSTOMDRAW) break;
      for (const Child& child : children_) {
        auto* button = dynamic_cast<TButton*>(child.control);
        if (child.window != header.hwndFrom || button == nullptr) continue;
        return DrawButton(*reinterpret_cast<const NMCUSTOMDRAW*>(l), child.font.get(),
                          ToColorRef(button->font().color), child.sample);
      }
      break;
    }
    case WM_COMMAND: {
      const auto child = reinterpret_cast<HWND>(l);
      if (HIWORD(w) == BN_CLICKED) {
        if (TButton* button = ButtonOf(child)) {
          platform_.Deliver([&application, button] { application.PressButton(*button); });
        }
        return 0;
      }
      if (HIWORD(w) == EN_CHANGE && !syncing_) {
        for (const Child& c : children_) {
          auto* edit = dynamic_cast<TEdit*>(c.control);
          if (c.window != child || edit == nullptr) continue;
          std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)), L'\0');
          GetWindowTextW(child, text.data(), static_cast<int>(text.size()) + 1);
          platform_.Deliver(
              [&application, edit, utf8 = Narrow(text)] { application.TypeText(*edit, utf8); });
        }
        return 0;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      SetCapture(window_);
      const POINT at = ToDesignPixels(l);
      platform_.Deliver([&] { application.MouseDown(form_, at.x, at.y); });
      return 0;
    }
    case WM_LBUTTONUP: {
      ReleaseCapture();
      const POINT at = ToDesignPixels(l);
      platform_.Deliver([&] { application.MouseUp(form_, at.x, at.y); });
      return 0;
    }
    case WM_CLOSE:
      // The layer decides: the main window ends the program, any other hides.
      platform_.Deliver([&] { application.CloseByPlayer(form_); });
      return 0;
    // Moving a window runs a loop of the system's own until the button is released: a timer
    // of the window keeps the game's ticks coming meanwhile, if less precisely.
    case WM_ENTERSIZEMOVE:
      SetTimer(window_, kWhileMoving, USER_TIMER_MINIMUM, nullptr);
      return 0;
    case WM_EXITSIZEMOVE:
      KillTimer(window_, kWhileMoving);
      return 0;
    case WM_TIMER:
      if (w == kWhileMoving) platform_.RunDueTimersIfWoken();
      return 0;
    case WM_DPICHANGED: {
      ApplyDpi(HIWORD(w));
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

}  // namespace vcl::win32
