#pragma once

#include <memory>

#include "app/start.h"
#include "tests/support/face_numbers.h"
#include "vcl/presenter.h"
#include "vcl/qt/qt_face.h"

namespace testing_support {

// The game started as the program starts it, on real widgets that a test or a benchmark keeps a
// hold of to drive or inspect.
class QtGame {
 public:
  explicit QtGame(vcl::TApplication& application) {
    auto face = std::make_unique<vcl::qt::QtFace>(kProgramName);
    face_ = face.get();
    presenter_ = &StartGameOn(application, std::move(face));
  }

  vcl::Presenter& presenter() const { return *presenter_; }
  vcl::qt::QtFace& face() const { return *face_; }
  vcl::qt::WindowWidget& WindowOf(const vcl::TForm& form) const {
    return face_->window(WindowNumber(form));
  }
  template <class W = QWidget>
  W* WidgetOf(const vcl::TControl& control) const {
    return dynamic_cast<W*>(face_->control(WindowNumber(control.owner()), ControlNumber(control)));
  }

 private:
  vcl::Presenter* presenter_ = nullptr;
  vcl::qt::QtFace* face_ = nullptr;
};

}  // namespace testing_support
