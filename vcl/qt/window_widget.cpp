#include "vcl/qt/window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace vcl::qt {

WindowWidget::WindowWidget(const TFormFrame& frame, Reports reports)
    : outer_(frame.bounds), reports_(std::move(reports)) {
  setWindowTitle(QString::fromStdString(frame.caption));
  // Without a window manager the outer size is the client size; with one, PlaceOuterFrame()
  // takes the frame off once its margins are known.
  setGeometry(outer_.left, outer_.top, outer_.width, outer_.height);
}

// Measuring text loads its font, so a window's labels are fitted when it is first shown rather
// than at start-up, when five of the six windows stay hidden.
void WindowWidget::FitLabels() {
  for (const auto& [label, textWidth] : unfittedLabels_) {
    if (const int wider = label->sizeHint().width(); wider > textWidth) {
      QFont narrowed = label->font();
      narrowed.setStretch(textWidth * QFont::Unstretched / wider);
      label->setFont(narrowed);
    }
    const QSize hint = label->sizeHint();
    label->resize(std::max(label->width(), hint.width()), std::max(label->height(), hint.height()));
  }
  unfittedLabels_.clear();
}

void WindowWidget::ShowOnTop(bool activate) {
  FitLabels();
  setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  show();
  raise();
  if (activate) activateWindow();
}

void WindowWidget::PlaceOuterFrame() {
  if (framePlaced_ || !isVisible()) return;
  const QRect outer = frameGeometry();
  const QRect client = geometry();
  if (outer == client) return;  // no frame yet, or none at all
  framePlaced_ = true;
  resize(outer_.width - (outer.width() - client.width()),
         outer_.height - (outer.height() - client.height()));
  move(outer_.left, outer_.top);
}

bool WindowWidget::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
      PlaceOuterFrame();
      break;
    default:
      break;
  }
  return handled;
}

namespace {

input::MouseButton ButtonOf(const QMouseEvent& event) {
  return event.button() == Qt::LeftButton ? input::MouseButton::Primary : input::MouseButton::Other;
}

}  // namespace

// The design pixel that holds the middle of the screen pixel under the pointer. Qt hands a widget
// the pointer's place rounded to whole design pixels, which at 200 % gives the second screen pixel
// of each design pixel to the next one; its place in the window, this widget's own surface, keeps
// the screen pixel's.
QPoint WindowWidget::DesignPixelOf(const QMouseEvent& event) const {
  const QPointF middle = event.scenePosition() + QPointF(0.5, 0.5) / devicePixelRatioF();
  return {static_cast<int>(std::floor(middle.x())), static_cast<int>(std::floor(middle.y()))};
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = DesignPixelOf(*event);
  reports_.press(at.x(), at.y(), ButtonOf(*event));
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = DesignPixelOf(*event);
  reports_.release(at.x(), at.y(), ButtonOf(*event));
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();  // the layer decides: the main window ends the program, others hide
  reports_.close();
}

}  // namespace vcl::qt
