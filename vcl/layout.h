#pragma once

#include <span>
#include <variant>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/form.h"
#include "vcl/timer.h"

// A window's design as data: one row per control, in creation order, read by Build() when the
// window is created. Each row names its control, the form member that refers to it, and the
// handler its events go to.
namespace vcl {

template <class F>
using Handler = void (F::*)(TObject* sender);

template <class F>
TNotifyEvent Bind(F& form, Handler<F> handler) {
  return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

template <class F>
struct LabelRow {
  const char* name;
  TLabel* F::*member;
  TBounds bounds;
  const char* caption;
  TFont font;
  void build(F& form) const {
    form.*member = &form.template Add<TLabel>(name, bounds, font, caption);
  }
};

// Pictures are designed invisible; the level decides whether they start enabled.
template <class F>
struct ImageRow {
  const char* name;
  TImage* F::*member;
  TBounds bounds;
  bool enabled;
  Handler<F> onClick;
  const char* subject;
  void build(F& form) const {
    TImage& image = form.template Add<TImage>(name, bounds, name, subject);
    image.setVisible(false);
    image.setEnabled(enabled);
    image.OnClick = Bind(form, onClick);
    form.*member = &image;
  }
};

template <class F>
struct ButtonRow {
  const char* name;
  TButton* F::*member;
  TBounds bounds;
  const char* caption;
  TFont font;
  int tabOrder;
  Handler<F> onClick;
  void build(F& form) const {
    TButton& button = form.template Add<TButton>(name, bounds, font, tabOrder, caption);
    button.OnClick = Bind(form, onClick);
    form.*member = &button;
  }
};

template <class F>
struct EditRow {
  const char* name;
  TEdit* F::*member;
  TBounds bounds;
  const char* text;
  TFont font;
  int tabOrder;
  TLabel* F::*label;  // the label before it, built earlier, which names it
  void build(F& form) const {
    form.*member = &form.template Add<TEdit>(name, bounds, font, tabOrder, text, form.*label);
  }
};

// Hidden counters: designed invisible, never reached by the tab key.
template <class F>
struct SpinEditRow {
  const char* name;
  TSpinEdit* F::*member;
  int minValue;
  int maxValue;
  int value;
  int tabOrder;
  void build(F& form) const {
    TSpinEdit& counter = form.template Add<TSpinEdit>(name, tabOrder, minValue, maxValue, value);
    counter.setVisible(false);
    form.*member = &counter;
  }
};

// Timers are designed stopped.
template <class F>
struct TimerRow {
  const char* name;
  TTimer* F::*member;
  int intervalMs;
  Handler<F> onTimer;
  void build(F& form) const {
    TTimer& timer =
        form.template Add<TTimer>(name, form.application().scheduler(), Millis{intervalMs});
    timer.OnTimer = Bind(form, onTimer);
    form.*member = &timer;
  }
};

template <class F>
using Row =
    std::variant<LabelRow<F>, ImageRow<F>, ButtonRow<F>, EditRow<F>, SpinEditRow<F>, TimerRow<F>>;

template <class F>
void Build(F& form, const TFormFrame& frame, std::span<const Row<F>> rows) {
  form.setFrame(frame);
  for (const Row<F>& row : rows) std::visit([&form](const auto& r) { r.build(form); }, row);
}

}  // namespace vcl
