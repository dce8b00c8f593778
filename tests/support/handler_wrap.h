#pragma once

#include <functional>
#include <utility>

#include "vcl/controls.h"

namespace testing_support {

// Lets a test or a benchmark see a handler run: `before` just before it, `after` just after.
inline void Wrap(vcl::TNotifyEvent& handler, std::function<void()> before,
                 std::function<void()> after = {}) {
  handler = [original = handler, before = std::move(before),
             after = std::move(after)](vcl::TObject* sender) {
    if (before) before();
    original(sender);
    if (after) after();
  };
}

}  // namespace testing_support
