#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vcl/face.h"

namespace testing_support {

// Passes everything between a face and the presenter, and keeps what the face reported and
// when, and when each wake-up was due: what the contract holds a face to beyond what it shows.
class WatchedFace final : public vcl::Face {
 public:
  struct Reported {
    vcl::Input input;
    vcl::Millis at;
    vcl::Millis due;  // of the wake-up armed last
  };

  explicit WatchedFace(std::unique_ptr<vcl::Face> face) : face_(std::move(face)) {
    face_->Connect([this](const vcl::Input& input) {
      reported_.push_back({input, clock().now(), due_});
      Report(input);
    });
  }

  const std::vector<Reported>& reported() const { return reported_; }
  // The player's clicks and keys reported from the `from`th report on.
  int ClicksAndKeysFrom(std::size_t from) const {
    int count = 0;
    for (std::size_t i = from; i < reported_.size(); ++i) {
      const vcl::Input& input = reported_[i].input;
      count += !std::holds_alternative<vcl::input::Wake>(input) &&
               !std::holds_alternative<vcl::input::Focused>(input) &&
               !std::holds_alternative<vcl::input::ErrorBoxClosed>(input);
    }
    return count;
  }

  const vcl::Clock& clock() const override { return face_->clock(); }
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
  void ArmWake(vcl::Millis delay) override {
    due_ = clock().now() + delay;
    face_->ArmWake(delay);
  }
  void CancelWake() override { face_->CancelWake(); }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    face_->ShowErrorBox(caption, text);
  }
  void SetBlocked(bool blocked) override { face_->SetBlocked(blocked); }
  void RunLoop() override { face_->RunLoop(); }
  void End() override { face_->End(); }

 private:
  std::unique_ptr<vcl::Face> face_;
  std::vector<Reported> reported_;
  vcl::Millis due_{0};
};

}  // namespace testing_support
