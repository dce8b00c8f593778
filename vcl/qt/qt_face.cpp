#include "vcl/qt/qt_face.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <optional>

#include "vcl/qt/accessibility.h"
#include "vcl/qt/button_widget.h"
#include "vcl/qt/classic_look.h"
#include "vcl/qt/colors.h"
#include "vcl/qt/fonts.h"
#include "vcl/qt/wayland_owner.h"

namespace vcl::qt {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The keys the presenter decides are reported from the control with the focus, or from the window
// that has it itself (number -1), and go no further; so is the focus a player gives a control by
// the mouse or by bringing its window up.
class ControlReports final : public QObject {
 public:
  ControlReports(QWidget& control, std::function<void(const Input&)> report, int window, int number)
      : QObject(&control), report_(std::move(report)), window_(window), number_(number) {
    control.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason) {
        report_(input::Focused{window_, number_});
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const auto key = KeyOf(*press);
    if (!key) return false;
    report_(input::KeyDown{window_, number_, *key, press->isAutoRepeat()});
    return true;
  }

 private:
  static std::optional<input::Key> KeyOf(const QKeyEvent& press) {
    switch (press.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return input::Key::Enter;
      case Qt::Key_Tab:
        return (press.modifiers() & Qt::ShiftModifier) ? input::Key::ShiftTab : input::Key::Tab;
      case Qt::Key_Backtab:
        return input::Key::ShiftTab;
      default:
        return std::nullopt;
    }
  }

  std::function<void(const Input&)> report_;
  int window_;
  int number_;
};

// While blocked, the game's windows take no mouse and no keys, nor their close boxes; the error
// boxes take everything.
class InputBlock final : public QObject {
 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Close:
      case QEvent::Wheel: {
        const auto* widget = qobject_cast<QWidget*>(target);
        return widget != nullptr && dynamic_cast<WindowWidget*>(widget->window()) != nullptr;
      }
      default:
        return false;
    }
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

QIcon ProgramIcon(const std::string& programName) {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icon/%1-%2.png").arg(Q(programName)).arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

QtFace::QtFace(const std::string& programName) {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static std::string name;
    name = programName;
    static char* argv[] = {name.data(), nullptr};
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
  }
  // Ending the program is the layer's decision, never a side effect of a window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  UseClassicLook();
  ExposeWindowsAsFrames();
  QApplication::setDesktopFileName(Q(programName));
  QApplication::setWindowIcon(ProgramIcon(programName));
  block_ = std::make_unique<InputBlock>();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, [this] { Report(input::Wake{}); });
}

QtFace::~QtFace() {
  for (QMessageBox* box : errorBoxes_) delete box;
}

void QtFace::OpenWindow(int window, const TFormFrame& frame, TColor color) {
  auto widget = std::make_unique<WindowWidget>(
      frame, WindowWidget::Reports{
                 [this, window](int x, int y, input::MouseButton button) {
                   Report(input::Press{window, x, y, button});
                 },
                 [this, window](int x, int y, input::MouseButton button) {
                   Report(input::Release{window, x, y, button});
                 },
                 [this, window] { Report(input::CloseBox{window}); },
             });
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  widget->setPalette(palette);
  widget->setFont(ToQFont(TFont{}));
  new ControlReports(
      *widget, [this](const Input& input) { Report(input); }, window, -1);
  if (window >= static_cast<int>(windows_.size())) windows_.resize(window + 1);
  windows_[window].widget = std::move(widget);
}

void QtFace::AddControl(int window, int control, const ControlLook& look) {
  Window& w = windows_.at(window);
  WindowWidget* parent = w.widget.get();
  QWidget* widget = nullptr;
  switch (look.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(Q(look.text), parent);
      label->setTextFormat(Qt::PlainText);  // a caption is words, never markup
      // Drawn from the top, as designed: a label grown for a taller substitute font would
      // otherwise push its words down to its middle.
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      SetTextColor(*label, QPalette::WindowText, look.font.color);
      parent->AddUnfittedLabel(label, look.textWidth);
      widget = label;
      break;
    }
    case ControlKind::Picture: {
      auto* picture = new PictureWidget(parent);
      picture->setPixmap(QPixmap(":/pictures/" + Q(look.picture) + ".bmp"));
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      picture->setAccessibleName(Q(look.subject));
      widget = picture;
      break;
    }
    case ControlKind::Button: {
      auto* button = new ButtonWidget(Q(look.text), parent);
      SetTextColor(*button, QPalette::ButtonText, look.font.color);
      // Connected in the button's own context: Qt tells a screen reader that a button controls
      // whatever its click is connected to, and the presenter, not a window, answers the click.
      QObject::connect(button, &QPushButton::clicked, button, [this, window, control] {
        Report(input::ButtonClick{window, control});
      });
      widget = button;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(Q(look.text), parent);
      if (look.label >= 0) {
        edit->setAccessibleName(static_cast<QLabel*>(this->control(window, look.label))->text());
      }
      SetTextColor(*edit, QPalette::Text, look.font.color);
      QObject::connect(edit, &QLineEdit::textEdited, parent,
                       [this, window, control](const QString& text) {
                         Report(input::TextTyped{window, control, text.toStdString()});
                       });
      widget = edit;
      break;
    }
  }
  if (TakesFocus(look.kind)) {
    widget->setEnabled(look.enabled);
    new ControlReports(
        *widget, [this](const Input& input) { Report(input); }, window, control);
  } else {
    // Labels and pictures are drawn on the window: the window takes their mouse.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (look.kind != ControlKind::Picture) widget->setFont(ToQFont(look.font));
  widget->setGeometry(look.bounds.left, look.bounds.top, look.bounds.width, look.bounds.height);
  if (!look.visible) widget->hide();
  w.controls[control] = widget;
}

