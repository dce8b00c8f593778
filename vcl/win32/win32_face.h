#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/face.h"
#include "vcl/win32/accessible_name.h"
#include "vcl/win32/form_window.h"
#include "vcl/win32/pictures.h"
#include "vcl/win32/precise_clock.h"

namespace vcl::win32 {

// The layer on USER and GDI: a window of the system per window, and one waitable timer for the
// wake-up, woken together with the window messages.
class Win32Face final : public Face {
 public:
  // Its window classes are named after the program.
  explicit Win32Face(const std::string& programName);
  ~Win32Face() override;
  Win32Face(const Win32Face&) = delete;
  Win32Face& operator=(const Win32Face&) = delete;

  const Clock& clock() const override { return clock_; }
  void OpenWindow(int window, const TFormFrame& frame, TColor color) override;
  void AddControl(int window, int control, const ControlLook& look) override;
  void FinishWindow(int window, const std::vector<int>& tabChain) override;
  void ShowWindow(int window) override;
  void HideWindow(int window) override;
  void SetVisible(int window, int control, bool visible) override;
  void SetEnabled(int window, int control, bool enabled) override;
  void SetText(int window, int control, const std::string& text) override;
  void Focus(int window, int control) override;
  void SelectText(int window, int control) override;
  void ArmWake(Millis delay) override;
  void CancelWake() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void SetBlocked(bool blocked) override;
  void RunLoop() override;
  void End() override;

  // Reports the wake-up once it is due by the clock: between messages, where the timer's signal
  // would wait for the queue to empty, and in the system's own loops, which do not wait for it,
  // while the player drags a window.
  void ReportWakeIfDue();

  // The windows that draw the layer's, for those who look at them.
  const FormWindow& window(int window) const { return *windows_.at(window); }
  int windows() const { return static_cast<int>(windows_.size()); }
  Pictures& pictures() { return pictures_; }

 private:
  // The keys the presenter decides, from a control of a window, and the dialog keys of the
  // error boxes.
  bool TakeKey(MSG& message);
  void ReportWake();

  ComApartment apartment_;  // first in, last out: the windows answer through it
  std::wstring programName_;
  PreciseClock clock_;
  HANDLE wake_;
  std::optional<Millis> wakeDue_;  // on clock_, while a wake-up is armed
  Pictures pictures_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
  std::vector<HWND> errorBoxes_;
  bool blocked_ = false;
  // The focus moved by what the face is told is not the player's doing.
  bool telling_ = false;
  bool ended_ = false;
};

}  // namespace vcl::win32
