#include "vcl/web/web_face.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "vcl/web/styles.h"

// The page's desktop (desktop.js). Windows are named by the number of their form, controls
// by their number among the form's components.
// clang-format off
EM_JS(void, js_open_window, (int window, const char* caption, int left, int top, int width, int height, const char* background), {
  Desktop.openWindow(window, UTF8ToString(caption), left, top, width, height, UTF8ToString(background));
});
EM_JS(void, js_add_label, (int window, int control, int left, int top, int width, int height, const char* caption, const char* font, const char* color, int textWidth), {
  Desktop.addLabel(window, control, left, top, width, height, UTF8ToString(caption), UTF8ToString(font), UTF8ToString(color), textWidth);
});
EM_JS(void, js_add_picture, (int window, int control, int left, int top, int width, int height, const char* picture, const char* subject), {
  Desktop.addPicture(window, control, left, top, width, height, UTF8ToString(picture), UTF8ToString(subject));
});
EM_JS(void, js_add_button, (int window, int control, int left, int top, int width, int height, const char* caption, const char* font, const char* color), {
  Desktop.addButton(window, control, left, top, width, height, UTF8ToString(caption), UTF8ToString(font), UTF8ToString(color));
});
EM_JS(void, js_add_edit, (int window, int control, int left, int top, int width, int height, const char* text, const char* font, const char* color, int label), {
  Desktop.addEdit(window, control, left, top, width, height, UTF8ToString(text), UTF8ToString(font), UTF8ToString(color), label);
});
EM_JS(void, js_finish_window, (int window, const int* chain, int count), {
  Desktop.finishWindow(window, Array.from(HEAP32.subarray(chain >> 2, (chain >> 2) + count)));
});
EM_JS(void, js_show_window, (int window), { Desktop.showWindow(window); });
EM_JS(void, js_hide_window, (int window), { Desktop.hideWindow(window); });
EM_JS(void, js_set_visible, (int window, int control, int visible), { Desktop.setVisible(window, control, visible !== 0); });
EM_JS(void, js_set_enabled, (int window, int control, int enabled), { Desktop.setEnabled(window, control, enabled !== 0); });
EM_JS(void, js_set_text, (int window, int control, const char* text), { Desktop.setText(window, control, UTF8ToString(text)); });
EM_JS(void, js_focus, (int window, int control), { Desktop.focus(window, control); });
EM_JS(void, js_select_text, (int window, int control), { Desktop.selectText(window, control); });
EM_JS(void, js_arm_wake, (double delayMs), { Desktop.armWake(delayMs); });
EM_JS(void, js_cancel_wake, (), { Desktop.cancelWake(); });
EM_JS(void, js_show_error_box, (const char* caption, const char* text), { Desktop.showErrorBox(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, js_set_blocked, (int blocked), { Desktop.setBlocked(blocked !== 0); });
EM_JS(void, js_show_ended, (), { Desktop.showEnded(); });
EM_JS(void, js_start_after_this_task, (), { Desktop.startAfterThisTask(); });
// clang-format on

namespace vcl::web {

namespace {

WebFace* running = nullptr;

}  // namespace

// The page's listeners only ever run once the program has handed the thread back, so input
// reaches the face whether the program waits in RunLoop or, as a test does, in a loop of its own.
WebFace::WebFace() {
  running = this;
}
WebFace::~WebFace() {
  if (running == this) running = nullptr;
}

WebFace* WebFace::Running() {
  return running;
}

void WebFace::OpenWindow(int window, const TFormFrame& frame, TColor color) {
  const TBounds& b = frame.bounds;
  js_open_window(window, frame.caption.c_str(), b.left, b.top, b.width, b.height,
                 ColorCss(color).c_str());
  untold_[window];
}

void WebFace::Tell(int window, std::function<void()> call) {
  const auto untold = untold_.find(window);
  if (untold == untold_.end()) {
    call();
  } else {
    untold->second.push_back(std::move(call));
  }
}

void WebFace::Bring(int window) {
  if (started_) {
    Describe(window);
    return;
  }
  if (brought_.empty()) js_start_after_this_task();
  brought_.push_back(window);  // one brought twice is described once: Describe tells all it kept
}

void WebFace::Start() {
  started_ = true;
  for (const int window : std::exchange(brought_, {})) Describe(window);
}

void WebFace::Describe(int window) {
  auto untold = untold_.extract(window);
  if (untold.empty()) return;
  for (const auto& call : untold.mapped()) call();
}

bool WebFace::DescribeNext(int calls) {
  if (untold_.empty()) return false;
  auto& untold = untold_.begin()->second;
  const auto told = untold.begin() + std::min<std::ptrdiff_t>(calls, std::ssize(untold));
  std::for_each(untold.begin(), told, [](const auto& call) { call(); });
  untold.erase(untold.begin(), told);
  if (untold.empty()) untold_.erase(untold_.begin());
  return true;
}

void WebFace::AddControl(int window, int control, const ControlLook& look) {
  Tell(window, [this, window, control, look] { SendControl(window, control, look); });
}

// The page draws a control visible and enabled at first.
void WebFace::SendControl(int window, int control, const ControlLook& look) {
  const TBounds& b = look.bounds;
  const std::string font = FontCss(look.font);
  const std::string color = ColorCss(look.font.color);
  switch (look.kind) {
    case ControlKind::Label:
      js_add_label(window, control, b.left, b.top, b.width, b.height, look.text.c_str(),
                   font.c_str(), color.c_str(), look.textWidth);
      break;
    case ControlKind::Picture:
      js_add_picture(window, control, b.left, b.top, b.width, b.height, look.picture.c_str(),
                     look.subject.c_str());
      break;
    case ControlKind::Button:
      js_add_button(window, control, b.left, b.top, b.width, b.height, look.text.c_str(),
                    font.c_str(), color.c_str());
      break;
    case ControlKind::Edit:
      js_add_edit(window, control, b.left, b.top, b.width, b.height, look.text.c_str(),
                  font.c_str(), color.c_str(), look.label);
      break;
  }
  if (!look.visible) js_set_visible(window, control, 0);
  if (TakesFocus(look.kind) && !look.enabled) js_set_enabled(window, control, 0);
}

void WebFace::FinishWindow(int window, const std::vector<int>& tabChain) {
  Tell(window, [window, tabChain] {
    js_finish_window(window, tabChain.data(), static_cast<int>(tabChain.size()));
  });
}
void WebFace::ShowWindow(int window) {
  Tell(window, [window] { js_show_window(window); });
  Bring(window);
}
void WebFace::HideWindow(int window) {
  Tell(window, [window] { js_hide_window(window); });
}
void WebFace::SetVisible(int window, int control, bool visible) {
  Tell(window, [window, control, visible] { js_set_visible(window, control, visible ? 1 : 0); });
}
void WebFace::SetEnabled(int window, int control, bool enabled) {
  Tell(window, [window, control, enabled] { js_set_enabled(window, control, enabled ? 1 : 0); });
}
void WebFace::SetText(int window, int control, const std::string& text) {
  Tell(window, [window, control, text] { js_set_text(window, control, text.c_str()); });
}
void WebFace::Focus(int window, int control) {
  Tell(window, [window, control] { js_focus(window, control); });
  Bring(window);
}
void WebFace::SelectText(int window, int control) {
  Tell(window, [window, control] { js_select_text(window, control); });
  Bring(window);
}
void WebFace::ArmWake(Millis delay) {
  js_arm_wake(static_cast<double>(delay.count()));
}
void WebFace::CancelWake() {
  js_cancel_wake();
}
void WebFace::ShowErrorBox(const std::string& caption, const std::string& text) {
  js_show_error_box(caption.c_str(), text.c_str());
}
void WebFace::SetBlocked(bool blocked) {
  js_set_blocked(blocked ? 1 : 0);
}
// The windows go and the page says the game has ended.
void WebFace::End() {
  js_show_ended();
}

void WebFace::RunLoop() {
  // A page's script must give the thread back to the browser, yet the application object lives
  // on main's stack. Leaving by a JavaScript exception unwinds main without running its
  // destructors and without giving its stack frame back, so the application and its windows
  // stay where they are, and the runtime stays alive for the events that follow. When the
  // program ends, the page is left as it is: its windows go and it says the game has ended.
  emscripten_exit_with_live_runtime();
}

}  // namespace vcl::web