// Screen readers go through a window's controls in the toolkit's own chain.
void QtFace::FinishWindow(int window, const std::vector<int>& tabChain) {
  for (size_t i = 1; i < tabChain.size(); ++i) {
    QWidget::setTabOrder(control(window, tabChain[i - 1]), control(window, tabChain[i]));
  }
}

QWidget* QtFace::control(int window, int control) const {
  const auto& controls = windows_.at(window).controls;
  auto it = controls.find(control);
  return it == controls.end() ? nullptr : it->second;
}

// Under an error box a window comes up behind it, leaving it the keys, even on a platform that
// makes every window shown the active one (Qt's offscreen one, some window managers).
void QtFace::ShowWindow(int window) {
  std::vector<WindowWidget*> all;
  for (const Window& w : windows_) all.push_back(w.widget.get());
  BelongToTheWindowBelow(*windows_.at(window).widget, all);
  windows_.at(window).widget->ShowOnTop(!blocked_);
  if (blocked_) ActivateTopErrorBox();
}

void QtFace::ActivateTopErrorBox() {
  if (errorBoxes_.empty()) return;
  errorBoxes_.back()->raise();
  errorBoxes_.back()->activateWindow();
}

void QtFace::HideWindow(int window) {
  windows_.at(window).widget->hide();
}

void QtFace::SetVisible(int window, int control, bool visible) {
  this->control(window, control)->setVisible(visible);
}

void QtFace::SetEnabled(int window, int control, bool enabled) {
  this->control(window, control)->setEnabled(enabled);
}

void QtFace::SetText(int window, int control, const std::string& text) {
  static_cast<QLineEdit*>(this->control(window, control))->setText(Q(text));
}

// The keys go to the active window: a window left inactive, as by a closed error box, is made
// active again.
void QtFace::Focus(int window, int control) {
  QWidget* const surface = windows_.at(window).widget.get();
  (control < 0 ? surface : this->control(window, control))->setFocus();
  surface->activateWindow();
}

void QtFace::SelectText(int window, int control) {
  static_cast<QLineEdit*>(this->control(window, control))->selectAll();
}

void QtFace::ArmWake(Millis delay) {
  wake_.start(static_cast<int>(delay.count()));
}

void QtFace::CancelWake() {
  wake_.stop();
}

void QtFace::ShowErrorBox(const std::string& caption, const std::string& text) {
  auto* box = new QMessageBox(QMessageBox::Critical, Q(caption), Q(text), QMessageBox::Ok);
  // The text quotes what the player typed, which must show as typed, never as markup.
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The windows are blocked by the presenter's word, not by the toolkit's modality.
  box->setWindowModality(Qt::NonModal);
  QObject::connect(box, &QMessageBox::finished, [this, box] {
    std::erase(errorBoxes_, box);
    // The box below takes the keys, rather than whichever window the platform picks, if any.
    ActivateTopErrorBox();
    Report(input::ErrorBoxClosed{});
  });
  errorBoxes_.emplace_back(box);
  box->show();  // not exec(): a nested loop in the tick's own slot would stop every timer
  box->activateWindow();
}

void QtFace::SetBlocked(bool blocked) {
  blocked_ = blocked;
  if (blocked) {
    QApplication::instance()->installEventFilter(block_.get());
  } else {
    QApplication::instance()->removeEventFilter(block_.get());
  }
}

void QtFace::RunLoop() {
  QApplication::exec();
}

void QtFace::End() {
  QApplication::exit(0);
}

}  // namespace vcl::qt
