#pragma once

#include <memory>
#include <utility>

#include "app/start.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"

// The game's windows created as the program creates them, on a face the benchmark drives
// through its presenter.
inline vcl::Presenter& StartGameOn(vcl::TApplication& application,
                                   std::unique_ptr<vcl::Face> face) {
  auto presenter = std::make_unique<vcl::Presenter>(std::move(face));
  vcl::Presenter& started = *presenter;
  application.Initialize(std::move(presenter));
  StartGame(application);
  return started;
}
