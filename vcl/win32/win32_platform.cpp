#include "vcl/win32/win32_platform.h"

#include <algorithm>

#include "vcl/application.h"
#include "vcl/win32/error_box.h"
#include "vcl/win32/wide.h"

namespace vcl::win32 {

namespace {

// A timer that fires within a fraction of a millisecond where the system offers one, not on the
// next 15.6 ms system tick; an ordinary one elsewhere.
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION of Windows 10 1803, newer than MinGW-w64's headers.
constexpr DWORD kHighResolution = 0x00000002;

HANDLE CreateWakeTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS);
  return timer != nullptr ? timer : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

}  // namespace

Win32Platform::Win32Platform() : wake_(CreateWakeTimer()) {}

Win32Platform::~Win32Platform() {
  application_ = nullptr;  // its forms are gone: boxes closed now must not update their windows
  for (HWND box : std::vector<HWND>(errorBoxes_)) DestroyWindow(box);
  windows_.clear();
  CloseHandle(wake_);
}

void Win32Platform::Attach(TApplication& application) {
  application_ = &application;
  windows_.clear();
  for (const auto& form : application.Forms()) {
    windows_.push_back(std::make_unique<FormWindow>(*form, *this));
  }
  AfterEvent();
}

void Win32Platform::Run(TApplication& application) {
  Attach(application);
  while (!application.Terminated()) {
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &wake_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) Deliver([&application] { application.RunDueTimers(); });
    // Messages waiting are taken after every tick as well: ticks that are always due, from
    // handlers slower than their timers, must not shut out the player's input and the painting.
    MSG message;
    while (!application.Terminated() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      if (TakeKey(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

bool Win32Platform::TakeKey(MSG& message) {
  constexpr LPARAM kRepeated = 1 << 30;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
      (message.lParam & kRepeated) == 0) {
    for (const auto& window : windows_) {
      if (TButton* button = window->ButtonOf(message.hwnd)) {
        Deliver([this, button] { application_->PressButton(*button); });
        return true;
      }
    }
  }
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  const bool ours = std::any_of(windows_.begin(), windows_.end(),
                                [root](const auto& w) { return w->handle() == root; }) ||
                    std::find(errorBoxes_.begin(), errorBoxes_.end(), root) != errorBoxes_.end();
  return root != nullptr && ours && IsDialogMessageW(root, &message);
}

void Win32Platform::Deliver(const std::function<void()>& input) {
  input();
  AfterEvent();
}

void Win32Platform::RunDueTimersIfWoken() {
  if (WaitForSingleObject(wake_, 0) == WAIT_OBJECT_0) {
    Deliver([this] { application_->RunDueTimers(); });
  }
}

void Win32Platform::AfterEvent() {
  for (const auto& window : windows_) window->Sync();
  // While an error box is open it alone takes input, as a modal box would, yet the loop and
  // every timer go on.
  for (const auto& window : windows_) EnableWindow(window->handle(), errorBoxes_.empty());
  if (application_->Terminated()) {
    CancelWaitableTimer(wake_);
    return;
  }
  if (const auto due = application_->scheduler().nextDue()) {
    const auto delay = std::max(Millis{0}, *due - clock_.now());
    LARGE_INTEGER relative;
    relative.QuadPart = -static_cast<LONGLONG>(delay.count()) * 10'000;  // 100 ns, negative
    SetWaitableTimer(wake_, &relative, 0, nullptr, nullptr, FALSE);
  } else {
    CancelWaitableTimer(wake_);
  }
}

void Win32Platform::ShowErrorBox(const std::string& caption, const std::string& text) {
  errorBoxes_.push_back(ErrorBox::Open(Wide(caption), Wide(text), [this](HWND closed) {
    std::erase(errorBoxes_, closed);
    if (application_ != nullptr) AfterEvent();
  }));
}

}  // namespace vcl::win32

namespace vcl {

void TApplication::Initialize(const std::string&) {
  Initialize(std::make_unique<win32::Win32Platform>());
}

}  // namespace vcl
