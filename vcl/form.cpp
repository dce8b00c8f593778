/*
 * Closes a form, finds its first focus and pairs a mouse press with its release through pressed_,
 * which MouseDown sets and MouseUp consumes.
 */
#include "vcl/form.h"

#include "vcl/application.h"

namespace vcl {

void TForm::Close() {
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else {
    Hide();
  }
}

TWinControl* TForm::FirstFocusable() const {
  TWinControl* first = nullptr;
  for (const auto& component : components_) {
    auto* control = dynamic_cast<TWinControl*>(component.get());
    // The strict comparison leaves a tie to the control created first: tab orders 2, 1, 1 give the
    // second.
    if (control != nullptr && control->canFocus() &&
        (first == nullptr || control->tabOrder() < first->tabOrder())) {
      first = control;
    }
  }
  return first;
}

void TForm::MouseDown(int x, int y) {
  // Cleared first, so a press that hits no picture cannot leave an older one for the release to
  // click.
  pressed_ = nullptr;
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    auto* control = dynamic_cast<TControl*>(it->get());
    if (control == nullptr || dynamic_cast<TWinControl*>(control) != nullptr) continue;
    if (!control->visible() || !control->bounds().contains(x, y)) continue;
    auto* image = dynamic_cast<TImage*>(control);
    if (image != nullptr && image->enabled()) pressed_ = image;
    return;  // the topmost drawn control takes the press, even one that ignores it
  }
}

TImage* TForm::MouseUp(int x, int y) {
  // Emptied whatever the outcome, so a second release without a new press clicks nothing.
  TImage* pressed = std::exchange(pressed_, nullptr);
  return pressed != nullptr && pressed->bounds().contains(x, y) ? pressed : nullptr;
}

}  // namespace vcl
