#include "vcl/presenter.h"

#include <algorithm>
#include <utility>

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

Presenter& PresentOn(TApplication& application, std::unique_ptr<Face> face) {
  auto presenter = std::make_unique<Presenter>(std::move(face));
  Presenter& presenting = *presenter;
  application.Initialize(std::move(presenter));
  return presenting;
}

void Presenter::Run(TApplication& application) {
  Attach(application);
  if (!ended_) face_->RunLoop();
}

// The first box keeps the player out of every window; the focus waits until the last is closed.
void Presenter::ShowErrorBox(const std::string& caption, const std::string& text) {
  if (openErrorBoxes_++ == 0) face_->SetBlocked(true);
  face_->ShowErrorBox(caption, text);
}

void Presenter::Attach(TApplication& application) {
  application_ = &application;
  windows_.clear();
  const auto& forms = application.Forms();
  for (int i = 0; i < static_cast<int>(forms.size()); ++i) Open(i, *forms[i]);
  Update();
}

// Controls go to the face in creation order, which is their stacking order, then the window's
// tab chain. Equal tab orders keep their creation order.
void Presenter::Open(int index, TForm& form) {
  face_->OpenWindow(index, form.frame(), form.color());
  Window window{&form, false, {}, {}};
  const auto& components = form.components();
  for (int i = 0; i < static_cast<int>(components.size()); ++i) {
    auto look = LookOf(*components[i]);
    if (!look) continue;
    if (TakesFocus(look->kind)) window.tabChain.push_back(i);
    if (const auto* edit = dynamic_cast<const TEdit*>(components[i].get())) {
      look->label = NumberOf(form, edit->label());
    }
    window.controls.push_back({dynamic_cast<TControl*>(components[i].get()), i, look->kind,
                               look->visible, look->enabled, look->text});
    face_->AddControl(index, i, *look);
  }
  std::stable_sort(window.tabChain.begin(), window.tabChain.end(), [&](int a, int b) {
    return static_cast<const TWinControl*>(components[a].get())->tabOrder() <
           static_cast<const TWinControl*>(components[b].get())->tabOrder();
  });
  face_->FinishWindow(index, window.tabChain);
  windows_.push_back(std::move(window));
}

void Presenter::Deliver(const Input& input) {
  if (application_ == nullptr || ended_) return;
  Take(input);
  Update();
}

