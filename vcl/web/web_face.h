#pragma once

#include <functional>
#include <map>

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
  // The task after the program's start: the page is told of the windows brought up in it.
  void Start();
  // Tells the page up to this many of the calls kept back, from the first window it has not
  // been told all of yet; false when none was left.
  bool DescribeNext(int calls);
  // The face the page's input goes to: the one that lives, from before its first window opens.
  static WebFace* Running();

 private:
  // A window the page has not shown is described to it only when it is first shown or focused,
  // or when the page, idle after its first paint, asks for the next: the program's start then
  // crosses to the page for the first window's controls alone. What the page is told of each
  // window keeps its order.
  void Tell(int window, std::function<void()> call);
  // A window shown or focused is described to the page now; during the program's start, in the
  // task after it, so that on a slow phone neither the start nor the first window's description
  // holds the thread for long.
  void Bring(int window);
  void Describe(int window);
  void SendControl(int window, int control, const ControlLook& look);

  PerformanceClock clock_;
  std::map<int, std::vector<std::function<void()>>> untold_;  // window -> the calls kept back
  bool started_ = false;
  std::vector<int> brought_;  // during the start, the windows shown or focused, in order
};

}  // namespace vcl::web
