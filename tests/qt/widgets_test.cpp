#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "tests/support/qt_game.h"
#include "vcl/qt/fonts.h"
#include "vcl/vcl.h"

namespace {

using vcl::qt::WindowWidget;

QList<QMessageBox*> OpenErrorBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box != nullptr && box->isVisible()) boxes << box;
  }
  return boxes;
}

// The rows and columns of a widget's drawing that differ from its top-left pixel.
QRect InkBounds(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const QRgb background = image.pixel(0, 0);
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The whole program on real widgets, on the offscreen platform, without entering the loop.
class Widgets : public ::testing::Test {
 protected:
  Widgets() : game_(app_) {
    Form1->Show();
    game_.presenter().Attach(app_);
  }

  WindowWidget& ViewOf(const vcl::TForm& form) const { return game_.WindowOf(form); }
  template <class W>
  W* WidgetOf(const vcl::TControl& control) const {
    return game_.WidgetOf<W>(control);
  }
  // The layer was changed from outside an event: bring the widgets up to date.
  void Update() { game_.presenter().Update(); }

  vcl::TApplication app_;
  testing_support::QtGame game_;
};

// The program starts with its main window alone on the screen. (Every window's place, caption,
// controls, tab order and focus are checked against the design in tests/qt/look.)
TEST_F(Widgets, OnlyTheMainWindowShowsAtStart) {
  EXPECT_TRUE(ViewOf(*Form1).isVisible());
  for (const auto& form : app_.Forms()) {
    if (form.get() != Form1) {
      EXPECT_FALSE(ViewOf(*form).isVisible());
    }
  }
}

// A label in a substitute face wider than the designed one grows to its text once its window
// shows, never cut off, whichever window it is on.
TEST_F(Widgets, ShownLabelsHoldTheirWholeText) {
  for (const auto& form : app_.Forms()) form->Show();
  Update();
  for (const auto& form : app_.Forms()) {
    for (const auto& component : form->components()) {
      auto* label = dynamic_cast<vcl::TLabel*>(component.get());
      if (label == nullptr) continue;
      const QLabel* widget = WidgetOf<QLabel>(*label);
      EXPECT_GE(widget->width(), widget->sizeHint().width()) << label->caption();
      EXPECT_GE(widget->height(), widget->sizeHint().height()) << label->caption();
      EXPECT_EQ(widget->pos(), QPoint(label->bounds().left, label->bounds().top));
    }
  }
}

// Every Japanese text of every window is drawn by a real font, never as a missing glyph.
TEST_F(Widgets, JapaneseTextsHaveNoMissingGlyph) {
  for (const auto& form : app_.Forms()) {
    for (const auto& component : form->components()) {
      auto* label = dynamic_cast<vcl::TLabel*>(component.get());
      auto* button = dynamic_cast<vcl::TButton*>(component.get());
      if (label == nullptr && button == nullptr) continue;
      const std::string& text = label != nullptr ? label->caption() : button->caption();
      const vcl::TFont& font = label != nullptr ? label->font() : button->font();
      QTextLayout layout(QString::fromStdString(text), vcl::qt::ToQFont(font));
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      for (const QGlyphRun& run : layout.glyphRuns()) {
        EXPECT_FALSE(run.glyphIndexes().contains(0))
            << text << " in " << run.rawFont().familyName().toStdString();
      }
    }
  }
}

// The designed faces map to the installed Japanese fonts.
TEST_F(Widgets, DesignedFacesMapToInstalledFonts) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{vcl::kMsPGothic, "IPAPGothic"},
               {vcl::kHgpSoeiKakuPop, "RocknRoll One"},
               {vcl::kHgMaruGothicMPro, "MotoyaLMaru"}};
  for (const auto& c : cases) {
    QTextLayout layout("あ", vcl::qt::ToQFont({c.face, 21}));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    ASSERT_FALSE(layout.glyphRuns().isEmpty());
    EXPECT_EQ(layout.glyphRuns().front().rawFont().familyName(), c.family) << c.face;
  }
}

