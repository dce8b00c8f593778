// What the page feeds in: the player's input and the wake-up, each by the page's window number
// and, for controls, their index among the form's components.
#include <emscripten/emscripten.h>

#include "vcl/application.h"
#include "vcl/web/web_platform.h"

namespace {

using vcl::TApplication;
using vcl::web::WebPlatform;

template <class C>
C* ControlAt(WebPlatform& platform, int window, int control) {
  vcl::TForm* form = platform.FormAt(window);
  if (form == nullptr || control < 0 || control >= static_cast<int>(form->components().size())) {
    return nullptr;
  }
  return dynamic_cast<C*>(form->components()[control].get());
}

template <class Input>
void Deliver(Input input) {
  if (WebPlatform* platform = WebPlatform::Running()) {
    platform->Deliver([&](TApplication& application) { input(*platform, application); });
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_wake() {
  Deliver([](WebPlatform&, TApplication& application) { application.RunDueTimers(); });
}

EMSCRIPTEN_KEEPALIVE void web_press_button(int window, int control) {
  Deliver([=](WebPlatform& platform, TApplication& application) {
    if (auto* button = ControlAt<vcl::TButton>(platform, window, control)) {
      application.PressButton(*button);
    }
  });
}

EMSCRIPTEN_KEEPALIVE void web_type_text(int window, int control, const char* text) {
  Deliver([=](WebPlatform& platform, TApplication& application) {
    if (auto* edit = ControlAt<vcl::TEdit>(platform, window, control)) {
      application.TypeText(*edit, text);
    }
  });
}

EMSCRIPTEN_KEEPALIVE void web_mouse_down(int window, int x, int y) {
  Deliver([=](WebPlatform& platform, TApplication& application) {
    if (vcl::TForm* form = platform.FormAt(window)) application.MouseDown(*form, x, y);
  });
}

EMSCRIPTEN_KEEPALIVE void web_mouse_up(int window, int x, int y) {
  Deliver([=](WebPlatform& platform, TApplication& application) {
    if (vcl::TForm* form = platform.FormAt(window)) application.MouseUp(*form, x, y);
  });
}

EMSCRIPTEN_KEEPALIVE void web_close(int window) {
  Deliver([=](WebPlatform& platform, TApplication& application) {
    if (vcl::TForm* form = platform.FormAt(window)) application.CloseByPlayer(*form);
  });
}

}  // extern "C"
