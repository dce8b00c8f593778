#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "vcl/form.h"

namespace vcl::qt {

class QtPlatform;

// A form on the screen. It only draws what the layer holds and passes input back in: every
// change goes through the layer, and Sync() brings the widgets up to date afterwards.
class FormView final : public QWidget {
 public:
  FormView(TForm& form, QtPlatform& platform);

  TForm& form() const { return form_; }
  QWidget* widgetFor(const TControl& control) const;

  void Sync();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Binding {
    TControl* control;
    QWidget* widget;
    bool showsEnabled;
    std::function<void()> sync;  // the control's state beyond visibility and enabled state
  };
  void Bind(TControl& control, QWidget* widget, bool showsEnabled, std::function<void()> sync = {});
  void PlaceOuterFrame();
  void FitLabels();
  void ShowOnTop();

  TForm& form_;
  QtPlatform& platform_;
  std::vector<Binding> bindings_;
  std::vector<QLabel*> unfittedLabels_;
  bool framePlaced_ = false;
};

}  // namespace vcl::qt
