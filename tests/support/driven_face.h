#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/face.h"

namespace testing_support {

// A real face on a clock the test moves. Everything is drawn by the face it wraps and the
// player's input comes from it; only the one wake-up is held here, and the test delivers it with
// the clock moved to its due time, so a 30-second game costs what its events and painting cost.
// Neither the presenter nor the game can tell.
class DrivenFace final : public vcl::Face {
 public:
  explicit DrivenFace(std::unique_ptr<vcl::Face> face) : face_(std::move(face)) {
    face_->Connect([this](const vcl::Input& input) { Report(input); });
  }

  // Moves the clock to the armed wake-up and delivers it; false when none is armed.
  bool StepToWake() {
    if (!due_) return false;
    clock_.set(*std::exchange(due_, std::nullopt));
    Report(vcl::input::Wake{});
    return true;
  }
  bool ended() const { return ended_; }

  const vcl::Clock& clock() const override { return clock_; }
  void ArmWake(vcl::Millis delay) override { due_ = clock_.now() + delay; }
  void CancelWake() override { due_.reset(); }
  // The test's loop is the loop.
  void RunLoop() override {}
  void End() override {
    ended_ = true;
    face_->End();
  }

  void OpenWindow(int window, const vcl::TFormFrame& frame, vcl::TColor color) override {
    face_->OpenWindow(window, frame, color);
  }
  void AddControl(int window, int control, const vcl::ControlLook& look) override {
    face_->AddControl(window, control, look);
  }
  void FinishWindow(int window, const std::vector<int>& tabChain) override {
    face_->FinishWindow(window, tabChain);
  }
  void ShowWindow(int window) override { face_->ShowWindow(window); }
  void HideWindow(int window) override { face_->HideWindow(window); }
  void SetVisible(int window, int control, bool visible) override {
    face_->SetVisible(window, control, visible);
  }
  void SetEnabled(int window, int control, bool enabled) override {
    face_->SetEnabled(window, control, enabled);
  }
  void SetText(int window, int control, const std::string& text) override {
    face_->SetText(window, control, text);
  }
  void Focus(int window, int control) override { face_->Focus(window, control); }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    face_->ShowErrorBox(caption, text);
  }
  void SetBlocked(bool blocked) override { face_->SetBlocked(blocked); }

 private:
  std::unique_ptr<vcl::Face> face_;
  vcl::SimulatedClock clock_;
  std::optional<vcl::Millis> due_;
  bool ended_ = false;
};

}  // namespace testing_support
