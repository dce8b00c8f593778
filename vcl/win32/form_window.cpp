#include "vcl/win32/form_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "vcl/win32/accessible_name.h"
#include "vcl/win32/button_face.h"
#include "vcl/win32/colors.h"
#include "vcl/win32/paint.h"
#include "vcl/win32/wide.h"

namespace vcl::win32 {

namespace {

// The ordinary sizeable frame: a larger window shows more of its background, and the controls
// stay at their designed places.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr UINT_PTR kWhileMoving = 1;
// Whatever a player may type into a text box, besides the text it starts with.
const wchar_t* const kTypeable =
    L" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    L"abcdefghijklmnopqrstuvwxyz{|}~";

input::MouseButton ButtonOfMessage(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ? input::MouseButton::Primary
                                                              : input::MouseButton::Other;
}

// MulDiv rounds to the nearest pixel: at 120 dots per inch, 5 becomes 6 (from 6.25) and 7 becomes
// 9 (from 8.75).
int Scaled(int designPixels, int dpi) {
  return MulDiv(designPixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

// The design pixel that holds the middle of a screen pixel: at 200 % both screen pixels of a
// design pixel are its own, where rounding would give the second to the next. Left of or above
// the window (the mouse held down and dragged out) too.
int DesignPixel(int screenPixel, int dpi) {
  const int middle = (2 * screenPixel + 1) * USER_DEFAULT_SCREEN_DPI;
  const int per = 2 * dpi;
  return middle >= 0 ? middle / per : -((per - 1 - middle) / per);
}

// Does nothing when the name is already registered, so several forms can share one class. No
// background brush is set, since Paint fills the window.
void RegisterWindowClass(const std::wstring& name) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &type)) return;
  type.cbSize = sizeof type;
  type.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its own
  type.hInstance = GetModuleHandleW(nullptr);
  type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(1));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = name.c_str();
  RegisterClassExW(&type);
}

}  // namespace

