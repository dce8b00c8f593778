// The face contract on the Windows face (under Wine in ./test): the player's mouse and keys sent
// through the system's input queue, as a real player's come, so that a window the face blocked
// never sees them; what is shown read back from the system's windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/start.h"
#include "tests/contract/face_driver.h"
#include "tests/windows/error_boxes.h"
#include "tests/windows/shot.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_face.h"

namespace testing_support {
namespace {

constexpr int kControlsAtMost = 64;
constexpr DWORD kPatience = 10000;  // ms

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Mouse(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // Absolute places run from 0 to 65535 across the screen.
  input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  return input;
}

INPUT Key(WORD key, DWORD flags = 0) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  return input;
}

// The pointer goes back to the screen's corner, away from every window: a window that comes up
// under a pointer left over a button would otherwise be clicked again under Wine.
void ClickOnScreen(POINT at, bool primary) {
  Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at),
        Mouse(primary ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN),
        Mouse(primary ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP),
        Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {0, 0})});
}

// What the loop is run until: the thread's own timer looks every 10 ms and ends the loop.
struct Wait {
  std::function<bool()> done;
  DWORD until = 0;
};
Wait waiting;

class WindowsDriver final : public FaceDriver {
 public:
  std::unique_ptr<vcl::Face> Face() override {
    auto face = std::make_unique<vcl::win32::Win32Face>(kProgramName);
    face_ = face.get();
    return face;
  }
  bool RunUntil(const std::function<bool()>& done) override {
    if (done()) return true;
    waiting = {done, GetTickCount() + kPatience};
    const UINT_PTR look = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      if (waiting.done() || GetTickCount() > waiting.until) PostQuitMessage(0);
    });
    face_->RunLoop();  // returns at the quit message
    KillTimer(nullptr, look);
    return done();
  }

  void Click(int window, int control) override {
    RECT r;
    GetWindowRect(face_->window(window).ChildOf(control), &r);
    ClickOnScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, true);
  }
  void ClickAt(int window, int x, int y, vcl::input::MouseButton button) override {
    HWND handle = face_->window(window).handle();
    // The screen's pixel under the design pixel's middle, as a player aiming at it hits: at
    // 200 % the second of its two, at 150 % the one that holds more of it.
    const int dpi = static_cast<int>(GetDpiForWindow(handle));
    const auto under = [dpi](int design) { return (2 * design + 1) * dpi / (2 * 96); };
    POINT at{under(x), under(y)};
    ClientToScreen(handle, &at);
    ClickOnScreen(at, button == vcl::input::MouseButton::Primary);
  }
  void PressKey(vcl::input::Key key, int repeats) override {
    KeysReachTheFocus();
    const WORD code = key == vcl::input::Key::Enter ? VK_RETURN : VK_TAB;
    const bool shifted = key == vcl::input::Key::ShiftTab;
    std::vector<INPUT> inputs;
    if (shifted) inputs.push_back(Key(VK_SHIFT));
    for (int i = 0; i <= repeats; ++i) inputs.push_back(Key(code));
    inputs.push_back(Key(code, KEYEVENTF_KEYUP));
    if (shifted) inputs.push_back(Key(VK_SHIFT, KEYEVENTF_KEYUP));
    Send(inputs);
  }
  void Type(const std::string& text) override {
    KeysReachTheFocus();
    std::vector<INPUT> inputs;
    for (wchar_t c : vcl::win32::Wide(text)) {
      INPUT down{};
      down.type = INPUT_KEYBOARD;
      down.ki.wScan = c;
      down.ki.dwFlags = KEYEVENTF_UNICODE;
      INPUT up = down;
      up.ki.dwFlags |= KEYEVENTF_KEYUP;
      inputs.push_back(down);
      inputs.push_back(up);
    }
    Send(inputs);
  }

  std::optional<std::pair<int, int>> Focus() override {
    HWND focused = GetFocus();
    for (int window = 0; focused != nullptr && window < face_->windows(); ++window) {
      if (focused == face_->window(window).handle()) return std::pair{window, -1};
      for (int control = 0; control < kControlsAtMost; ++control) {
        if (face_->window(window).ChildOf(control) == focused) return std::pair{window, control};
      }
    }
    return std::nullopt;
  }
  std::string TextOf(int window, int control) override {
    HWND box = face_->window(window).ChildOf(control);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)), L'\0');
    GetWindowTextW(box, text.data(), static_cast<int>(text.size()) + 1);
    return vcl::win32::Narrow(text);
  }
  // Read back from the screen once what the system has yet to paint of it is painted.
  std::string Seen(int window, int control) override {
    HWND child = face_->window(window).ChildOf(control);
    UpdateWindow(child);
    const Shot shot = ClientOf(child);
    return {reinterpret_cast<const char*>(shot.pixels.data()),
            shot.pixels.size() * sizeof(COLORREF)};
  }
  bool Shown(int window) override { return IsWindowVisible(face_->window(window).handle()); }
  bool Shown(int window, int control) override {
    return (GetWindowLongW(face_->window(window).ChildOf(control), GWL_STYLE) & WS_VISIBLE) != 0;
  }
  int ErrorBoxes() override { return testing_support::OpenErrorBoxes(); }
  vcl::TBounds Place(int window) override {
    RECT r;
    GetWindowRect(face_->window(window).handle(), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }

 private:
  // The system sends keys to the foreground window, which follows the focus a moment later.
  void KeysReachTheFocus() {
    ASSERT_TRUE(RunUntil([] {
      HWND focused = GetFocus();
      return focused == nullptr || GetForegroundWindow() == GetAncestor(focused, GA_ROOT);
    })) << "the focused window never came to the foreground";
  }

  vcl::win32::Win32Face* face_ = nullptr;
};

}  // namespace

std::unique_ptr<FaceDriver> MakeFaceDriver() {
  return std::make_unique<WindowsDriver>();
}

// Wine's LogPixels, set for the whole run.
int ScreenScale() {
  return MulDiv(static_cast<int>(GetDpiForSystem()), 100, 96);
}

}  // namespace testing_support
