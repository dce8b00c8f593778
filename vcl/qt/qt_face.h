#pragma once

#include <QMessageBox>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/face.h"
#include "vcl/qt/steady_clock.h"
#include "vcl/qt/window_widget.h"

class QApplication;

namespace vcl::qt {

// The layer on Qt Widgets: one top-level widget per window, one child widget per control, and
// one precise timer for the wake-up.
class QtFace final : public Face {
 public:
  // Starts Qt under the program's name unless it runs already; the desktop finds the program's
  // entry and icon by that name.
  explicit QtFace(const std::string& programName);
  ~QtFace() override;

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

  // The widgets that draw a window and its controls, for those who look at them.
  WindowWidget& window(int window) const { return *windows_.at(window).widget; }
  QWidget* control(int window, int control) const;
  int windows() const { return static_cast<int>(windows_.size()); }

 private:
  // The top error box in front and active, its OK taking the keys: a platform may activate
  // another window in its place.
  void ActivateTopErrorBox();

  struct Window {
    std::unique_ptr<WindowWidget> widget;
    std::map<int, QWidget*> controls;  // by their number, owned by the window
  };

  std::unique_ptr<QApplication> ownApplication_;
  SteadyClock clock_;
  std::vector<Window> windows_;
  std::vector<QMessageBox*> errorBoxes_;  // open, each deleted when closed
  std::unique_ptr<QObject> block_;
  bool blocked_ = false;
  QTimer wake_;
};

}  // namespace vcl::qt
