#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "vcl/platform.h"
#include "vcl/win32/form_window.h"
#include "vcl/win32/pictures.h"
#include "vcl/win32/precise_clock.h"

namespace vcl::win32 {

// The layer on USER and GDI: one waitable timer armed for the next due tick, woken together with
// the window messages, and after every event the windows brought up to date from the layer.
class Win32Platform final : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  const Clock& clock() const override { return clock_; }
  void Run(TApplication& application) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;

  // Builds a window for every form and shows what the layer holds, without entering the loop.
  void Attach(TApplication& application);
  const std::vector<std::unique_ptr<FormWindow>>& windows() const { return windows_; }

  // Runs one input of the player, then brings the screen up to date.
  void Deliver(const std::function<void()>& input);
  // Runs the due ticks if the wake-up came: for the system's own loops, which do not wait for it,
  // while the player drags a window.
  void RunDueTimersIfWoken();
  Pictures& pictures() { return pictures_; }

 private:
  void AfterEvent();
  // Keys a window's own procedure never sees, or sees too late: Enter on a button, and the
  // dialog keys (Tab, Space) of every window.
  bool TakeKey(MSG& message);

  PreciseClock clock_;
  HANDLE wake_;
  Pictures pictures_;
  TApplication* application_ = nullptr;
  std::vector<std::unique_ptr<FormWindow>> windows_;
  std::vector<HWND> errorBoxes_;
};

}  // namespace vcl::win32
