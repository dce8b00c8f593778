/*
 * Carries the platform's input to the forms and turns exceptions from handlers into an error box.
 * Initialize has to come before Run and before a form with timers is built, as both use what it
 * creates.
 */
#include "vcl/application.h"

#include <algorithm>

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication() {
  if (Application == nullptr) Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  // Writes null through the references given to CreateForm, so those pointers must outlive the
  // application.
  for (const auto& reset : references_) reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize(std::unique_ptr<Platform> platform) {
  platform_ = std::move(platform);
  scheduler_ = std::make_unique<Scheduler>(platform_->clock());
}

void TApplication::Run() {
  if (MainForm() == nullptr) return;
  MainForm()->Show();
  platform_->Run(*this);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

void TApplication::HandleException(const std::exception& error) {
  platform_->ShowErrorBox(Title, std::string(error.what()) + ".");
}

void TApplication::PressButton(TButton& button) {
  // TButton::Click runs the handler even on a disabled button, so the player's press is tested
  // here.
  if (!button.owner().visible() || !button.canFocus()) return;
  Dispatch([&button] { button.Click(); });
}

void TApplication::TypeText(TEdit& edit, std::string text) {
  if (!edit.owner().visible() || !edit.canFocus()) return;
  edit.setText(std::move(text));
}

void TApplication::MouseUp(TForm& form, int x, int y) {
  if (TImage* picture = form.MouseUp(x, y)) Dispatch([picture] { picture->Click(); });
}

void TApplication::CloseByPlayer(TForm& form) {
  form.Close();
  // Read after Close, which has already hidden a secondary form, so that one no longer counts.
  const bool anyVisible =
      std::any_of(forms_.begin(), forms_.end(), [](const auto& f) { return f->visible(); });
  if (!anyVisible) Terminate();
}

}  // namespace vcl
