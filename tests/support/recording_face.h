#pragma once

#include <string>
#include <vector>

#include "vcl/face.h"

namespace testing_support {

// A face that draws nothing and writes down, one line each, what it is told, in words a test
// can compare: "add 0.2 button tab 1 'Start'", "visible 0.3 off", "arm 350", ...
class RecordingFace final : public vcl::Face {
 public:
  const vcl::Clock& clock() const override { return clock_; }

  void OpenWindow(int window, const vcl::TFormFrame& frame, vcl::TColor) override {
    Write("open " + std::to_string(window) + " '" + frame.caption + "'");
  }
  void AddControl(int window, int control, const vcl::ControlLook& look) override {
    static const char* const kKinds[] = {"label", "picture", "button", "edit"};
    std::string line = "add " + Name(window, control) + " " + kKinds[static_cast<int>(look.kind)];
    if (look.tabPosition >= 0) line += " tab " + std::to_string(look.tabPosition);
    if (look.label >= 0) line += " named by " + Name(window, look.label);
    if (!look.visible) line += " hidden";
    if (!look.enabled) line += " disabled";
    Write(line + " '" + (look.kind == vcl::ControlKind::Picture ? look.picture : look.text) + "'");
  }
  void FinishWindow(int window) override { Write("finish " + std::to_string(window)); }
  void ShowWindow(int window) override { Write("show " + std::to_string(window)); }
  void HideWindow(int window) override { Write("hide " + std::to_string(window)); }
  void SetVisible(int window, int control, bool visible) override {
    Write("visible " + Name(window, control) + (visible ? " on" : " off"));
  }
  void SetEnabled(int window, int control, bool enabled) override {
    Write("enabled " + Name(window, control) + (enabled ? " on" : " off"));
  }
  void SetText(int window, int control, const std::string& text) override {
    Write("text " + Name(window, control) + " '" + text + "'");
  }
  void Focus(int window, int control) override { Write("focus " + Name(window, control)); }
  void ArmWake(vcl::Millis delay) override { Write("arm " + std::to_string(delay.count())); }
  void CancelWake() override { Write("cancel"); }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    Write("error box '" + caption + "' '" + text + "'");
  }
  void RunLoop() override { Write("loop"); }
  void End() override { Write("end"); }

  // Input as the player or the wake-up would give it.
  void Send(const vcl::Input& input) const { Report(input); }
  // What was told since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

  vcl::SimulatedClock clock_;

 private:
  static std::string Name(int window, int control) {
    return std::to_string(window) + "." + std::to_string(control);
  }
  void Write(std::string line) { lines_.push_back(std::move(line)); }

  std::vector<std::string> lines_;
};

}  // namespace testing_support
