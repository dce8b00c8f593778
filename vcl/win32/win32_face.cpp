#include "vcl/win32/win32_face.h"

#include <algorithm>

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

Win32Face::Win32Face(const std::string& programName)
    : programName_(Wide(programName)), wake_(CreateWakeTimer()) {}

Win32Face::~Win32Face() {
  for (HWND box : std::vector<HWND>(errorBoxes_)) DestroyWindow(box);
  windows_.clear();
  CloseHandle(wake_);
}

void Win32Face::OpenWindow(int window, const TFormFrame& frame, TColor color) {
  if (window >= static_cast<int>(windows_.size())) windows_.resize(window + 1);
  windows_[window] = std::make_unique<FormWindow>(
      programName_ + L"Form", window, frame, color, pictures_,
      FormWindow::Reports{[this](const Input& input) {
                            if (!telling_ || !std::holds_alternative<input::Focused>(input)) {
                              Report(input);
                            }
                          },
                          [this] { ReportWakeIfDue(); }});
}

void Win32Face::AddControl(int window, int control, const ControlLook& look) {
  windows_.at(window)->Add(control, look);
}

void Win32Face::FinishWindow(int window, const std::vector<int>& tabChain) {
  windows_.at(window)->Finish(tabChain);
}

// Under an error box a window comes up behind it, blocked, leaving it the keys.
void Win32Face::ShowWindow(int window) {
  telling_ = true;
  EnableWindow(windows_.at(window)->handle(), !blocked_);
  windows_.at(window)->ShowOnTop(!blocked_);
  telling_ = false;
}

void Win32Face::HideWindow(int window) {
  windows_.at(window)->Hide();
}

void Win32Face::SetVisible(int window, int control, bool visible) {
  windows_.at(window)->SetVisible(control, visible);
}

void Win32Face::SetEnabled(int window, int control, bool enabled) {
  windows_.at(window)->SetEnabled(control, enabled);
}

void Win32Face::SetText(int window, int control, const std::string& text) {
  windows_.at(window)->SetText(control, text);
}

void Win32Face::Focus(int window, int control) {
  telling_ = true;
  windows_.at(window)->Focus(control);
  telling_ = false;
}

void Win32Face::SelectText(int window, int control) {
  windows_.at(window)->SelectText(control);
}

void Win32Face::ArmWake(Millis delay) {
  LARGE_INTEGER relative;
  relative.QuadPart = -static_cast<LONGLONG>(delay.count()) * 10'000;  // 100 ns, negative
  SetWaitableTimer(wake_, &relative, 0, nullptr, nullptr, FALSE);
  wakeDue_ = clock_.now() + delay;
}

void Win32Face::CancelWake() {
  CancelWaitableTimer(wake_);
  wakeDue_.reset();
}

void Win32Face::RunLoop() {
  while (!ended_) {
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &wake_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) ReportWake();
    // Messages waiting are taken after every tick as well: ticks that are always due, from
    // handlers slower than their timers, must not shut out the player's input and the painting.
    // Nor may input shut out the ticks: on a starved machine a player's clicks can come faster
    // than they are handled, and the queue would never empty.
    MSG message;
    while (!ended_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      if (!TakeKey(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      ReportWakeIfDue();
    }
  }
}

void Win32Face::ReportWakeIfDue() {
  if (!wakeDue_ || clock_.now() < *wakeDue_) return;
  // The timer may have fired meanwhile: its signal, left, would bring the next wake-up early.
  CancelWaitableTimer(wake_);
  WaitForSingleObject(wake_, 0);
  ReportWake();
}

void Win32Face::ReportWake() {
  wakeDue_.reset();
  Report(input::Wake{});
}

void Win32Face::End() {
  ended_ = true;
}

bool Win32Face::TakeKey(MSG& message) {
  constexpr LPARAM kRepeated = 1 << 30;
  if (message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_TAB)) {
    for (int window = 0; window < static_cast<int>(windows_.size()); ++window) {
      // The window itself has the keys when none of its controls has.
      const bool itself = message.hwnd == windows_[window]->handle();
      const int control = itself ? -1 : windows_[window]->NumberOf(message.hwnd);
      if (control < 0 && !itself) continue;
      const bool shifted = GetKeyState(VK_SHIFT) < 0;
      const input::Key key = message.wParam == VK_RETURN ? input::Key::Enter
                             : shifted                   ? input::Key::ShiftTab
                                                         : input::Key::Tab;
      Report(input::KeyDown{window, control, key, (message.lParam & kRepeated) != 0});
      return true;
    }
  }
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return root != nullptr &&
         std::find(errorBoxes_.begin(), errorBoxes_.end(), root) != errorBoxes_.end() &&
         IsDialogMessageW(root, &message);
}

void Win32Face::SetBlocked(bool blocked) {
  blocked_ = blocked;
  for (const auto& window : windows_) EnableWindow(window->handle(), !blocked);
}

void Win32Face::ShowErrorBox(const std::string& caption, const std::string& text) {
  errorBoxes_.push_back(
      ErrorBox::Open(programName_ + L"ErrorBox", Wide(caption), Wide(text), [this](HWND closed) {
        std::erase(errorBoxes_, closed);
        Report(input::ErrorBoxClosed{});
      }));
}

}  // namespace vcl::win32
