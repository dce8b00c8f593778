// What the page feeds in: the player's input and the wake-up, each by the page's window number
// and, for controls, their number among the form's components.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include "vcl/web/web_face.h"

namespace {

void Pass(const vcl::Input& input) {
  if (const vcl::web::WebFace* face = vcl::web::WebFace::Running()) face->Pass(input);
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

EMSCRIPTEN_KEEPALIVE void web_mouse_down(int window, int x, int y) {
  Pass(vcl::input::Press{window, x, y});
}

EMSCRIPTEN_KEEPALIVE void web_mouse_up(int window, int x, int y) {
  Pass(vcl::input::Release{window, x, y});
}

EMSCRIPTEN_KEEPALIVE void web_close(int window) {
  Pass(vcl::input::CloseBox{window});
}

// The bytes the program holds allocated, which the page's soak reads after every game: the
// WebAssembly memory only ever grows, and by whole pages.
EMSCRIPTEN_KEEPALIVE size_t web_heap_in_use() {
  return mallinfo().uordblks;
}

}  // extern "C"
