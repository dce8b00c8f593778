#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/platform.h"
#include "vcl/qt/steady_clock.h"

class QApplication;

namespace vcl::qt {

class FormView;

// The layer on Qt Widgets: one precise wake-up for the next due tick, and after every event the
// views are brought up to date from the layer.
class QtPlatform final : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  const Clock& clock() const override { return clock_; }
  void Run(TApplication& application) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;

  // Builds a view for every form and shows what the layer holds, without entering the loop.
  void Attach(TApplication& application);
  const std::vector<std::unique_ptr<FormView>>& views() const { return views_; }

  // Runs one input of the player, then brings the screen up to date.
  void Deliver(const std::function<void()>& input);

 private:
  void AfterEvent();

  std::unique_ptr<QApplication> ownApplication_;
  SteadyClock clock_;
  TApplication* application_ = nullptr;
  std::vector<std::unique_ptr<FormView>> views_;
  QTimer wake_;
};

}  // namespace vcl::qt
