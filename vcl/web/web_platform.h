#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/platform.h"
#include "vcl/web/form_view.h"
#include "vcl/web/performance_clock.h"

namespace vcl::web {

// The layer on a web page: one timer for the next due tick, and after every event the page is
// brought up to date from the layer.
class WebPlatform final : public Platform {
 public:
  const Clock& clock() const override { return clock_; }
  // Opens the windows and hands control back to the browser's event loop; it never returns.
  void Run(TApplication& application) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;

  // Runs one input of the player, or a wake-up, then brings the page up to date. Nothing runs
  // once the program has ended.
  void Deliver(const std::function<void(TApplication&)>& input);
  // The form behind the page's window number, or none.
  TForm* FormAt(int window) const;

  // The platform the page's input goes to, while the program runs.
  static WebPlatform* Running();

 private:
  void AfterEvent();

  PerformanceClock clock_;
  TApplication* application_ = nullptr;
  std::vector<std::unique_ptr<FormView>> views_;
};

}  // namespace vcl::web
