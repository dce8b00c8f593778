#include "vcl/qt/fonts.h"

#include <QStringList>
#include <map>
#include <string>

namespace vcl::qt {

namespace {

const char* const kFallback = "Noto Sans CJK JP";

QString FamilyFor(const std::string& face) {
  static const std::map<std::string, QString> kFamilies = {
      {kMsPGothic, "IPAPGothic"},          // metric-compatible with the designed face
      {kHgpSoeiKakuPop, "RocknRoll One"},  // the pop faces
      {kHgSoeiKakuPop, "RocknRoll One"},  {kDfPop, "RocknRoll One"},
      {kHgMaruGothicMPro, "MotoyaLMaru"},
  };
  auto it = kFamilies.find(face);
  return it == kFamilies.end() ? QString::fromStdString(face) : it->second;
}

}  // namespace

QFont ToQFont(const TFont& font) {
  QFont result;
  result.setFamilies(QStringList{FamilyFor(font.face), QString(kFallback)});
  result.setPixelSize(font.height);
  result.setBold(font.bold());
  result.setItalic(font.italic());
  return result;
}

}  // namespace vcl::qt
