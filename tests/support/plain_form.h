#pragma once

#include "vcl/form.h"

namespace testing_support {

// A window with no design of its own, for the layer's tests to fill.
class PlainForm : public vcl::TForm {
 public:
  using TForm::TForm;
};

}  // namespace testing_support
