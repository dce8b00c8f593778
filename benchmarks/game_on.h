#pragma once

#include <memory>
#include <utility>

#include "app/window_set.h"
#include "vcl/vcl.h"

// The game's windows created as the program creates them, on a face the benchmark keeps a hold
// of to drive or inspect.
template <class Face>
Face& StartGameOn(vcl::TApplication& application) {
  auto owned = std::make_unique<Face>();
  Face& face = *owned;
  application.Initialize(std::move(owned));
  application.Title = "モコポン";
  CreateWindowSet();
  return face;
}
