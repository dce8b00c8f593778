/*
 * Mirrors a form as a window on the web page and keeps it current. The constructor opens the
 * window, adds an element for each label, picture, button and edit, and records in a binding the
 * state the page starts with. Sync() compares the bindings with the live controls, sends only the
 * differences, and shows or hides the window last.
 */
#include "vcl/web/form_view.h"

#include <algorithm>

#include "vcl/web/page.h"
#include "vcl/web/styles.h"

namespace vcl::web {

FormView::FormView(TForm& form, int index) : form_(form), index_(index) {
  page::OpenWindow(index_, form.frame().caption, form.frame().bounds, ColorCss(form.color()));
  const auto& components = form.components();
  // The position among the components is the control's number on the page. A component of another
  // kind is passed over but still uses up its number: with one between a label and a button, these
  // become 0 and 2.
  for (int i = 0; i < static_cast<int>(components.size()); ++i) {
    const TComponent* component = components[i].get();
    if (auto* label = dynamic_cast<const TLabel*>(component)) {
      page::AddLabel(index_, i, label->bounds(), label->caption(), FontCss(label->font()),
                     ColorCss(label->font().color));
      Bind(i, *label, false);
    } else if (auto* image = dynamic_cast<const TImage*>(component)) {
      page::AddPicture(index_, i, image->bounds(), image->picture(), image->subject());
      Bind(i, *image, false);  // a disabled picture looks the same
    } else if (auto* button = dynamic_cast<const TButton*>(component)) {
      page::AddButton(index_, i, button->bounds(), button->caption(), FontCss(button->font()),
                      ColorCss(button->font().color), button->tabOrder());
      Bind(i, *button, true);
    } else if (auto* edit = dynamic_cast<const TEdit*>(component)) {
      page::AddEdit(index_, i, edit->bounds(), edit->text(), FontCss(edit->font()),
                    ColorCss(edit->font().color), edit->tabOrder(), IndexOf(edit->label()));
      Bind(i, *edit, true, edit);
    }
  }
  page::FinishWindow(index_);
}

int FormView::IndexOf(const TComponent* component) const {
  const auto& components = form_.components();
  const auto found = std::find_if(components.begin(), components.end(),
                                  [component](const auto& c) { return c.get() == component; });
  return found == components.end() ? -1 : static_cast<int>(found - components.begin());
}

// Controls are created visible and enabled, as the page draws them at first.
void FormView::Bind(int index, const TControl& control, bool showsEnabled, const TEdit* edit) {
  // A control already hidden or disabled by now differs from this record, so the first Sync()
  // corrects the page.
  bindings_.push_back(
      {index, &control, showsEnabled, edit, true, true, edit ? edit->text() : std::string()});
}

void FormView::Sync() {
  for (Binding& b : bindings_) {
    if (b.visible != b.control->visible()) {
      b.visible = b.control->visible();
      page::SetVisible(index_, b.index, b.visible);
    }
    if (b.showsEnabled && b.enabled != b.control->enabled()) {
      b.enabled = b.control->enabled();
      page::SetEnabled(index_, b.index, b.enabled);
    }
    if (b.edit != nullptr && b.text != b.edit->text()) {
      b.text = b.edit->text();
      page::SetText(index_, b.index, b.text);
    }
  }
  // Comes after the controls, so a window appears with current contents. shown_ lets only a change
  // through: a window that stays visible is not shown again.
  if (form_.visible() && !shown_) {
    shown_ = true;
    page::ShowWindow(index_, IndexOf(form_.FirstFocusable()));
  } else if (!form_.visible() && shown_) {
    shown_ = false;
    page::HideWindow(index_);
  }
}

}  // namespace vcl::web
