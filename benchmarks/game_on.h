#pragma once

#include <memory>
#include <utility>

#include "app/start.h"
#include "vcl/vcl.h"

// The game's windows created as the program creates them, on a face the benchmark keeps a hold
// of to drive or inspect.
template <class Face>
Face& StartGameOn(vcl::TApplication& application) {
  auto owned = std::make_unique<Face>();
  Face& face = *owned;
  application.Initialize(std::move(owned));
  StartGame(application);
  return face;
}
