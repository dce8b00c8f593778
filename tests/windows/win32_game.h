#pragma once

#include <memory>
#include <utility>

#include "app/start.h"
#include "tests/support/face_numbers.h"
#include "vcl/presenter.h"
#include "vcl/win32/win32_face.h"

namespace testing_support {

// The game started on the real Windows face as the program starts it, its main window shown as
// the program's loop shows it, without entering the loop: for a test to drive and read back. A
// test that moves the clock itself wraps the face in its own.
class Win32Game {
 public:
  explicit Win32Game(vcl::TApplication& application)
      : Win32Game(application, [](std::unique_ptr<vcl::win32::Win32Face> face) { return face; }) {}
  template <typename Wrap>
  Win32Game(vcl::TApplication& application, Wrap wrap) {
    auto face = std::make_unique<vcl::win32::Win32Face>(kProgramName);
    face_ = face.get();
    presenter_ = &StartGameOn(application, wrap(std::move(face)));
    application.MainForm()->Show();
    presenter_->Attach(application);
  }

  vcl::Presenter& presenter() const { return *presenter_; }
  vcl::win32::Win32Face& face() const { return *face_; }
  const vcl::win32::FormWindow& WindowOf(const vcl::TForm& form) const {
    return face_->window(WindowNumber(form));
  }

 private:
  vcl::Presenter* presenter_ = nullptr;
  vcl::win32::Win32Face* face_ = nullptr;
};

}  // namespace testing_support
