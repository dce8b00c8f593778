#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/controls.h"
#include "vcl/graphics.h"

namespace vcl {

class TApplication;

// Caption and outer rectangle (frame and caption bar included) of a top-level window.
struct TFormFrame {
  std::string caption;
  TBounds bounds;
};

class TForm : public TObject {
 public:
  explicit TForm(TApplication& application) : application_(application) {}
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  TApplication& application() const { return application_; }

  const TFormFrame& frame() const { return frame_; }
  void setFrame(TFormFrame frame) { frame_ = std::move(frame); }
  TColor color() const { return clBtnFace; }
  TFont font() const { return {}; }

  bool visible() const { return visible_; }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  // Ends the program on the main window, once the running handler returns; hides any other.
  void Close();

  // Controls and timers in creation order, which is also the stacking order, last on top.
  const std::vector<std::unique_ptr<TComponent>>& components() const { return components_; }
  template <class C, class... Args>
  C& Add(Args&&... args) {
    auto component = std::make_unique<C>(*this, std::forward<Args>(args)...);
    C& added = *component;
    components_.push_back(std::move(component));
    return added;
  }

  // Where keyboard focus goes when the window is shown.
  TWinControl* FirstFocusable() const;

  // The form's own surface: labels and pictures have no window of their own. MouseUp answers
  // the picture that the press and release click, if any.
  void MouseDown(int x, int y);
  TImage* MouseUp(int x, int y);

 private:
  TApplication& application_;
  TFormFrame frame_;
  bool visible_ = false;
  std::vector<std::unique_ptr<TComponent>> components_;
  TImage* pressed_ = nullptr;
};

}  // namespace vcl
