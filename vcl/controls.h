#pragma once

#include <functional>
#include <string>

#include "vcl/graphics.h"

namespace vcl {

class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Anything a form owns and can name: controls and timers.
class TComponent : public TObject {
 public:
  TComponent(TForm& owner, std::string name) : name_(std::move(name)), owner_(owner) {}
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& name() const { return name_; }
  TForm& owner() const { return owner_; }

 private:
  std::string name_;
  TForm& owner_;
};

class TControl : public TComponent {
 public:
  TControl(TForm& owner, std::string name, TBounds bounds, TFont font)
      : TComponent(owner, std::move(name)), bounds_(bounds), font_(std::move(font)) {}

  const TBounds& bounds() const { return bounds_; }
  const TFont& font() const { return font_; }

  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }

 private:
  TBounds bounds_;
  TFont font_;
  bool visible_ = true;
  bool enabled_ = true;
};

class TLabel final : public TControl {
 public:
  TLabel(TForm& owner, std::string name, TBounds bounds, TFont font, std::string caption)
      : TControl(owner, std::move(name), bounds, std::move(font)), caption_(std::move(caption)) {}
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
};

// Shows a bitmap unscaled at its top-left corner. A click reaches it only if the button went
// down over it while it was visible and enabled; the release inside its bounds delivers it even
// if it was hidden or disabled in between, so handlers test visibility themselves.
class TImage final : public TControl {
 public:
  TImage(TForm& owner, std::string name, TBounds bounds, std::string picture, std::string subject)
      : TControl(owner, std::move(name), bounds, {}),
        picture_(std::move(picture)),
        subject_(std::move(subject)) {}
  // The bitmap's resource name, and what it shows, for those who cannot see it.
  const std::string& picture() const { return picture_; }
  const std::string& subject() const { return subject_; }

  TNotifyEvent OnClick;
  void Click() {
    if (OnClick) OnClick(this);
  }

 private:
  std::string picture_;
  std::string subject_;
};

// A control that can take keyboard focus, in its form's tab order.
class TWinControl : public TControl {
 public:
  TWinControl(TForm& owner, std::string name, TBounds bounds, TFont font, int tabOrder)
      : TControl(owner, std::move(name), bounds, std::move(font)), tabOrder_(tabOrder) {}
  int tabOrder() const { return tabOrder_; }
  bool canFocus() const { return visible() && enabled(); }

 private:
  int tabOrder_;
};

class TButton final : public TWinControl {
 public:
  TButton(TForm& owner, std::string name, TBounds bounds, TFont font, int tabOrder,
          std::string caption)
      : TWinControl(owner, std::move(name), bounds, std::move(font), tabOrder),
        caption_(std::move(caption)) {}
  const std::string& caption() const { return caption_; }

  TNotifyEvent OnClick;
  // A press from code runs the handler whether or not the button is enabled.
  void Click() {
    if (OnClick) OnClick(this);
  }

 private:
  std::string caption_;
};

// A box is named, for those who cannot see it, by the label that stands before it.
class TEdit final : public TWinControl {
 public:
  TEdit(TForm& owner, std::string name, TBounds bounds, TFont font, int tabOrder, std::string text,
        const TLabel* label = nullptr)
      : TWinControl(owner, std::move(name), bounds, std::move(font), tabOrder),
        text_(std::move(text)),
        label_(label) {}
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const TLabel* label() const { return label_; }

 private:
  std::string text_;
  const TLabel* label_;
};

// A bounded integer: every write saturates at the bounds.
class TSpinEdit final : public TWinControl {
 public:
  TSpinEdit(TForm& owner, std::string name, int tabOrder, int minValue, int maxValue, int value)
      : TWinControl(owner, std::move(name), {}, {}, tabOrder),
        minValue_(minValue),
        maxValue_(maxValue) {
    setValue(value);
  }
  int minValue() const { return minValue_; }
  int maxValue() const { return maxValue_; }
  int value() const { return value_; }
  // Wide on purpose: a counter read, changed and written back can never overflow on the way.
  void setValue(long long v) {
    value_ = static_cast<int>(v < minValue_ ? minValue_ : v > maxValue_ ? maxValue_ : v);
  }

 private:
  int minValue_;
  int maxValue_;
  int value_ = 0;
};

}  // namespace vcl
