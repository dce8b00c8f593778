// Every window as the player meets it, drawn by the real widgets on Qt's offscreen screen,
// checked against the design and against its reference picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "tests/qt/look/design_check.h"
#include "tests/qt/look/game_on_qt.h"
#include "tests/qt/look/reference.h"

namespace look {
namespace {

class Look : public ::testing::Test, protected GameOnQt {
 protected:
  // The window as drawn, its outer place (there is no frame offscreen), its focus when shown,
  // its reference picture.
  void Check(const std::string& form, const State& state, bool justShown = true) {
    const design::Window& window = WindowNamed(form);
    const View view = ViewOf(form);
    ASSERT_TRUE(view.widget.isVisible()) << form << " is not shown";
    const QRect outer = view.widget.frameGeometry();
    EXPECT_TRUE(outer == QRect(window.left, window.top, window.width, window.height))
        << form << " 「" << window.caption << "」 (" << state.name << "): the window is at "
        << outer.left() << ", " << outer.top() << ", " << outer.width() << " x " << outer.height()
        << ", designed at " << window.left << ", " << window.top << ", " << window.width << " x "
        << window.height;
    if (justShown) CheckFocusOnShow(window, view);
    // As the player sees it, the active window with its focus drawn.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget)) << form << " never became active";
    const QImage client = view.widget.grab().toImage();
    CheckWindow(window, view, client, 1.0, state);
    CompareWithReference(form + "-" + state.name, client);
  }
};

TEST_F(Look, MainWindowIdle) {
  Check("Form1", {"idle", {}, {}, 0});
}

// スタート greyed, the score the clicks made, the time not yet counted down, every hamster up.
TEST_F(Look, MainWindowPlaying) {
  Press(*Form1->Button1);
  ScoreBy(*Form1->Image1, *Form1->SpinEdit2, 21);
  Freeze();
  Check("Form1", {"playing", {{"Edit1", "21"}, {"Edit2", "30"}}, {"Button1"}, 5}, false);
}

TEST_F(Look, NormalFailWindow) {
  Press(*Form1->Button1);
  ScoreBy(*Form1->Image1, *Form1->SpinEdit2, 40);
  TimeUp(*Form1->SpinEdit1, *Form2);
  Check("Form2", {"result", {{"Edit1", "40"}}, {}, 0});
}

TEST_F(Look, NormalClearWindow) {
  Press(*Form1->Button1);
  ScoreBy(*Form1->Image1, *Form1->SpinEdit2, 41);
  TimeUp(*Form1->SpinEdit1, *Form3);
  Check("Form3", {"result", {{"Edit1", "41"}}, {}, 0});
}

TEST_F(Look, HardWindowIdle) {
  ToHardLevel();
  Check("Form4", {"idle", {}, {}, 0});
}

// スタート stays pressable; every frog up, the Santa frogs too.
TEST_F(Look, HardWindowPlaying) {
  ToHardLevel();
  Press(*Form4->ButtonStart);
  ScoreBy(*Form4->Image6, *Form4->SpinEdit12, 31);
  Freeze();
  Check("Form4", {"playing", {{"Edit10", "31"}, {"Edit1", "30"}}, {}, 9}, false);
}

TEST_F(Look, HardFailWindow) {
  ToHardLevel();
  Press(*Form4->ButtonStart);
  ScoreBy(*Form4->Image6, *Form4->SpinEdit12, 40);
  TimeUp(*Form4->SpinEdit10, *Form5);
  Check("Form5", {"result", {{"Edit11", "40"}}, {}, 0});
}

TEST_F(Look, HardClearWindow) {
  ToHardLevel();
  Press(*Form4->ButtonStart);
  ScoreBy(*Form4->Image6, *Form4->SpinEdit12, 41);
  TimeUp(*Form4->SpinEdit10, *Form6);
  Check("Form6", {"result", {{"Edit1", "41"}}, {}, 0});
}

// The box a typed non-number opens: caption, the error icon, the typed text as typed, one OK.
TEST_F(Look, ErrorBox) {
  Press(*Form1->Button1);
  const std::string typed = "<b>4&amp;2</b>";
  app_.TypeText(*Form1->Edit2, typed);
  Update();
  QMessageBox* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible()) box = b;
        }
        return box != nullptr;
      },
      10000))
      << "no error box after typing " << typed;
  Freeze();
  char message[128];
  std::snprintf(message, sizeof message, design::kErrorBox.messageFormat, typed.c_str());
  EXPECT_EQ(box->windowTitle().toStdString(), design::kErrorBox.caption) << "error box caption";
  EXPECT_EQ(box->icon(), QMessageBox::Critical) << "error box icon is not the error icon";
  const QImage icon = box->iconPixmap().toImage();
  const QImage critical =
      box->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(icon.size()).toImage();
  EXPECT_TRUE(icon == critical) << "error box draws another icon than the system's error icon";
  const QLabel* text = nullptr;
  for (const QLabel* label : box->findChildren<QLabel*>()) {
    if (label->text().toStdString() == message) text = label;
  }
  ASSERT_NE(text, nullptr) << "error box does not read 「" << message << "」";
  EXPECT_EQ(text->textFormat(), Qt::PlainText) << "typed text would be read as markup";
  const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1) << "error box has one button";
  EXPECT_EQ(buttons.front()->text().remove('&').toStdString(), design::kErrorBox.button);
  CompareWithReference("Form1-error-box", box->grab().toImage());
  box->close();
}

}  // namespace
}  // namespace look
