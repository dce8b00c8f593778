/*
 * Carries calls from C++ to the page's JavaScript Desktop object. Each function in the namespace
 * takes apart its C++ arguments and calls the EM_JS import of the matching name, whose body runs
 * in JavaScript and calls one Desktop method. Only numbers cross that border, so bounds travel as
 * four ints, flags as 0 or 1, and strings as addresses that UTF8ToString reads out of WebAssembly
 * memory. Nothing is kept here between calls: Desktop is called at once, in the order the C++
 * calls come.
 */
#include "vcl/web/page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, js_open_window, (int window, const char* caption, int left, int top, int width, int height, const char* background), {
  Desktop.openWindow(window, UTF8ToString(caption), left, top, width, height, UTF8ToString(background));
});
// Arguments match by position alone, and neighbours share a type, so the compiler would not notice
// a swapped font and color. Change the parameter list, the Desktop call and the wrapper below
// together.
EM_JS(void, js_add_label, (int window, int control, int left, int top, int width, int height, const char* caption, const char* font, const char* color), {
  Desktop.addLabel(window, control, left, top, width, height, UTF8ToString(caption), UTF8ToString(font), UTF8ToString(color));
});
EM_JS(void, js_add_picture, (int window, int control, int left, int top, int width, int height, const char* picture, const char* subject), {
  Desktop.addPicture(window, control, left, top, width, height, UTF8ToString(picture), UTF8ToString(subject));
});
EM_JS(void, js_add_button, (int window, int control, int left, int top, int width, int height, const char* caption, const char* font, const char* color, int tabOrder), {
  Desktop.addButton(window, control, left, top, width, height, UTF8ToString(caption), UTF8ToString(font), UTF8ToString(color), tabOrder);
});
EM_JS(void, js_add_edit, (int window, int control, int left, int top, int width, int height, const char* text, const char* font, const char* color, int tabOrder, int label), {
  Desktop.addEdit(window, control, left, top, width, height, UTF8ToString(text), UTF8ToString(font), UTF8ToString(color), tabOrder, label);
});
EM_JS(void, js_finish_window, (int window), { Desktop.finishWindow(window); });
EM_JS(void, js_show_window, (int window, int focusControl), { Desktop.showWindow(window, focusControl); });
EM_JS(void, js_hide_window, (int window), { Desktop.hideWindow(window); });
// The flag arrives as a number; comparing it with 0 hands Desktop a real JavaScript boolean.
EM_JS(void, js_set_visible, (int window, int control, int visible), { Desktop.setVisible(window, control, visible !== 0); });
EM_JS(void, js_set_enabled, (int window, int control, int enabled), { Desktop.setEnabled(window, control, enabled !== 0); });
EM_JS(void, js_set_text, (int window, int control, const char* text), { Desktop.setText(window, control, UTF8ToString(text)); });
EM_JS(void, js_arm_wake, (double delayMs), { Desktop.armWake(delayMs); });
EM_JS(void, js_cancel_wake, (), { Desktop.cancelWake(); });
EM_JS(void, js_show_error_box, (const char* caption, const char* text), { Desktop.showErrorBox(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, js_show_ended, (), { Desktop.showEnded(); });
// clang-format on

namespace vcl::web::page {

// The c_str() pointers need to live only for this call, because UTF8ToString builds JavaScript
// strings from them before Desktop sees them. It decodes UTF-8 and stops at the first zero byte.
void OpenWindow(int window, const std::string& caption, const TBounds& outer,
                const std::string& background) {
  js_open_window(window, caption.c_str(), outer.left, outer.top, outer.width, outer.height,
                 background.c_str());
}

void AddLabel(int window, int control, const TBounds& b, const std::string& caption,
              const std::string& font, const std::string& color) {
  js_add_label(window, control, b.left, b.top, b.width, b.height, caption.c_str(), font.c_str(),
               color.c_str());
}

void AddPicture(int window, int control, const TBounds& b, const std::string& picture,
                const std::string& subject) {
  js_add_picture(window, control, b.left, b.top, b.width, b.height, picture.c_str(),
                 subject.c_str());
}

void AddButton(int window, int control, const TBounds& b, const std::string& caption,
               const std::string& font, const std::string& color, int tabOrder) {
  js_add_button(window, control, b.left, b.top, b.width, b.height, caption.c_str(), font.c_str(),
                color.c_str(), tabOrder);
}

// The label number goes through unchanged, so the -1 that stands for no label reaches Desktop as
// it is.
void AddEdit(int window, int control, const TBounds& b, const std::string& text,
             const std::string& font, const std::string& color, int tabOrder, int label) {
  js_add_edit(window, control, b.left, b.top, b.width, b.height, text.c_str(), font.c_str(),
              color.c_str(), tabOrder, label);
}

void FinishWindow(int window) {
  js_finish_window(window);
}
void ShowWindow(int window, int focusControl) {
  js_show_window(window, focusControl);
}
void HideWindow(int window) {
  js_hide_window(window);
}
void SetVisible(int window, int control, bool visible) {
  js_set_visible(window, control, visible ? 1 : 0);
}
void SetEnabled(int window, int control, bool enabled) {
  js_set_enabled(window, control, enabled ? 1 : 0);
}
void SetText(int window, int control, const std::string& text) {
  js_set_text(window, control, text.c_str());
}
// WebPlatform::AfterEvent clamps the delay at zero before it comes here: a tick due at 1500 when
// the clock reads 1620 gives max(0, -120), so 0.
void ArmWake(double delayMs) {
  js_arm_wake(delayMs);
}
void CancelWake() {
  js_cancel_wake();
}
void ShowErrorBox(const std::string& caption, const std::string& text) {
  js_show_error_box(caption.c_str(), text.c_str());
}
// WebPlatform::AfterEvent cancels the wake-up before this call, so no timer is left armed behind
// the closing screen.
void ShowEnded() {
  js_show_ended();
}

}  // namespace vcl::web::page