// A real mouse press on Start and Enter on the focused button both reach the handlers.
TEST_F(Widgets, MouseAndEnterPressButtons) {
  QPushButton* start = WidgetOf<QPushButton>(*Form1->Button1);
  QTest::mouseClick(start, Qt::LeftButton);
  EXPECT_FALSE(Form1->Button1->enabled());
  EXPECT_FALSE(start->isEnabled()) << "the view follows the layer";
  EXPECT_EQ(WidgetOf<QLineEdit>(*Form1->Edit2)->text(), "30");

  Form1->SpinEdit1->setValue(1);  // let the game end at the next countdown tick
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewOf(*Form2).isVisible(); }, 10000));
  QPushButton* retry = WidgetOf<QPushButton>(*Form2->Button2);
  ASSERT_EQ(ViewOf(*Form2).focusWidget(), retry) << "shown with the focus on its first button";
  QTest::keyClick(retry, Qt::Key_Return);
  EXPECT_FALSE(ViewOf(*Form2).isVisible());
  EXPECT_TRUE(Form1->Button1->enabled());
}

// Enter or Space presses the focused スタート, which disables itself and leaves its window the
// keys with no control focused: the same key again goes nowhere, not into the score box.
class KeysAfterStart : public Widgets, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(KeysAfterStart, GoNowhere) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ViewOf(*Form1)));
  ASSERT_EQ(QApplication::focusWidget(), WidgetOf<QWidget>(*Form1->Button1));
  QTest::keyClick(QApplication::focusWidget(), GetParam());
  ASSERT_FALSE(Form1->Button1->enabled()) << "the key did not press スタート";
  EXPECT_EQ(QApplication::focusWidget(), &ViewOf(*Form1)) << "the focus went on from スタート";
  QTest::keyClick(QApplication::focusWidget(), GetParam());
  EXPECT_EQ(WidgetOf<QLineEdit>(*Form1->Edit1)->text(), "0");
  EXPECT_EQ(Form1->Edit1->text(), "0");
  EXPECT_TRUE(OpenErrorBoxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, KeysAfterStart,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Space), [](const auto& info) {
                           return std::string(info.param == Qt::Key_Space ? "Space" : "Enter");
                         });

// Every window the game shows puts the keyboard focus on its first control in tab order, so
// that Enter presses the button the player expects.
TEST_F(Widgets, ShownWindowFocusesItsFirstButton) {
  const auto timeUpWith = [this](vcl::TSpinEdit& seconds, vcl::TSpinEdit& score, int points) {
    score.setValue(points);
    seconds.setValue(1);  // the game ends at the next countdown tick
    Update();
  };
  const auto expectFocus = [this](const vcl::TForm& form, const vcl::TButton& first) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return ViewOf(form).isVisible(); }, 10000)) << first.name();
    EXPECT_EQ(ViewOf(form).focusWidget(), WidgetOf<QWidget>(first)) << first.caption();
  };
  QTest::mouseClick(WidgetOf<QPushButton>(*Form1->Button1), Qt::LeftButton);
  timeUpWith(*Form1->SpinEdit1, *Form1->SpinEdit2, 40);
  expectFocus(*Form2, *Form2->Button2);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form2->Button2), Qt::LeftButton);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form1->Button1), Qt::LeftButton);
  timeUpWith(*Form1->SpinEdit1, *Form1->SpinEdit2, 41);
  expectFocus(*Form3, *Form3->Button1);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form3->Button2), Qt::LeftButton);
  expectFocus(*Form4, *Form4->ButtonStart);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form4->ButtonStart), Qt::LeftButton);
  timeUpWith(*Form4->SpinEdit10, *Form4->SpinEdit12, 40);
  expectFocus(*Form5, *Form5->Button1);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form5->Button1), Qt::LeftButton);
  QTest::mouseClick(WidgetOf<QPushButton>(*Form4->ButtonStart), Qt::LeftButton);
  timeUpWith(*Form4->SpinEdit10, *Form4->SpinEdit12, 41);
  expectFocus(*Form6, *Form6->Button1);
}

// A click on a shown picture scores through the form's own mouse handling, every click of a
// fast double click too.
TEST_F(Widgets, PictureClickScores) {
  Form1->Image1->setVisible(true);
  Form1->Image1->setEnabled(true);
  Update();
  QTest::mouseClick(&ViewOf(*Form1), Qt::LeftButton, {}, QPoint(100, 170));
  EXPECT_EQ(Form1->SpinEdit2->value(), 1);
  EXPECT_EQ(WidgetOf<QLineEdit>(*Form1->Edit1)->text(), "1");
  // A double click reaches a widget as press, release, double-click press, release.
  QTest::mouseClick(&ViewOf(*Form1), Qt::LeftButton, {}, QPoint(100, 170));
  QTest::mouseDClick(&ViewOf(*Form1), Qt::LeftButton, {}, QPoint(100, 170));
  QTest::mouseRelease(&ViewOf(*Form1), Qt::LeftButton, {}, QPoint(100, 170));
  EXPECT_EQ(Form1->SpinEdit2->value(), 3) << "both clicks of a double click count";
}

