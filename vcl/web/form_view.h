#pragma once

#include <string>
#include <vector>

#include "vcl/form.h"

namespace vcl::web {

// A form as a window on the page. It only shows what the layer holds: every change goes through
// the layer, and Sync() brings the page up to date afterwards, touching only what changed.
class FormView {
 public:
  FormView(TForm& form, int index);

  TForm& form() const { return form_; }
  void Sync();

 private:
  struct Binding {
    int index;  // among the form's components
    const TControl* control;
    bool showsEnabled;
    const TEdit* edit;  // text boxes also show their text
    bool visible;
    bool enabled;
    std::string text;
  };
  void Bind(int index, const TControl& control, bool showsEnabled, const TEdit* edit = nullptr);
  // The page's number for a component of the form, -1 for none.
  int IndexOf(const TComponent* component) const;

  TForm& form_;
  int index_;
  std::vector<Binding> bindings_;
  bool shown_ = false;
};

}  // namespace vcl::web
