#pragma once

namespace vcl::qt {

// Screen readers meet each game window as a frame named by its caption, as they meet any
// program's main window: Qt tells them of a plain top-level widget as a "filler". Once per
// program; later calls change nothing.
void ExposeWindowsAsFrames();

}  // namespace vcl::qt
