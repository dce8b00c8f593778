// The focused button's marks, whatever style the desktop gives Qt: each of Qt's own styles draws
// a focused push button alike, or marks it only once a key has been pressed.
#include "vcl/qt/button_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

int InkIn(const QImage& image, const QRect& line, QRgb ink) {
  int count = 0;
  for (int y = line.top(); y <= line.bottom(); ++y) {
    for (int x = line.left(); x <= line.right(); ++x) count += image.pixel(x, y) == ink;
  }
  return count;
}

// A frame in the window's text colour all round, and four pixels in, a rectangle of dots every
// other pixel; none of it once the focus has gone.
TEST(ButtonWidget, FocusMarkedInEveryStyle) {
  for (const QString& name : QStyleFactory::keys()) {
    SCOPED_TRACE(name.toStdString());
    const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    QWidget window;
    window.setGeometry(0, 0, 200, 100);
    vcl::qt::ButtonWidget button("スタート", &window);
    button.setStyle(style.get());
    button.setGeometry(10, 10, 113, 57);
    QWidget elsewhere(&window);
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button.setFocus();
    const QImage focused = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ink = button.palette().color(QPalette::WindowText).rgb();
    const int w = focused.width(), h = focused.height();
    EXPECT_EQ(InkIn(focused, {0, 0, w, 1}, ink), w) << "the frame's top";
    EXPECT_EQ(InkIn(focused, {0, h - 1, w, 1}, ink), w) << "the frame's bottom";
    EXPECT_EQ(InkIn(focused, {0, 0, 1, h}, ink), h) << "the frame's left";
    EXPECT_EQ(InkIn(focused, {w - 1, 0, 1, h}, ink), h) << "the frame's right";
    const QRect dotted(4, 4, w - 8, 1);
    const int dots = InkIn(focused, dotted, ink);
    EXPECT_GE(dots, dotted.width() / 2 - 1) << "the dotted rectangle's top";
    EXPECT_LE(dots, dotted.width() / 2 + 1) << "the dotted rectangle's top";
    elsewhere.setFocus();
    const QImage unfocused = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_LT(InkIn(unfocused, {0, 0, w, 1}, ink), w) << "the frame stayed";
    EXPECT_LT(InkIn(unfocused, dotted, ink), dots) << "the dots stayed";
  }
}

}  // namespace
