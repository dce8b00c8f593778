/*
 * Stands between a presenter and a real face so that a subclass can step into either direction of
 * traffic. Calls go down through the virtual methods to the wrapped face, and input comes back
 * through the callback connected in the constructor, then Relay, then Report. A subclass changes a
 * call by overriding its method, and watches or alters input by overriding Relay.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/face.h"

namespace testing_support {

// A face that passes everything on to the face it wraps, and its input back: the tests' wrappers
// override only what they change or watch.
class ForwardingFace : public vcl::Face {
 public:
  // The callback holds this object's address, so the object must stay where it is while the
  // wrapped face can report.
  explicit ForwardingFace(std::unique_ptr<vcl::Face> face) : face_(std::move(face)) {
    face_->Connect([this](const vcl::Input& input) { Relay(input); });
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
  void SelectText(int window, int control) override { face_->SelectText(window, control); }
  // A subclass that keeps the wake-up itself overrides this, CancelWake and clock together, as
  // DrivenFace does, so that arming, cancelling and the due time stay on one clock.
  void ArmWake(vcl::Millis delay) override { face_->ArmWake(delay); }
  void CancelWake() override { face_->CancelWake(); }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    face_->ShowErrorBox(caption, text);
  }
  void SetBlocked(bool blocked) override { face_->SetBlocked(blocked); }
  void RunLoop() override { face_->RunLoop(); }
  void End() override { face_->End(); }

 protected:
  // What the wrapped face reported, on its way to the presenter.
  virtual void Relay(const vcl::Input& input) { Report(input); }

 private:
  std::unique_ptr<vcl::Face> face_;
};

}  // namespace testing_support
