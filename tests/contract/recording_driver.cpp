// The face contract on the recording face, in simulated time: the rules as the presenter decides
// them, before any toolkit adds its own.
#include "tests/contract/face_driver.h"
#include "tests/support/recording_face.h"

namespace testing_support {
namespace {

class RecordingDriver final : public FaceDriver {
 public:
  std::unique_ptr<vcl::Face> Face() override {
    auto face = std::make_unique<RecordingFace>();
    face_ = face.get();
    return face;
  }
  // A minute of simulated time, in steps of 10 ms.
  bool RunUntil(const std::function<bool()>& done) override {
    for (int step = 0; step < 6000; ++step) {
      if (done()) return true;
      face_->RunUntil(face_->clock_.now() + vcl::Millis{10});
    }
    return done();
  }

  void Click(int window, int control) override { face_->Click(window, control); }
  void ClickAt(int window, int x, int y, vcl::input::MouseButton button) override {
    face_->ClickAt(window, x, y, button);
  }
  void PressKey(vcl::input::Key key, int repeats) override { face_->PressKey(key, repeats); }
  void Type(const std::string& text) override { face_->Type(text); }

  std::optional<std::pair<int, int>> Focus() override { return face_->focus(); }
  std::string TextOf(int window, int control) override { return face_->At(window, control).text; }
  std::string Seen(int window, int control) override { return face_->Seen(window, control); }
  bool Shown(int window) override { return face_->window(window).shown; }
  bool Shown(int window, int control) override { return face_->At(window, control).look.visible; }
  int ErrorBoxes() override { return face_->errorBoxes(); }
  // Design pixels are its screen's.
  vcl::TBounds Place(int window) override { return face_->window(window).frame.bounds; }

 private:
  RecordingFace* face_ = nullptr;
};

}  // namespace

std::unique_ptr<FaceDriver> MakeFaceDriver() {
  return std::make_unique<RecordingDriver>();
}

int ScreenScale() {
  return 100;
}

}  // namespace testing_support
