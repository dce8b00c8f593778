// The face contract on the page: the game's own face drawing through the page's own desktop.js
// and desktop.css, in Chromium. The player's mouse and keys are the browser's trusted input, as a
// player's come, given by the test that holds the browser (tests/web/contract_test.mjs); what is
// shown is read from the page the desktop built (page.js). While a case waits, the program
// sleeps (Asyncify) and the browser runs its events: the page's input reaches the face as it
// would in a game.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/contract/face_driver.h"
#include "vcl/web/web_face.h"

// clang-format off
EM_ASYNC_JS(void, js_click, (int window, int control), {
  await Contract.click(window, control);
});
EM_ASYNC_JS(void, js_click_at, (int window, int x, int y, int primary), {
  await Contract.clickAt(window, x, y, primary !== 0);
});
EM_ASYNC_JS(void, js_press_key, (int key, int repeats), {
  await Contract.pressKey(key, repeats);
});
EM_ASYNC_JS(void, js_type, (const char* text), {
  await Contract.type(UTF8ToString(text));
});
EM_ASYNC_JS(void, js_next_turn, (), { await Contract.nextTurn(); });
EM_ASYNC_JS(int, js_look_at, (int window, int control), {
  return lengthBytesUTF8(await Contract.lookAt(window, control));
});
EM_JS(void, js_seen, (char* out, int size), { stringToUTF8(Contract.seen, out, size); });
EM_JS(int, js_focused_window, (), { return Contract.focused()[0]; });
EM_JS(int, js_focused_control, (), { return Contract.focused()[1]; });
EM_JS(int, js_text_of, (int window, int control, char* out, int size), {
  return stringToUTF8(Contract.textOf(window, control), out, size);
});
EM_JS(int, js_window_shown, (int window), { return Contract.windowShown(window) ? 1 : 0; });
EM_JS(int, js_control_shown, (int window, int control), { return Contract.controlShown(window, control) ? 1 : 0; });
EM_JS(int, js_error_boxes, (), { return Contract.errorBoxes(); });
EM_JS(void, js_place, (int window, int* out), { HEAP32.set(Contract.place(window), out >> 2); });
EM_JS(int, js_screen_scale, (), { return Math.round(window.devicePixelRatio * 100); });
EM_JS(void, js_finished, (int failed), { Contract.finished(failed); });
// clang-format on

namespace testing_support {
namespace {

constexpr double kPatienceMs = 10000;

class PageDriver final : public FaceDriver {
 public:
  std::unique_ptr<vcl::Face> Face() override { return std::make_unique<vcl::web::WebFace>(); }
  // The browser's turn between looks: its events, the page's input and the face's wake-up run.
  bool RunUntil(const std::function<bool()>& done) override {
    const double until = emscripten_get_now() + kPatienceMs;
    while (!done()) {
      if (emscripten_get_now() > until) return false;
      js_next_turn();
    }
    return true;
  }

  void Click(int window, int control) override { js_click(window, control); }
  void ClickAt(int window, int x, int y, vcl::input::MouseButton button) override {
    js_click_at(window, x, y, button == vcl::input::MouseButton::Primary ? 1 : 0);
  }
  void PressKey(vcl::input::Key key, int repeats) override {
    js_press_key(static_cast<int>(key), repeats);
  }
  void Type(const std::string& text) override { js_type(text.c_str()); }

  std::optional<std::pair<int, int>> Focus() override {
    const int window = js_focused_window();
    if (window < 0) return std::nullopt;
    return std::pair{window, js_focused_control()};
  }
  std::string TextOf(int window, int control) override {
    std::array<char, 4096> text{};
    js_text_of(window, control, text.data(), static_cast<int>(text.size()));
    return text.data();
  }
  std::string Seen(int window, int control) override {
    std::vector<char> seen(static_cast<std::size_t>(js_look_at(window, control)) + 1);
    js_seen(seen.data(), static_cast<int>(seen.size()));
    return seen.data();
  }
  bool Shown(int window) override { return js_window_shown(window) != 0; }
  bool Shown(int window, int control) override { return js_control_shown(window, control) != 0; }
  int ErrorBoxes() override { return js_error_boxes(); }
  vcl::TBounds Place(int window) override {
    std::array<int, 4> at{};
    js_place(window, at.data());
    return {at[0], at[1], at[2], at[3]};
  }
};

}  // namespace

std::unique_ptr<FaceDriver> MakeFaceDriver() {
  return std::make_unique<PageDriver>();
}

// The browser's device pixel ratio, which the test sets for each run.
int ScreenScale() {
  return js_screen_scale();
}

}  // namespace testing_support

// The cases run while the page lives; the test that holds the browser is told when they are done.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  js_finished(failed);
  return failed;
}
