#include "vcl/qt/form_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "vcl/application.h"
#include "vcl/qt/colors.h"
#include "vcl/qt/fonts.h"
#include "vcl/qt/qt_platform.h"

namespace vcl::qt {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Return and keypad Enter press the focused button, as Space does.
class ButtonWidget final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// Pixel art stays sharp on a scaled screen: QLabel would smooth the bitmap while scaling it.
class PictureWidget final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, pixmap()); }
};

// A disabled control keeps the system's greyed text.
void SetTextColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget.palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, role, ToQColor(color));
  }
  widget.setPalette(palette);
}

}  // namespace

FormView::FormView(TForm& form, QtPlatform& platform) : form_(form), platform_(platform) {
  const TFormFrame& frame = form.frame();
  setWindowTitle(Q(frame.caption));
  // Without a window manager the outer size is the client size; with one, PlaceOuterFrame()
  // takes the frame off once its margins are known.
  setGeometry(frame.bounds.left, frame.bounds.top, frame.bounds.width, frame.bounds.height);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(form.color()));
  setPalette(palette);
  setFont(ToQFont(form.font()));

  std::map<int, QWidget*> tabOrder;
  for (const auto& component : form.components()) {
    if (auto* label = dynamic_cast<TLabel*>(component.get())) {
      auto* widget = new QLabel(Q(label->caption()), this);
      widget->setTextFormat(Qt::PlainText);  // a caption is words, never markup
      // Drawn from the top, as designed: a label grown for a taller substitute font would
      // otherwise push its words down to its middle.
      widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget->setFont(ToQFont(label->font()));
      SetTextColor(*widget, QPalette::WindowText, label->font().color);
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      // Fitted to its text when first shown: a wider substitute font never cuts it off.
      const TBounds& b = label->bounds();
      widget->setGeometry(b.left, b.top, b.width, b.height);
      unfittedLabels_.push_back(widget);
      Bind(*label, widget, false);
    } else if (auto* image = dynamic_cast<TImage*>(component.get())) {
      auto* widget = new PictureWidget(this);
      widget->setPixmap(QPixmap(":/pictures/" + Q(image->picture()) + ".bmp"));
      widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget->setAccessibleName(Q(image->subject()));
      widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      const TBounds& b = image->bounds();
      widget->setGeometry(b.left, b.top, b.width, b.height);
      Bind(*image, widget, false);  // a disabled picture looks the same
    } else if (auto* button = dynamic_cast<TButton*>(component.get())) {
      auto* widget = new ButtonWidget(Q(button->caption()), this);
      widget->setFont(ToQFont(button->font()));
      SetTextColor(*widget, QPalette::ButtonText, button->font().color);
      const TBounds& b = button->bounds();
      widget->setGeometry(b.left, b.top, b.width, b.height);
      connect(widget, &QPushButton::clicked, this, [this, button] {
        platform_.Deliver([button] { button->owner().application().PressButton(*button); });
      });
      tabOrder[button->tabOrder()] = widget;
      Bind(*button, widget, true);
    } else if (auto* edit = dynamic_cast<TEdit*>(component.get())) {
      auto* widget = new QLineEdit(this);
      if (edit->label() != nullptr) widget->setAccessibleName(Q(edit->label()->caption()));
      widget->setFont(ToQFont(edit->font()));
      SetTextColor(*widget, QPalette::Text, edit->font().color);
      const TBounds& b = edit->bounds();
      widget->setGeometry(b.left, b.top, b.width, b.height);
      connect(widget, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        platform_.Deliver(
            [edit, text] { edit->owner().application().TypeText(*edit, text.toStdString()); });
      });
      tabOrder[edit->tabOrder()] = widget;
      Bind(*edit, widget, true, [edit, widget] {
        const QString text = Q(edit->text());
        if (widget->text() != text) widget->setText(text);
      });
    }
  }
  QWidget* previous = nullptr;
  for (const auto& [order, widget] : tabOrder) {
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
}

void FormView::Bind(TControl& control, QWidget* widget, bool showsEnabled,
                    std::function<void()> sync) {
  bindings_.push_back({&control, widget, showsEnabled, std::move(sync)});
}

QWidget* FormView::widgetFor(const TControl& control) const {
  auto it = std::find_if(bindings_.begin(), bindings_.end(),
                         [&](const Binding& b) { return b.control == &control; });
  return it == bindings_.end() ? nullptr : it->widget;
}

void FormView::Sync() {
  for (const Binding& b : bindings_) {
    if (b.widget->isHidden() == b.control->visible()) b.widget->setVisible(b.control->visible());
    if (b.showsEnabled && b.widget->isEnabled() != b.control->enabled()) {
      b.widget->setEnabled(b.control->enabled());
    }
    if (b.sync) b.sync();
  }
  if (form_.visible() && !isVisible()) {
    ShowOnTop();
  } else if (!form_.visible() && isVisible()) {
    hide();
  }
}

// Measuring text loads its font, so a window's labels are fitted when it is first shown rather
// than at start-up, when five of the six windows stay hidden.
void FormView::FitLabels() {
  for (QLabel* label : unfittedLabels_) {
    // A stand-in font wider than the designed face is narrowed to the designed width, so that
    // its words end where the designed ones do.
    if (const int wider = label->sizeHint().width(); wider > label->width()) {
      QFont narrowed = label->font();
      narrowed.setStretch(label->width() * QFont::Unstretched / wider);
      label->setFont(narrowed);
    }
    const QSize hint = label->sizeHint();
    label->resize(std::max(label->width(), hint.width()), std::max(label->height(), hint.height()));
  }
  unfittedLabels_.clear();
}

void FormView::ShowOnTop() {
  FitLabels();
  show();
  raise();
  activateWindow();
  if (TWinControl* first = form_.FirstFocusable()) {
    if (QWidget* widget = widgetFor(*first)) widget->setFocus();
  }
}

void FormView::PlaceOuterFrame() {
  if (framePlaced_ || !isVisible()) return;
  const QRect outer = frameGeometry();
  const QRect client = geometry();
  if (outer == client) return;  // no frame yet, or none at all
  framePlaced_ = true;
  const TBounds& b = form_.frame().bounds;
  resize(b.width - (outer.width() - client.width()), b.height - (outer.height() - client.height()));
  move(b.left, b.top);
}

bool FormView::event(QEvent* event) {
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

void FormView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  platform_.Deliver([this, at] { form_.application().MouseDown(form_, at.x(), at.y()); });
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  platform_.Deliver([this, at] { form_.application().MouseUp(form_, at.x(), at.y()); });
}

void FormView::closeEvent(QCloseEvent* event) {
  event->ignore();  // the layer decides: the main window ends the program, others hide
  platform_.Deliver([this] { form_.application().CloseByPlayer(form_); });
}

}  // namespace vcl::qt
