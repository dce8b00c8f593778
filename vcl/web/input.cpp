// What the page feeds in: the player's input and the wake-up, each by the page's window number
// and, for controls, their number among the form's components.
#include <emscripten/emscripten.h>

#include "vcl/web/web_face.h"

namespace {

void Pass(const vcl::Input& input) {
  if (const vcl::web::WebFace* face = vcl::web::WebFace::Running()) face->Pass(input);
}

vcl::input::MouseButton ButtonOf(int primary) {
  return primary != 0 ? vcl::input::MouseButton::Primary : vcl::input::MouseButton::Other;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_wake() {
  Pass(vcl::input::Wake{});
}

EMSCRIPTEN_KEEPALIVE void web_press_button(int window, int control) {
  Pass(vcl::input::ButtonClick{window, control});
}

EMSCRIPTEN_KEEPALIVE void web_type_text(int window, int control, const char* text) {
  Pass(vcl::input::TextTyped{window, control, text});
}

EMSCRIPTEN_KEEPALIVE void web_mouse_down(int window, int x, int y, int primary) {
  Pass(vcl::input::Press{window, x, y, ButtonOf(primary)});
}

EMSCRIPTEN_KEEPALIVE void web_mouse_up(int window, int x, int y, int primary) {
  Pass(vcl::input::Release{window, x, y, ButtonOf(primary)});
}

// key: 0 Enter, 1 Tab, 2 Shift+Tab, as vcl::input::Key counts them.
EMSCRIPTEN_KEEPALIVE void web_key(int window, int control, int key, int repeat) {
  if (key < 0 || key > static_cast<int>(vcl::input::Key::ShiftTab)) return;
  Pass(vcl::input::KeyDown{window, control, static_cast<vcl::input::Key>(key), repeat != 0});
}

EMSCRIPTEN_KEEPALIVE void web_focused(int window, int control) {
  Pass(vcl::input::Focused{window, control});
}

EMSCRIPTEN_KEEPALIVE void web_error_box_closed() {
  Pass(vcl::input::ErrorBoxClosed{});
}

EMSCRIPTEN_KEEPALIVE void web_close(int window) {
  Pass(vcl::input::CloseBox{window});
}

EMSCRIPTEN_KEEPALIVE void web_start() {
  if (vcl::web::WebFace* face = vcl::web::WebFace::Running()) face->Start();
}

// Up to this many of what the page has not been told of its windows yet: 1 when there was any.
EMSCRIPTEN_KEEPALIVE int web_describe_next(int calls) {
  vcl::web::WebFace* face = vcl::web::WebFace::Running();
  return face != nullptr && face->DescribeNext(calls) ? 1 : 0;
}

}  // extern "C"
