#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/form.h"
#include "vcl/platform.h"
#include "vcl/scheduler.h"

namespace vcl {

// The program-wide application object: creates the windows, runs the loop and owns the default
// error handler. Every event enters through Dispatch, one at a time and each to completion.
class TApplication {
 public:
  TApplication();  // becomes Application while it lives
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize(std::unique_ptr<Platform> platform);

  std::string Title;

  // The first form created is the main window.
  template <class F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>(*this);
    reference = form.get();
    references_.push_back([&reference] { reference = nullptr; });
    forms_.push_back(std::move(form));
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  Scheduler& scheduler() const { return *scheduler_; }

  // Runs one handler. An error abandons the rest of it and goes to the error box.
  void Dispatch(const std::function<void()>& handler);
  void HandleException(const std::exception& error);

  // The events a platform feeds in.
  void RunDueTimers() { scheduler_->runDue(); }
  void PressButton(TButton& button);
  void TypeText(TEdit& edit, std::string text);
  void MouseDown(TForm& form, int x, int y) { form.MouseDown(x, y); }
  void MouseUp(TForm& form, int x, int y);
  // The close box. Closing the last visible window ends the program too: otherwise, with the
  // main window hidden, no window would be left to end it.
  void CloseByPlayer(TForm& form);

 private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<std::unique_ptr<TForm>> forms_;  // after the scheduler: timers leave it first
  std::vector<std::function<void()>> references_;
  bool terminated_ = false;
};

extern TApplication* Application;

}  // namespace vcl
