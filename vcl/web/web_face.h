#pragma once

#include "vcl/face.h"
#include "vcl/web/performance_clock.h"

namespace vcl::web {

// The layer on a web page: every call goes to the page's desktop, and the page's input comes
// back through Pass.
class WebFace final : public Face {
 public:
  WebFace();
  ~WebFace() override;
  WebFace(const WebFace&) = delete;
  WebFace& operator=(const WebFace&) = delete;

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
  // Hands the thread back to the browser's event loop: it never returns.
  void RunLoop() override;
  void End() override;

  void Pass(const Input& input) const { Report(input); }
  // The face the page's input goes to: the one that lives, from before its first window opens.
  static WebFace* Running();

 private:
  PerformanceClock clock_;
};

}  // namespace vcl::web
