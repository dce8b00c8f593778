#pragma once

#include <memory>
#include <utility>

#include "tests/support/plain_form.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"

namespace testing_support {

// The main window and another, on a face through the presenter, for the presenter's tests and the
// face contract to fill with controls of their own.
template <class FaceType>
class TwoWindows {
 public:
  TwoWindows(std::unique_ptr<FaceType> face, const char* title, const vcl::TFormFrame& main,
             const vcl::TFormFrame& other)
      : face_(face.get()), presenter_(&vcl::PresentOn(app_, std::move(face))) {
    app_.Title = title;
    app_.CreateForm(main_);
    app_.CreateForm(other_);
    main_->setFrame(main);
    other_->setFrame(other);
  }

  vcl::TApplication app_;
  FaceType* face_;
  vcl::Presenter* presenter_;
  PlainForm* main_ = nullptr;
  PlainForm* other_ = nullptr;
};

}  // namespace testing_support
