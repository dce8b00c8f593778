#pragma once

#include <algorithm>
#include <iterator>

#include "vcl/application.h"

namespace testing_support {

// The numbers a face knows windows and controls by: a form's place among the application's
// forms, a control's among its form's components.
inline int WindowNumber(const vcl::TForm& form) {
  const auto& forms = form.application().Forms();
  const auto at =
      std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.get() == &form; });
  return static_cast<int>(std::distance(forms.begin(), at));
}

inline int ControlNumber(const vcl::TControl& control) {
  const auto& components = control.owner().components();
  const auto at = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c.get() == &control; });
  return static_cast<int>(std::distance(components.begin(), at));
}

}  // namespace testing_support
