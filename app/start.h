#pragma once

#include <memory>

#include "vcl/application.h"
#include "vcl/face.h"
#include "vcl/presenter.h"

// What the desktop knows the program by: its entry, its icon, its window class.
inline constexpr const char* kProgramName = "mokopon";

// Names the game and creates its six windows, hidden, in their fixed order; the first is the
// main window.
void StartGame(vcl::TApplication& application);

// The game on a face, through the presenter that is returned: the program's start, and the one
// every test and benchmark of the game on a face makes. The windows show once the loop runs.
vcl::Presenter& StartGameOn(vcl::TApplication& application, std::unique_ptr<vcl::Face> face);
