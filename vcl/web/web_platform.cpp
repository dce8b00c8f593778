#include "vcl/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "vcl/application.h"
#include "vcl/web/page.h"

namespace vcl::web {

namespace {

WebPlatform* running = nullptr;

}  // namespace

WebPlatform* WebPlatform::Running() {
  return running;
}

void WebPlatform::Run(TApplication& application) {
  application_ = &application;
  running = this;
  const auto& forms = application.Forms();
  for (int i = 0; i < static_cast<int>(forms.size()); ++i) {
    views_.push_back(std::make_unique<FormView>(*forms[i], i));
  }
  AfterEvent();
  if (application.Terminated()) return;
  // A page's script must give the thread back to the browser, yet the application object lives
  // on main's stack. Leaving by a JavaScript exception unwinds main without running its
  // destructors and without giving its stack frame back, so the application and its windows
  // stay where they are, and the runtime stays alive for the events that follow. When the
  // program ends, the page is left as it is: its windows go and it says the game has ended.
  emscripten_exit_with_live_runtime();
}

void WebPlatform::Deliver(const std::function<void(TApplication&)>& input) {
  if (application_ == nullptr || application_->Terminated()) return;
  input(*application_);
  AfterEvent();
}

TForm* WebPlatform::FormAt(int window) const {
  const auto& forms = application_->Forms();
  return window >= 0 && window < static_cast<int>(forms.size()) ? forms[window].get() : nullptr;
}

void WebPlatform::AfterEvent() {
  for (const auto& view : views_) view->Sync();
  if (application_->Terminated()) {
    page::CancelWake();
    page::ShowEnded();
    return;
  }
  if (const auto due = application_->scheduler().nextDue()) {
    page::ArmWake(static_cast<double>(std::max(Millis{0}, *due - clock_.now()).count()));
  } else {
    page::CancelWake();
  }
}

void WebPlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
  page::ShowErrorBox(caption, text);
}

}  // namespace vcl::web

namespace vcl {

void TApplication::Initialize(const std::string&) {
  Initialize(std::make_unique<web::WebPlatform>());
}

}  // namespace vcl
