#include "vcl/qt/classic_look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vcl::qt {

namespace {

struct Role {
  QPalette::ColorRole role;
  QRgb enabled;
  QRgb disabled;
};

constexpr QRgb kFace = 0xf0f0f0;
constexpr QRgb kGrayText = 0x6d6d6d;

// Every role, so that none is left to the desktop. The bevels go from the 3-D highlight to the
// dark shadow as the designed platform's buttons and boxes have them.
constexpr Role kRoles[] = {
    {QPalette::Window, kFace, kFace},
    {QPalette::WindowText, 0x000000, kGrayText},
    {QPalette::Base, 0xffffff, kFace},
    {QPalette::AlternateBase, 0xf7f7f7, kFace},
    {QPalette::Text, 0x000000, kGrayText},
    {QPalette::PlaceholderText, kGrayText, kGrayText},
    {QPalette::Button, kFace, kFace},
    {QPalette::ButtonText, 0x000000, kGrayText},
    {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::Light, 0xffffff, 0xffffff},
    {QPalette::Midlight, 0xe3e3e3, 0xe3e3e3},
    {QPalette::Mid, 0xa0a0a0, 0xa0a0a0},
    {QPalette::Dark, 0xa0a0a0, 0xa0a0a0},
    {QPalette::Shadow, 0x696969, 0x696969},
    {QPalette::Highlight, 0x0078d7, kFace},
    {QPalette::HighlightedText, 0xffffff, kGrayText},
    {QPalette::Link, 0x0066cc, kGrayText},
    {QPalette::LinkVisited, 0x800080, kGrayText},
    {QPalette::ToolTipBase, 0xffffe1, 0xffffe1},
    {QPalette::ToolTipText, 0x000000, 0x000000},
};

QPalette MakeClassicPalette() {
  QPalette palette;
  for (const Role& r : kRoles) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, r.role, QColor(r.enabled));
    }
    palette.setColor(QPalette::Disabled, r.role, QColor(r.disabled));
  }
  return palette;
}

// Fusion as it draws on a light desktop, and the designed platform's dialog buttons: words
// without icons, whatever the desktop asks of its dialogs.
class ClassicStyle final : public QProxyStyle {
 public:
  ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

const QPalette& ClassicPalette() {
  static const QPalette palette = MakeClassicPalette();
  return palette;
}

// The style first: setting one polishes the application's palette with the style's own.
void UseClassicLook() {
  QApplication::setStyle(new ClassicStyle);
  QApplication::setPalette(ClassicPalette());
}

}  // namespace vcl::qt
