/*
 * Translates a component into the description a face draws from: first the fields common to
 * controls, then those of its concrete class.
 */
#include "vcl/control_look.h"

namespace vcl {

std::optional<ControlLook> LookOf(const TComponent& component) {
  const auto* control = dynamic_cast<const TControl*>(&component);
  if (control == nullptr) return std::nullopt;
  ControlLook look;
  look.bounds = control->bounds();
  look.font = control->font();
  look.visible = control->visible();
  look.enabled = control->enabled();
  // The classes tested are final, so at most one cast succeeds and the order of the branches is
  // free.
  if (const auto* label = dynamic_cast<const TLabel*>(control)) {
    look.kind = ControlKind::Label;
    look.text = label->caption();
    look.textWidth = control->bounds().width;
  } else if (const auto* image = dynamic_cast<const TImage*>(control)) {
    look.kind = ControlKind::Picture;
    look.picture = image->picture();
    look.subject = image->subject();
  } else if (const auto* button = dynamic_cast<const TButton*>(control)) {
    look.kind = ControlKind::Button;
    look.text = button->caption();
  } else if (const auto* edit = dynamic_cast<const TEdit*>(control)) {
    look.kind = ControlKind::Edit;
    look.text = edit->text();
  } else {
    // A TSpinEdit ends here: it is a control, but none of the drawn kinds.
    return std::nullopt;
  }
  return look;
}

}  // namespace vcl
