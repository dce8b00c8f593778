// The game on Qt's native Wayland platform, on a headless weston without XWayland: Wayland lets
// no program place its windows, so each result window must say which window it belongs to, for
// the compositor to open it over its level's play window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/qt/look/game_on_qt.h"

namespace {

class OnWayland : public ::testing::Test, protected look::GameOnQt {
 protected:
  // Which window the compositor is told the form's window belongs to: "Form1", or "none".
  std::string Owner(const vcl::TForm& form) const {
    const QWindow* window = ViewOf(form).widget.windowHandle();
    if (window == nullptr) return "a window never made";
    const QWindow* owner = window->transientParent();
    if (owner == nullptr) return "none";
    for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"}) {
      if (ViewOf(name).widget.windowHandle() == owner) return name;
    }
    return "a window not the game's";
  }
};

TEST_F(OnWayland, NormalResultsOverTheMainWindow) {
  EXPECT_EQ(Owner(*Form1), "none") << "the main window, as the program starts";
  Press(*Form1->Button1);
  TimeUp(*Form1->SpinEdit1, *Form2);
  EXPECT_EQ(Owner(*Form2), "Form1") << "the normal level's fail window";
  Press(*Form2->Button2);  // リトライ, then a clear
  Press(*Form1->Button1);
  ScoreBy(*Form1->Image1, *Form1->SpinEdit2, 41);
  TimeUp(*Form1->SpinEdit1, *Form3);
  EXPECT_EQ(Owner(*Form3), "Form1") << "the normal level's clear window";
}

// The hard level's window is a play window of its own, shown as the normal level's windows
// hide: it belongs to none.
TEST_F(OnWayland, HardResultsOverTheHardLevelsWindow) {
  ToHardLevel();
  EXPECT_EQ(Owner(*Form4), "none") << "the hard level's window";
  Press(*Form4->ButtonStart);
  TimeUp(*Form4->SpinEdit10, *Form5);
  EXPECT_EQ(Owner(*Form5), "Form4") << "the hard level's fail window";
  Press(*Form5->Button1);  // リトライ, then a clear
  Press(*Form4->ButtonStart);
  ScoreBy(*Form4->Image6, *Form4->SpinEdit12, 41);
  TimeUp(*Form4->SpinEdit10, *Form6);
  EXPECT_EQ(Owner(*Form6), "Form4") << "the hard level's clear window";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A runtime folder and a socket of the test's own, never a desktop's.
  char folder[] = "/tmp/mokopon-wayland-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string socket = "wayland-test";
  int code = 1;
  {
    e2e::ChildProcess weston(
        {"weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0",
         "--width=1280", "--height=1024"},
        {"XDG_RUNTIME_DIR=" + std::string(folder), "WAYLAND_DISPLAY", "DISPLAY"});
    // weston makes its socket once it takes clients: the one wait on its start.
    const std::filesystem::path path = std::filesystem::path(folder) / socket;
    for (int i = 0; i < 300 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "weston made no socket %s within 30 s\n", path.c_str());
    } else {
      setenv("XDG_RUNTIME_DIR", folder, 1);
      setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "wayland", 1);
      unsetenv("DISPLAY");
      // The windows draw in shared memory, as widgets do: without OpenGL, whose driver Qt would
      // load and unload before LeakSanitizer could name what it keeps.
      setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none", 1);
      QApplication application(argc, argv);
      code = RUN_ALL_TESTS();
    }
  }
  std::filesystem::remove_all(folder);
  return code;
}