FormWindow::FormWindow(const std::wstring& className, int number, const TFormFrame& frame,
                       TColor color, Pictures& pictures, Reports reports)
    : number_(number),
      frame_(frame),
      color_(color),
      pictures_(pictures),
      reports_(std::move(reports)) {
  RegisterWindowClass(className);
  const TBounds& b = frame.bounds;
  window_ = CreateWindowExW(kExStyle, className.c_str(), Wide(frame.caption).c_str(), kStyle,
                            b.left, b.top, b.width, b.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // The pointer goes in before the procedure, because Procedure uses it without a check. The
  // messages sent during creation go to DefWindowProcW and never reach Handle. As the window holds
  // this address, the object must stay where it is.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::Procedure));
  dpi_ = GetDpiForWindow(window_);
}

FormWindow::~FormWindow() {
  // Nothing is reported while the window goes.
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
  // The child windows go with it; the fonts they use are freed only afterwards, with controls_.
  DestroyWindow(window_);
}

void FormWindow::Add(int control, const ControlLook& look) {
  Control added{control, look, Wide(look.text), {}, nullptr, nullptr};
  // The font is chosen to have a glyph for every character of the sample, so a text box can also
  // draw what is typed later.
  added.sample = look.kind == ControlKind::Edit ? kTypeable + added.text : added.text;
  controls_.push_back(std::move(added));
}

// The Tab key follows the order in which the children are created, so the chain's order is the tab
// order. Every number in it must have been added before, as Find's result is used unchecked. A
// button or text box left out of the chain gets no child window.
void FormWindow::Finish(const std::vector<int>& tabChain) {
  for (int control : tabChain) CreateChild(*Find(control));
  ApplyDpi(dpi_);
  PlaceFrame();
}

// Labels and pictures come out with a null child, which is how the rest of the class knows that
// Paint must draw them. Children start hidden and without size; ApplyDpi places them.
void FormWindow::CreateChild(Control& control) {
  if (control.look.kind == ControlKind::Button) {
    // Without BS_NOTIFY a button would not send BN_SETFOCUS, and its focus would go unreported.
    control.child = CreateWindowExW(0, L"BUTTON", control.text.c_str(),
                                    WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, 0, 0, 0,
                                    window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  } else if (control.look.kind == ControlKind::Edit) {
    control.child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", control.text.c_str(),
                                    WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  if (control.child == nullptr) return;
  if (const Control* label = Find(control.look.label))
    NameForScreenReaders(control.child, label->text);
  EnableWindow(control.child, control.look.enabled);
  if (control.look.visible) ShowWindow(control.child, SW_SHOWNA);
}

// Designed places are at 96 dots per inch; on a scaled screen everything grows with the scale.
void FormWindow::ApplyDpi(int dpi) {
  dpi_ = dpi;
  for (Control& control : controls_) {
    if (control.look.kind == ControlKind::Picture) continue;
    control.font = CreateFontFor(control.look.font, control.sample, dpi_);
    // Zero means no limit. A textWidth of 80 at 144 dots per inch makes the text fit into 120
    // pixels.
    if (control.look.textWidth > 0) {
      control.font =
          NarrowedTo(std::move(control.font), control.text, Scaled(control.look.textWidth, dpi_));
    }
    if (control.child == nullptr) continue;
    // The child only borrows the handle; control.font owns it. Each time that font is replaced,
    // the new one has to be sent.
    SendMessageW(control.child, WM_SETFONT, reinterpret_cast<WPARAM>(control.font.get()), TRUE);
    const RECT r = ToScreenPixels(control.look.bounds);
    MoveWindow(control.child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

// The designed rectangle is the outer one, frame and caption bar included.
void FormWindow::PlaceFrame() {
  const TBounds& b = frame_.bounds;
  // Frames do not grow exactly with the scale, so only the client area is scaled and the frame for
  // the new scale is put around it. If a form of 400 by 300 has a frame taking 16 by 40, its
  // client area is 384 by 260, and 576 by 390 at 144 dots per inch.
  RECT designFrame{};
  AdjustWindowRectExForDpi(&designFrame, kStyle, FALSE, kExStyle, USER_DEFAULT_SCREEN_DPI);
  RECT client{0, 0, Scaled(b.width - (designFrame.right - designFrame.left), dpi_),
              Scaled(b.height - (designFrame.bottom - designFrame.top), dpi_)};
  AdjustWindowRectExForDpi(&client, kStyle, FALSE, kExStyle, dpi_);
  SetWindowPos(window_, nullptr, Scaled(b.left, dpi_), Scaled(b.top, dpi_),
               client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Scales the right and bottom edges rather than the width and height, so that controls which touch
// in the design still touch. At 120 dots per inch, left 1 and width 1 give the edges 1 and 3 (from
// 1.25 and 2.5), and a neighbour designed at 2 starts at 3. The result is relative to the client
// area.
RECT FormWindow::ToScreenPixels(const TBounds& b) const {
  return {Scaled(b.left, dpi_), Scaled(b.top, dpi_), Scaled(b.left + b.width, dpi_),
          Scaled(b.top + b.height, dpi_)};
}

POINT FormWindow::ToDesignPixels(LPARAM at) const {
  return {DesignPixel(GET_X_LPARAM(at), dpi_), DesignPixel(GET_Y_LPARAM(at), dpi_)};
}

// Null when no control has the number. The pointer leads into controls_, so it must not be kept
// across an Add.
const FormWindow::Control* FormWindow::Find(int control) const {
  const auto at = std::find_if(controls_.begin(), controls_.end(),
                               [control](const Control& c) { return c.number == control; });
  return at == controls_.end() ? nullptr : &*at;
}

FormWindow::Control* FormWindow::Find(int control) {
  return const_cast<Control*>(std::as_const(*this).Find(control));
}

FormWindow::Control* FormWindow::ControlOf(HWND child) {
  // Painted controls have a null child, so a null handle would otherwise match the first label or
  // picture.
  if (child == nullptr) return nullptr;
  const auto at = std::find_if(controls_.begin(), controls_.end(),
                               [child](const Control& c) { return c.child == child; });
  return at == controls_.end() ? nullptr : &*at;
}

int FormWindow::NumberOf(HWND child) const {
  const auto at = std::find_if(controls_.begin(), controls_.end(),
                               [child](const Control& c) { return c.child == child; });
  return child == nullptr || at == controls_.end() ? -1 : at->number;
}

int FormWindow::ButtonOf(HWND child) const {
  const auto at = std::find_if(controls_.begin(), controls_.end(), [child](const Control& c) {
    return c.child == child && c.look.kind == ControlKind::Button;
  });
  return child == nullptr || at == controls_.end() ? -1 : at->number;
}

HWND FormWindow::ChildOf(int control) const {
  const Control* found = Find(control);
  return found == nullptr ? nullptr : found->child;
}

// The font still belongs to the control, and the next ApplyDpi frees it: callers must not store or
// delete the handle.
HFONT FormWindow::FontOf(int control) const {
  const Control* found = Find(control);
  return found == nullptr ? nullptr : found->font.get();
}

void FormWindow::ShowOnTop(bool activate) {
  // Raised and shown, but the focus stays where it is.
  if (!activate) {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return;
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

void FormWindow::Hide() {
  ShowWindow(window_, SW_HIDE);
}

void FormWindow::SetVisible(int control, bool visible) {
  Control& c = *Find(control);
  c.look.visible = visible;
  if (c.child != nullptr) {
    ShowWindow(c.child, visible ? SW_SHOWNA : SW_HIDE);
    return;
  }
  // A painted control has no window to show or hide: its rectangle is marked for repainting, and
  // Paint then looks at the flag set above.
  const RECT r = ToScreenPixels(c.look.bounds);
  InvalidateRect(window_, &r, FALSE);
}

void FormWindow::SetEnabled(int control, bool enabled) {
  EnableWindow(Find(control)->child, enabled);
}

void FormWindow::SetText(int control, const std::string& text) {
  Control& c = *Find(control);
  c.text = Wide(text);
  // A text box sends EN_CHANGE before SetWindowTextW returns. The flag keeps a text set by the
  // program from being reported as typed.
  settingText_ = true;
  SetWindowTextW(c.child, c.text.c_str());
  settingText_ = false;
}

// The window itself takes the keys for none: a window's controls give them back to nothing when
// it is active again.
void FormWindow::Focus(int control) {
  HWND focused = control < 0 ? window_ : ChildOf(control);
  lastFocus_ = control < 0 ? nullptr : focused;
  SetFocus(focused);
}

void FormWindow::SelectText(int control) {
  SendMessageW(ChildOf(control), EM_SETSEL, 0, -1);
}

// Draws the controls in the order they were added, so a later one covers an earlier one. Those
// with a child window are skipped, as they draw themselves.
void FormWindow::Paint(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off the screen first, so that a picture popping up never flickers.
  HDC buffer = CreateCompatibleDC(dc);
  // Made to match dc, not buffer: a new memory context holds a monochrome bitmap, and a surface
  // made to match that would have no colours.
  HBITMAP surface = CreateCompatibleBitmap(dc, client.right, client.bottom);
  const HGDIOBJ previous = SelectObject(buffer, surface);
  HBRUSH face = CreateSolidBrush(ToColorRef(color_));
  FillRect(buffer, &client, face);
  DeleteObject(face);
  SetBkMode(buffer, TRANSPARENT);
  for (const Control& control : controls_) {
    if (!control.look.visible || control.child != nullptr) continue;
    RECT r = ToScreenPixels(control.look.bounds);
    if (control.look.kind == ControlKind::Label) {
      const HGDIOBJ font = SelectObject(buffer, control.font.get());
      SetTextColor(buffer, ToColorRef(control.look.font.color));
      // An italic face leans past the end of its last letter.
      DrawTextW(buffer, control.text.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP);
      SelectObject(buffer, font);
    } else if (control.look.kind == ControlKind::Picture) {
      pictures_.Draw(buffer, control.look.picture, r, dpi_);
    }
  }
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
  // The surface must be out of the context before it can be deleted.
  SelectObject(buffer, previous);
  DeleteObject(surface);
  DeleteDC(buffer);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self->Handle(message, w, l);
}

LRESULT FormWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      return AnswerPaint(window_, [this](HDC dc) { Paint(dc); });
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    case WM_CTLCOLOREDIT:
      if (const Control* edit = ControlOf(reinterpret_cast<HWND>(l))) {
        auto dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, ToColorRef(edit->look.font.color));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    // The system's button draws its caption in black and its own font weight: the game's
    // buttons have designed colours.
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(l);
      if (header.code != NM_CUSTOMDRAW || ButtonOf(header.hwndFrom) < 0) break;
      const Control& button = *ControlOf(header.hwndFrom);
      return DrawButton(*reinterpret_cast<const NMCUSTOMDRAW*>(l), button.font.get(),
                        ToColorRef(button.look.font.color), button.text);
    }
    case WM_COMMAND: {
      const auto child = reinterpret_cast<HWND>(l);
      if (HIWORD(w) == BN_CLICKED) {
        if (const int button = ButtonOf(child); button >= 0) {
          reports_.input(input::ButtonClick{number_, button});
        }
        return 0;
      }
      if (HIWORD(w) == BN_SETFOCUS || HIWORD(w) == EN_SETFOCUS) {
        if (const int control = NumberOf(child); control >= 0) {
          lastFocus_ = child;
          reports_.input(input::Focused{number_, control});
        }
        return 0;
      }
      if (HIWORD(w) == EN_CHANGE && !settingText_) {
        if (Control* edit = ControlOf(child)) {
          std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)), L'\0');
          GetWindowTextW(child, text.data(), static_cast<int>(text.size()) + 1);
          edit->text = text;
          reports_.input(input::TextTyped{number_, edit->number, Narrow(text)});
        }
        return 0;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      SetCapture(window_);
      const POINT at = ToDesignPixels(l);
      reports_.input(input::Press{number_, at.x, at.y, ButtonOfMessage(message)});
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      ReleaseCapture();
      const POINT at = ToDesignPixels(l);
      reports_.input(input::Release{number_, at.x, at.y, ButtonOfMessage(message)});
      return 0;
    }
    // As a dialog does, the window gives the focus back to the control that had it last rather
    // than taking it itself; with none, it has the keys itself.
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) break;
      if (lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      SetFocus(window_);
      reports_.input(input::Focused{number_, -1});
      return 0;
    case WM_CLOSE:
      // Whether the window hides or the program ends is for the layer to decide.
      reports_.input(input::CloseBox{number_});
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
      if (w == kWhileMoving) reports_.whileMoving();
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
