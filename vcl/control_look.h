#pragma once

#include <optional>
#include <string>

#include "vcl/controls.h"
#include "vcl/graphics.h"

namespace vcl {

// The kinds of control a face draws. Counters and timers have nothing to draw.
enum class ControlKind { Label, Picture, Button, Edit };

// Everything a face needs to draw a control as it is created.
struct ControlLook {
  ControlKind kind = ControlKind::Label;
  TBounds bounds;
  TFont font;           // unused by pictures
  std::string text;     // a label's or a button's caption, a text box's text
  std::string picture;  // a picture's bitmap name
  std::string subject;  // what a picture shows, for those who cannot see it
  int label = -1;       // the label that names a text box for those who cannot see it, if any
  // A label's words end where its designed box ends: a stand-in face wider than the designed
  // one is drawn narrowed to this many pixels, never cut off nor drawn past them. 0 for others.
  int textWidth = 0;
  bool visible = true;
  bool enabled = true;
};

// The look of a drawn control, or nothing for a component that is never drawn. The naming label
// is a number in the window and is left at -1.
std::optional<ControlLook> LookOf(const TComponent& component);

// Buttons and text boxes are controls of their own: they take the focus in tab order and grey
// out when disabled. Labels and pictures are drawn on the window, and a disabled one looks the
// same.
constexpr bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::Edit;
}

}  // namespace vcl
