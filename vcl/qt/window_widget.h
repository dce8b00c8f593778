#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "vcl/face.h"
#include "vcl/form.h"

namespace vcl::qt {

// A window of the game: its frame at the designed outer place, its labels fitted once it shows,
// and the mouse and the close box reported as they come.
class WindowWidget final : public QWidget {
 public:
  struct Reports {
    std::function<void(int x, int y, input::MouseButton button)> press;
    std::function<void(int x, int y, input::MouseButton button)> release;
    std::function<void()> close;
  };
  WindowWidget(const TFormFrame& frame, Reports reports);

  // A label is fitted to its text width when its window first shows.
  void AddUnfittedLabel(QLabel* label, int textWidth) {
    unfittedLabels_.emplace_back(label, textWidth);
  }
  // In front of the others, and the active window unless told otherwise.
  void ShowOnTop(bool activate);
  // Its outer rectangle on the screen as designed.
  const TBounds& designedPlace() const { return outer_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void PlaceOuterFrame();
  void FitLabels();
  QPoint DesignPixelOf(const QMouseEvent& event) const;

  TBounds outer_;
  Reports reports_;
  std::vector<std::pair<QLabel*, int>> unfittedLabels_;
  bool framePlaced_ = false;
};

}  // namespace vcl::qt
