#include "vcl/qt/qt_platform.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "vcl/application.h"
#include "vcl/qt/form_view.h"

namespace vcl::qt {

namespace {

bool HasDisplay() {
  return std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
         std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The windows open at designed screen places, which a Wayland compositor does not allow;
// XWayland does, so prefer it wherever the session offers it.
void PreferXWayland() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("WAYLAND_DISPLAY") != nullptr &&
      std::getenv("DISPLAY") != nullptr) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icon/mokopon-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

QtPlatform::QtPlatform() {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "mokopon";
    static char* argv[] = {name, nullptr};
    PreferXWayland();
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
  }
  // Ending the program is the layer's decision, never a side effect of a window closing.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setDesktopFileName("mokopon");
  QApplication::setWindowIcon(ProgramIcon());
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout,
                   [this] { Deliver([this] { application_->RunDueTimers(); }); });
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::Attach(TApplication& application) {
  application_ = &application;
  views_.clear();
  for (const auto& form : application.Forms()) {
    views_.push_back(std::make_unique<FormView>(*form, *this));
  }
  AfterEvent();
}

void QtPlatform::Run(TApplication& application) {
  Attach(application);
  if (!application.Terminated()) QApplication::exec();
}

void QtPlatform::Deliver(const std::function<void()>& input) {
  input();
  AfterEvent();
}

void QtPlatform::AfterEvent() {
  for (const auto& view : views_) view->Sync();
  if (application_->Terminated()) {
    wake_.stop();
    QApplication::exit(0);
    return;
  }
  if (const auto due = application_->scheduler().nextDue()) {
    const auto delay = std::max(Millis{0}, *due - clock_.now());
    wake_.start(static_cast<int>(delay.count()));
  } else {
    wake_.stop();
  }
}

void QtPlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
  auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdString(caption),
                              QString::fromStdString(text), QMessageBox::Ok);
  // The text quotes what the player typed, which must show as typed, never as markup.
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();  // not exec(): a nested loop in the tick's own slot would stop every timer
}

}  // namespace vcl::qt

namespace vcl {

void TApplication::Initialize() {
  if (!qt::HasDisplay()) {
    std::fputs("mokopon: no display to open the game's windows on (DISPLAY is not set)\n", stderr);
    std::exit(1);
  }
  Initialize(std::make_unique<qt::QtPlatform>());
}

}  // namespace vcl