// A picture is drawn unscaled at its corner, clipped to its control: every pixel the control
// shows is the bitmap's.
TEST_F(Widgets, PictureDrawnUnscaledAtItsCorner) {
  Form1->Image2->setVisible(true);
  Update();
  const QImage drawn = WidgetOf<QLabel>(*Form1->Image2)->grab().toImage();
  const QImage bitmap(":/pictures/Image2.bmp");
  ASSERT_EQ(drawn.size(), QSize(49, 73));
  ASSERT_EQ(bitmap.size(), QSize(50, 70));
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 49; ++x) {
      ASSERT_EQ(drawn.pixel(x, y), bitmap.pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

// A conversion error opens an error box without stopping the game's timers. (That it blocks
// the windows is the face contract's.)
TEST_F(Widgets, ErrorBoxLetsTimersGoOn) {
  QTest::mouseClick(WidgetOf<QPushButton>(*Form1->Button1), Qt::LeftButton);
  QLineEdit* timeBox = WidgetOf<QLineEdit>(*Form1->Edit2);
  timeBox->setText("");
  QTest::keyClicks(timeBox, "abc");
  ASSERT_TRUE(QTest::qWaitFor([&] { return OpenErrorBoxes().size() >= 2; }, 10000));
  const QList<QMessageBox*> boxes = OpenErrorBoxes();
  EXPECT_EQ(Form1->SpinEdit1->value(), 30 - boxes.size())
      << "one box per time box tick, and the countdown went on under the boxes";
  for (QMessageBox* box : boxes) {
    EXPECT_EQ(box->windowTitle(), "モコポン");
    EXPECT_EQ(box->text(), "'abc' は整数ではありません.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->close();
  }
}

// Text that reads as markup is drawn character for character: on one line, as wide as the
// plain characters, in the box that reports it.
TEST_F(Widgets, ErrorBoxDrawsTypedMarkupAsTyped) {
  QTest::mouseClick(WidgetOf<QPushButton>(*Form1->Button1), Qt::LeftButton);
  QLineEdit* timeBox = WidgetOf<QLineEdit>(*Form1->Edit2);
  for (const QString typed : {"<b>x", "a<br>b"}) {
    timeBox->setText("");
    QTest::keyClicks(timeBox, typed);
    ASSERT_TRUE(QTest::qWaitFor([] { return !OpenErrorBoxes().isEmpty(); }, 10000));
    QMessageBox* box = OpenErrorBoxes().front();
    const QString shown = "'" + typed + "' は整数ではありません.";
    EXPECT_EQ(box->text(), shown);
    QLabel* text = nullptr;
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text() == shown) text = label;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::PlainText) << typed.toStdString();
    const QRect ink = InkBounds(*text);
    const QFontMetrics metrics(text->font());
    EXPECT_LE(ink.height(), metrics.height()) << typed.toStdString() << " drawn on several lines";
    EXPECT_NEAR(ink.width(), metrics.horizontalAdvance(shown), metrics.horizontalAdvance("<"))
        << typed.toStdString() << " not drawn as its characters";
    for (QMessageBox* open : OpenErrorBoxes()) open->close();
  }
}

// Accessibility tools name every text by its words, every picture by its subject and every box
// by the label before it.
TEST_F(Widgets, TextsAndPicturesNamedForAccessibility) {
  auto nameOf = [this](const vcl::TControl& control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf<QWidget>(control));
    return a == nullptr ? std::string() : a->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(nameOf(*Form1->Label4), "目指せ40点!!");
  EXPECT_EQ(nameOf(*Form1->Button1), "スタート");
  EXPECT_EQ(nameOf(*Form1->Edit1), "得点") << "a box by the label before it";
  EXPECT_EQ(nameOf(*Form1->Image1), "ひまわりの種を抱えたハムスター");
  EXPECT_EQ(nameOf(*Form4->Image13), "サンタ帽をかぶった緑のカエル（減点）");
}

// Typing goes into the layer; the close box of the main window ends the program.
TEST_F(Widgets, TypingAndCloseBox) {
  QLineEdit* timeBox = WidgetOf<QLineEdit>(*Form1->Edit2);
  timeBox->setFocus();
  QTest::keyClicks(timeBox, "7");
  EXPECT_EQ(Form1->Edit2->text(), "07");
  ViewOf(*Form1).close();
  EXPECT_TRUE(app_.Terminated());
}

}  // namespace
