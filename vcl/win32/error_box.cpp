/*
 * Shows one message in a top-level window whose object lives on the heap and belongs to the
 * window. Open creates the window and its three children at zero size; Layout then measures the
 * text and places everything, and does so again when the screen's scale changes. Messages reach
 * the object through a pointer kept in the window's user data. OK and the close box both end in
 * DestroyWindow, whose last message deletes the object and only then runs the callback.
 */
#include "vcl/win32/error_box.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// No modal dialog frame: the system leaves that frame's caption without the game's icon.
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
// In pixels at 96 dots per inch, as the system's own message box is laid out.
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kLongestLine = 400;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
// As a static control lays out its text.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL;

}  // namespace

ErrorBox::ErrorBox(std::wstring text, std::function<void(HWND)> onClosed)
    : text_(std::move(text)), onClosed_(std::move(onClosed)) {}

HWND ErrorBox::Open(const std::wstring& className, const std::wstring& caption,
                    const std::wstring& text, std::function<void(HWND)> onClosed) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  // A class already registered under this name is used as it is, so a second box can open while
  // the first still stands.
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &type)) {
    type.cbSize = sizeof type;
    type.lpfnWndProc = &ErrorBox::Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(1));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    type.lpszClassName = className.c_str();
    RegisterClassExW(&type);
  }
  auto* box = new ErrorBox(text, std::move(onClosed));
  // The box travels as the creation parameter, so that Procedure can tie it to the window at
  // WM_NCCREATE. The size stays zero here because Layout needs an existing window to ask for its
  // dots per inch.
  box->window_ = CreateWindowExW(kExStyle, className.c_str(), caption.c_str(), kStyle, 0, 0, 0, 0,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), box);
  box->icon_ = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0,
                               box->window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  // SS_EDITCONTROL and SS_NOPREFIX match kTextFormat: were they to differ, the text would wrap at
  // other places than Layout measured, or lose its ampersands.
  box->message_ = CreateWindowExW(
      0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0,
      0, 0, 0, box->window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  box->ok_ = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
      box->window_, reinterpret_cast<HMENU>(IDOK), GetModuleHandleW(nullptr), nullptr);
  box->Layout();
  ShowWindow(box->window_, SW_SHOW);
  SetForegroundWindow(box->window_);
  SetFocus(box->ok_);
  return box->window_;
}

// Works from the text outwards. At 96 dots per inch, with a 32 pixel icon and a text of 300 by 15,
// the text starts at 12 + 32 + 10 = 54 and ends at 354, the button's top is 12 + 32 + 12 = 56, and
// the client area becomes 366 by 94.
void ErrorBox::Layout() {
  dpi_ = GetDpiForWindow(window_);
  auto scaled = [this](int designPixels) { return MulDiv(designPixels, dpi_, 96); };
  // The assignment frees the former font, so both controls must be given the new one straight
  // after.
  font_ = CreateMessageFont(text_, dpi_);
  SendMessageW(message_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

  HDC dc = GetDC(window_);
  const HGDIOBJ previous = SelectObject(dc, font_.get());
  RECT text{0, 0, scaled(kLongestLine), 0};
  // Draws nothing: DT_CALCRECT only fits the rectangle to the text, in the font selected above.
  DrawTextW(dc, text_.c_str(), -1, &text, kTextFormat | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);

  const int icon = GetSystemMetricsForDpi(SM_CXICON, dpi_);
  const int margin = scaled(kMargin);
  const int textLeft = margin + icon + scaled(kGap);
  const int textHeight = text.bottom - text.top;
  const int textRight = textLeft + text.right;
  // The system's icon drawn at this screen's size, not stretched from another.
  const auto errorIcon =
      static_cast<HICON>(LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, icon, icon, LR_SHARED));
  SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(errorIcon), 0);
  MoveWindow(icon_, margin, margin, icon, icon, FALSE);
  // A text shorter than the icon is centred beside it; a taller one starts at the margin.
  MoveWindow(message_, textLeft, margin + std::max(0, (icon - textHeight) / 2), text.right,
             textHeight, FALSE);
  const int buttonTop = margin + std::max(icon, textHeight) + margin;
  const int width = std::max<int>(textRight + margin, scaled(kButtonWidth) + 2 * margin);
  const int height = buttonTop + scaled(kButtonHeight) + margin;
  MoveWindow(ok_, width - margin - scaled(kButtonWidth), buttonTop, scaled(kButtonWidth),
             scaled(kButtonHeight), FALSE);

  RECT frame{0, 0, width, height};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int outerWidth = frame.right - frame.left;
  const int outerHeight = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - outerWidth) / 2,
               work.top + (work.bottom - work.top - outerHeight) / 2, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK ErrorBox::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* box = static_cast<ErrorBox*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    box->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
  }
  auto* box = reinterpret_cast<ErrorBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (box == nullptr) return DefWindowProcW(window, message, w, l);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // The callback is a member, so it is moved out before the box is deleted. It runs last and
    // finds the box already gone.
    const auto onClosed = std::move(box->onClosed_);
    delete box;
    onClosed(window);
    return DefWindowProcW(window, message, w, l);
  }
  return box->Handle(message, w, l);
}

LRESULT ErrorBox::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      // OK, Enter and Escape all close it.
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) DestroyWindow(window_);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DPICHANGED:
      Layout();
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProcW(window_, message, w, l);
  }
}

}  // namespace vcl::win32