void Presenter::Take(const Input& input) {
  TApplication& app = *application_;
  // While an error box is open the windows take nothing from the player.
  const bool blocked = openErrorBoxes_ > 0;
  std::visit(Overloaded{
                 [&](const input::Wake&) {
                   armed_ = false;  // it has fired
                   app.RunDueTimers();
                 },
                 [&](const input::ErrorBoxClosed&) {
                   if (openErrorBoxes_ == 0 || --openErrorBoxes_ > 0) return;
                   face_->SetBlocked(false);
                   GiveFocusBack();
                 },
                 [&](const input::Press& p) {
                   TForm* form = FormAt(p.window);
                   if (blocked || form == nullptr) return;
                   Activate(p.window);
                   if (p.button == input::MouseButton::Primary) app.MouseDown(*form, p.x, p.y);
                 },
                 [&](const input::Release& r) {
                   TForm* form = FormAt(r.window);
                   if (!blocked && form != nullptr && r.button == input::MouseButton::Primary) {
                     app.MouseUp(*form, r.x, r.y);
                   }
                 },
                 [&](const input::ButtonClick& c) {
                   auto* button = ControlAt<TButton>(c.window, c.control);
                   if (blocked || button == nullptr) return;
                   Activate(c.window);
                   app.PressButton(*button);
                 },
                 [&](const input::KeyDown& k) {
                   // A window with no control focused keeps the keys: Tab and Shift+Tab reach its
                   // chain.
                   if (blocked || !CanReport(k.window, k.control)) return;
                   Activate(k.window);
                   windows_[k.window].focused = k.control;
                   switch (k.key) {
                     case input::Key::Enter:
                       // Once per press: a held key repeats, the button would not.
                       if (auto* button = ControlAt<TButton>(k.window, k.control);
                           button && !k.repeat) {
                         app.PressButton(*button);
                       }
                       break;
                     case input::Key::Tab:
                       TabTo(k.window, AlongTabChain(k.window, k.control, 1));
                       break;
                     case input::Key::ShiftTab:
                       TabTo(k.window, AlongTabChain(k.window, k.control, -1));
                       break;
                   }
                 },
                 [&](const input::Focused& f) {
                   if (blocked || !CanReport(f.window, f.control)) return;
                   Activate(f.window);
                   windows_[f.window].focused = f.control;
                 },
                 [&](const input::TextTyped& t) {
                   Drawn* drawn = DrawnAt(t.window, t.control);
                   if (drawn == nullptr || drawn->kind != ControlKind::Edit) return;
                   // The face shows what was typed already: only a text the layer keeps otherwise
                   // goes back to it, and the caret stays where the player left it.
                   drawn->text = t.text;
                   if (blocked) return;
                   if (CanFocus(t.window, t.control)) {
                     Activate(t.window);
                     windows_[t.window].focused = t.control;
                   }
                   app.TypeText(*static_cast<TEdit*>(drawn->control), t.text);
                 },
                 [&](const input::CloseBox& c) {
                   if (TForm* form = FormAt(c.window); form != nullptr && !blocked) {
                     app.CloseByPlayer(*form);
                   }
                 },
             },
             input);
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
      Activate(w);
      FocusOn(w, NumberOf(*window.form, window.form->FirstFocusable()));
    } else if (!window.form->visible() && window.shown) {
      window.shown = false;
      face_->HideWindow(w);
      std::erase(front_, w);
      if (active_ == w) active_ = -1;
    }
  }
  // The window behind one hidden in front comes to the front with the focus it had.
  if (active_ < 0 && !front_.empty()) {
    active_ = front_.back();
    GiveFocusBack();
  }
  // A control that loses the focus by being disabled or hidden leaves its window with none: the
  // window keeps the keys, and Tab starts the chain again.
  if (active_ >= 0 && windows_[active_].focused >= 0 &&
      !CanFocus(active_, windows_[active_].focused)) {
    FocusOn(active_, -1);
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

int Presenter::AlongTabChain(int window, int control, int step) {
  const std::vector<int>& chain = windows_[window].tabChain;
  const int count = static_cast<int>(chain.size());
  const auto at = std::find(chain.begin(), chain.end(), control);
  // From none, the first step lands on either end.
  const int from = at != chain.end() ? static_cast<int>(at - chain.begin()) : step > 0 ? -1 : count;
  for (int taken = 1; taken <= count; ++taken) {
    const int candidate = chain[((from + taken * step) % count + count) % count];
    if (candidate != control && CanFocus(window, candidate)) return candidate;
  }
  return -1;
}

bool Presenter::CanFocus(int window, int control) {
  const Drawn* drawn = DrawnAt(window, control);
  return drawn != nullptr && TakesFocus(drawn->kind) &&
         static_cast<const TWinControl*>(drawn->control)->canFocus();
}

bool Presenter::CanReport(int window, int control) {
  return control < 0 ? FormAt(window) != nullptr && windows_[window].shown
                     : CanFocus(window, control);
}

void Presenter::Activate(int window) {
  if (!windows_[window].shown) return;
  active_ = window;
  std::erase(front_, window);
  front_.push_back(window);
}

void Presenter::FocusOn(int window, int control) {
  windows_[window].focused = control;
  if (openErrorBoxes_ == 0) face_->Focus(window, control);
}

void Presenter::GiveFocusBack() {
  if (active_ < 0) return;
  const int last = windows_[active_].focused;
  FocusOn(active_, CanFocus(active_, last) ? last : -1);
}

// As every toolkit's Tab key does: a text box reached by it has its whole text selected, for the
// player to type over. The focus given any other way leaves the text as it was.
void Presenter::TabTo(int window, int control) {
  FocusOn(window, control);
  const Drawn* drawn = DrawnAt(window, control);
  if (drawn != nullptr && drawn->kind == ControlKind::Edit) face_->SelectText(window, control);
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
