#include "vcl/presenter.h"

#include <algorithm>

#include "vcl/application.h"

namespace vcl {

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;  // Emscripten's clang deduces no aggregates

// A component's number in its form, -1 for none.
int NumberOf(const TForm& form, const TComponent* component) {
  const auto& components = form.components();
  const auto at = std::find_if(components.begin(), components.end(),
                               [component](const auto& c) { return c.get() == component; });
  return at == components.end() ? -1 : static_cast<int>(at - components.begin());
}

}  // namespace

Presenter::Presenter(std::unique_ptr<Face> face) : face_(std::move(face)) {
  face_->Connect([this](const Input& input) { Deliver(input); });
}

void Presenter::Run(TApplication& application) {
  Attach(application);
  if (!ended_) face_->RunLoop();
}

void Presenter::ShowErrorBox(const std::string& caption, const std::string& text) {
  face_->ShowErrorBox(caption, text);
}

void Presenter::Attach(TApplication& application) {
  application_ = &application;
  windows_.clear();
  const auto& forms = application.Forms();
  for (int i = 0; i < static_cast<int>(forms.size()); ++i) Open(i, *forms[i]);
  Update();
}

// Controls go to the face in creation order, which is their stacking order; the tab order is
// told as each control's position in it. Equal tab orders keep their creation order.
void Presenter::Open(int index, TForm& form) {
  face_->OpenWindow(index, form.frame(), form.color());
  Window window{&form, false, {}};
  std::vector<ControlLook> looks;
  std::vector<int> tabbed;  // into looks
  const auto& components = form.components();
  for (int i = 0; i < static_cast<int>(components.size()); ++i) {
    auto look = LookOf(*components[i]);
    if (!look) continue;
    if (TakesFocus(look->kind)) tabbed.push_back(static_cast<int>(looks.size()));
    if (const auto* edit = dynamic_cast<const TEdit*>(components[i].get())) {
      look->label = NumberOf(form, edit->label());
    }
    window.controls.push_back({dynamic_cast<TControl*>(components[i].get()), i, look->kind,
                               look->visible, look->enabled, look->text});
    looks.push_back(std::move(*look));
  }
  std::stable_sort(tabbed.begin(), tabbed.end(), [&](int a, int b) {
    return static_cast<const TWinControl*>(window.controls[a].control)->tabOrder() <
           static_cast<const TWinControl*>(window.controls[b].control)->tabOrder();
  });
  for (int position = 0; position < static_cast<int>(tabbed.size()); ++position) {
    looks[tabbed[position]].tabPosition = position;
  }
  for (size_t i = 0; i < looks.size(); ++i) {
    face_->AddControl(index, window.controls[i].index, looks[i]);
  }
  face_->FinishWindow(index);
  windows_.push_back(std::move(window));
}

void Presenter::Deliver(const Input& input) {
  if (application_ == nullptr || ended_) return;
  TApplication& app = *application_;
  std::visit(Overloaded{
                 [&](const input::Wake&) {
                   armed_ = false;  // it has fired
                   app.RunDueTimers();
                 },
                 [&](const input::Press& p) {
                   if (TForm* form = FormAt(p.window)) app.MouseDown(*form, p.x, p.y);
                 },
                 [&](const input::Release& r) {
                   if (TForm* form = FormAt(r.window)) app.MouseUp(*form, r.x, r.y);
                 },
                 [&](const input::ButtonClick& c) {
                   if (auto* button = ControlAt<TButton>(c.window, c.control)) {
                     app.PressButton(*button);
                   }
                 },
                 [&](const input::TextTyped& t) {
                   auto* edit = ControlAt<TEdit>(t.window, t.control);
                   if (edit == nullptr) return;
                   // The face shows what was typed already: only a text the layer keeps
                   // otherwise goes back to it, and the caret stays where the player left it.
                   DrawnAt(t.window, t.control)->text = t.text;
                   app.TypeText(*edit, t.text);
                 },
                 [&](const input::CloseBox& c) {
                   if (TForm* form = FormAt(c.window)) app.CloseByPlayer(*form);
                 },
             },
             input);
  Update();
}

void Presenter::Update() {
  if (application_ == nullptr || ended_) return;
  for (int w = 0; w < static_cast<int>(windows_.size()); ++w) {
    Window& window = windows_[w];
    for (Drawn& d : window.controls) {
      if (d.visible != d.control->visible()) {
        d.visible = d.control->visible();
        face_->SetVisible(w, d.index, d.visible);
      }
      if (TakesFocus(d.kind) && d.enabled != d.control->enabled()) {
        d.enabled = d.control->enabled();
        face_->SetEnabled(w, d.index, d.enabled);
      }
      if (d.kind == ControlKind::Edit) {
        const std::string& text = static_cast<const TEdit*>(d.control)->text();
        if (d.text != text) {
          d.text = text;
          face_->SetText(w, d.index, text);
        }
      }
    }
    if (window.form->visible() && !window.shown) {
      window.shown = true;
      face_->ShowWindow(w);
      if (const TWinControl* first = window.form->FirstFocusable()) {
        const auto at = std::find_if(window.controls.begin(), window.controls.end(),
                                     [first](const Drawn& d) { return d.control == first; });
        if (at != window.controls.end()) face_->Focus(w, at->index);
      }
    } else if (!window.form->visible() && window.shown) {
      window.shown = false;
      face_->HideWindow(w);
    }
  }
  if (application_->Terminated()) {
    ended_ = true;
    if (armed_) face_->CancelWake();
    armed_ = false;
    face_->End();
    return;
  }
  if (const auto due = application_->scheduler().nextDue()) {
    face_->ArmWake(std::max(Millis{0}, *due - clock().now()));
    armed_ = true;
  } else if (armed_) {
    face_->CancelWake();
    armed_ = false;
  }
}

TForm* Presenter::FormAt(int window) const {
  return window >= 0 && window < static_cast<int>(windows_.size()) ? windows_[window].form
                                                                   : nullptr;
}

Presenter::Drawn* Presenter::DrawnAt(int window, int control) {
  if (FormAt(window) == nullptr) return nullptr;
  auto& controls = windows_[window].controls;
  auto at = std::find_if(controls.begin(), controls.end(),
                         [control](const Drawn& d) { return d.index == control; });
  return at == controls.end() ? nullptr : &*at;
}

// Input names a drawn control by its number: anything else, or a control of another kind, is
// not the player's to reach.
template <class C>
C* Presenter::ControlAt(int window, int control) {
  Drawn* drawn = DrawnAt(window, control);
  return drawn == nullptr ? nullptr : dynamic_cast<C*>(drawn->control);
}

}  // namespace vcl
