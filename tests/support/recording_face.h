#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/stepped_clock.h"
#include "vcl/face.h"

namespace testing_support {

// A face that draws nothing and writes down, one line each, what it is told, in words a test
// can compare: "add 0.2 button 'Start'", "finish 0 tab 3 4 2", "visible 0.3 off", "arm 350", ...
// It also keeps what a screen would show (windows, controls, texts, the focus, error boxes) and
// obeys as a toolkit would, so that the face contract can play on it as on a real face.
class RecordingFace final : public vcl::Face {
 public:
  struct Control {
    vcl::ControlLook look;
    std::string text;
  };
  struct Window {
    vcl::TFormFrame frame;
    bool shown = false;
    std::map<int, Control> controls;
  };

  const vcl::Clock& clock() const override { return clock_; }

  void OpenWindow(int window, const vcl::TFormFrame& frame, vcl::TColor) override {
    Write("open " + std::to_string(window) + " '" + frame.caption + "'");
    windows_[window].frame = frame;
  }
  void AddControl(int window, int control, const vcl::ControlLook& look) override {
    static const char* const kKinds[] = {"label", "picture", "button", "edit"};
    std::string line = "add " + Name(window, control) + " " + kKinds[static_cast<int>(look.kind)];
    if (look.label >= 0) line += " named by " + Name(window, look.label);
    if (!look.visible) line += " hidden";
    if (!look.enabled) line += " disabled";
    Write(line + " '" + (look.kind == vcl::ControlKind::Picture ? look.picture : look.text) + "'");
    windows_[window].controls[control] = {look, look.text};
  }
  void FinishWindow(int window, const std::vector<int>& tabChain) override {
    std::string line = "finish ";
    line += std::to_string(window) + " tab";
    for (int control : tabChain) line += ' ' + std::to_string(control);
    Write(line);
  }
  void ShowWindow(int window) override {
    Write("show " + std::to_string(window));
    windows_[window].shown = true;
    focus_.reset();  // a window comes up with no control focused until told
  }
  void HideWindow(int window) override {
    Write("hide " + std::to_string(window));
    windows_[window].shown = false;
    if (focus_ && focus_->first == window) focus_.reset();
  }
  void SetVisible(int window, int control, bool visible) override {
    Write("visible " + Name(window, control) + (visible ? " on" : " off"));
    At(window, control).look.visible = visible;
  }
  void SetEnabled(int window, int control, bool enabled) override {
    Write("enabled " + Name(window, control) + (enabled ? " on" : " off"));
    At(window, control).look.enabled = enabled;
  }
  void SetText(int window, int control, const std::string& text) override {
    Write("text " + Name(window, control) + " '" + text + "'");
    At(window, control).text = text;
  }
  // On the window itself for control -1, "focus 0 none".
  void Focus(int window, int control) override {
    Write("focus " + (control < 0 ? std::to_string(window) + " none" : Name(window, control)));
    if (focus_ != std::pair{window, control}) selected_ = false;
    focus_ = {window, control};
  }
  void SelectText(int window, int control) override {
    Write("select " + Name(window, control));
    selected_ = focus_ == std::pair{window, control};
  }
  void ArmWake(vcl::Millis delay) override {
    Write("arm " + std::to_string(delay.count()));
    clock_.Arm(delay);
  }
  void CancelWake() override {
    Write("cancel");
    clock_.Cancel();
  }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    Write("error box '" + caption + "' '" + text + "'");
    ++errorBoxes_;
    focus_.reset();  // the box's own button takes it
  }
  void SetBlocked(bool blocked) override {
    Write(blocked ? "block" : "unblock");
    blocked_ = blocked;
  }
  void RunLoop() override { Write("loop"); }
  void End() override { Write("end"); }

  // Input as the player or the wake-up would give it.
  void Send(const vcl::Input& input) const { Report(input); }
  // What was told since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

  // The player, as a toolkit would let them play: nothing reaches a window while it is blocked,
  // a hidden window or control, or a disabled one.
  void Click(int window, int control) {
    if (!Reachable(window, control)) return;
    focus_ = {window, control};
    selected_ = false;  // the caret goes after the text
    Report(vcl::input::Focused{window, control});
    if (At(window, control).look.kind == vcl::ControlKind::Button) {
      Report(vcl::input::ButtonClick{window, control});
    }
  }
  void ClickAt(int window, int x, int y, vcl::input::MouseButton button) {
    if (blocked_ || !windows_[window].shown) return;
    Report(vcl::input::Press{window, x, y, button});
    Report(vcl::input::Release{window, x, y, button});
  }
  // Enter in an error box closes it; other keys go to the focused control, or the window that has
  // the keys when none has.
  void PressKey(vcl::input::Key key, int repeats) {
    for (int i = 0; i <= repeats; ++i) {
      if (errorBoxes_ > 0) {
        if (key == vcl::input::Key::Enter && i == 0) {
          --errorBoxes_;
          Report(vcl::input::ErrorBoxClosed{});
        }
      } else if (focus_ && !blocked_) {
        Report(vcl::input::KeyDown{focus_->first, focus_->second, key, i > 0});
      }
    }
  }
  void Type(const std::string& typed) {
    if (!focus_ || focus_->second < 0 || blocked_ || errorBoxes_ > 0) return;
    Control& box = At(focus_->first, focus_->second);
    if (box.look.kind != vcl::ControlKind::Edit || !box.look.enabled) return;
    box.text = (std::exchange(selected_, false) ? "" : box.text) + typed;
    Report(vcl::input::TextTyped{focus_->first, focus_->second, box.text});
  }
  // Moves the clock to each wake-up due by `until` and delivers it.
  void RunUntil(vcl::Millis until) {
    clock_.RunUntil(until, [this] { Report(vcl::input::Wake{}); });
  }

  std::optional<std::pair<int, int>> focus() const { return focus_; }
  // What a screen would show of a control: its text, and whether it has the focus and its text
  // selected.
  std::string Seen(int window, int control) {
    const bool focused = focus_ == std::pair{window, control};
    return At(window, control).text + (focused ? " focused" : "") +
           (focused && selected_ ? " selected" : "");
  }
  const Window& window(int window) { return windows_[window]; }
  Control& At(int window, int control) { return windows_[window].controls.at(control); }
  int errorBoxes() const { return errorBoxes_; }

  SteppedClock clock_;

 private:
  static std::string Name(int window, int control) {
    return std::to_string(window) + "." + std::to_string(control);
  }
  void Write(std::string line) { lines_.push_back(std::move(line)); }
  bool Reachable(int window, int control) {
    const Control& c = At(window, control);
    return !blocked_ && windows_[window].shown && c.look.visible && c.look.enabled;
  }

  std::vector<std::string> lines_;
  std::map<int, Window> windows_;
  std::optional<std::pair<int, int>> focus_;
  int errorBoxes_ = 0;
  bool blocked_ = false;
  bool selected_ = false;  // the focused text box's whole text, as the keys leave it
};

}  // namespace testing_support
