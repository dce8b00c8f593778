/*
 * Judges a window's picture pixel by pixel in two steps: a channel tolerance decides whether a
 * pixel differs, then a share of the area decides whether the picture does. In writing mode
 * nothing is compared.
 */
#include "tests/qt/look/reference.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>

#include "tests/qt/look/design_check.h"
#include "tests/support/design.h"

namespace look {

void CompareWithReference(const std::string& name, const QImage& shownImage) {
  // One format on both sides, so that the pixel comparison does not depend on how the grab or the
  // PNG stores its colours.
  const QImage shown = shownImage.convertToFormat(QImage::Format_RGB32);
  const QString file = QString::fromStdString(name) + ".png";
  if (const char* dir = std::getenv("MOKOPON_WRITE_REFERENCES")) {
    QDir().mkpath(dir);
    ASSERT_TRUE(shown.save(QDir(dir).filePath(file))) << "cannot write " << name;
    return;
  }
  const QImage reference =
      QImage(QDir(MOKOPON_REFERENCES).filePath(file)).convertToFormat(QImage::Format_RGB32);
  // A failed load stays null through the conversion and is caught here; the assertion leaves only
  // this function, so the calling test goes on.
  ASSERT_FALSE(reference.isNull()) << "no reference picture " << MOKOPON_REFERENCES << "/" << name
                                   << ".png: write them with MOKOPON_WRITE_REFERENCES";
  const std::string shownPath = OutputPath(name + "-shown.png");
  // The loop below reads both pictures at the same coordinates, so the sizes must agree first.
  if (reference.size() != shown.size()) {
    shown.save(QString::fromStdString(shownPath));
    ADD_FAILURE() << name << ": the window is " << shown.width() << " x " << shown.height()
                  << ", its reference " << reference.width() << " x " << reference.height()
                  << "; shown: " << shownPath;
    return;
  }
  QImage difference(shown.size(), QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = reference.pixel(x, y);
      // The largest shift of one channel counts, not the sum: (200, 100, 50) against (190, 103,
      // 50) gives 10.
      const int moved = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
      // Matching pixels become pale grey, 192 for black to 255 for white, so that the red ones
      // stand out.
      const int faded = 192 + qGray(a) / 4;
      const bool differs = moved > design::kTolerances.referenceChannel;
      difference.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(faded, faded, faded));
      differing += differs;
    }
  }
  if (differing > design::kTolerances.referenceShare * shown.width() * shown.height()) {
    const std::string differencePath = OutputPath(name + "-difference.png");
    shown.save(QString::fromStdString(shownPath));
    difference.save(QString::fromStdString(differencePath));
    ADD_FAILURE() << name << ": " << differing << " pixels differ from its reference picture; "
                  << "shown: " << shownPath << ", differences in red: " << differencePath;
  }
}

}  // namespace look
