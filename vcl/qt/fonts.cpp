#include "vcl/qt/fonts.h"

#include <QStringList>

#include "vcl/font_stand_ins.h"

namespace vcl::qt {

namespace {

const char* const kFallback = "Noto Sans CJK JP";

}  // namespace

QFont ToQFont(const TFont& font) {
  const StandInFont* standIn = StandInFor(font.face);
  const QString family = QString::fromStdString(standIn ? standIn->family : font.face);
  QFont result;
  // Order matters: Qt turns to the second family only for what the first lacks.
  result.setFamilies(QStringList{family, QString(kFallback)});
  result.setPixelSize(font.height);
  result.setBold(font.bold());
  result.setItalic(font.italic());
  return result;
}

}  // namespace vcl::qt
