#pragma once

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

// The game's windows as the Qt face built them, widget by widget: what a plain Qt program needs
// to put the same windows on the screen without the layer. Written once by bench_describe,
// read back by the floor programs.
// A colour the face set on top of what the widget inherits.
struct PaletteColor {
  quint8 group = 0;  // QPalette::ColorGroup
  quint8 role = 0;   // QPalette::ColorRole
  QColor color;
};
using PaletteColors = QList<PaletteColor>;

struct WidgetDescription {
  enum class Kind : quint8 { Label, Picture, Button, Edit };
  Kind kind = Kind::Label;
  QRect geometry;
  bool visible = true;
  bool enabled = true;
  bool focused = false;
  QString text;
  QString picture;  // resource path, pictures only
  QFont font;
  PaletteColors colors;
};

struct WindowDescription {
  QString title;
  QRect geometry;
  bool visible = false;
  bool fillsBackground = false;
  QFont font;
  PaletteColors colors;
  QList<WidgetDescription> widgets;
};

struct ProgramDescription {
  QList<int> iconSizes;  // of the program's icon, one resource file per size
  QList<WindowDescription> windows;
};

QDataStream& operator<<(QDataStream& out, const PaletteColor& color);
QDataStream& operator>>(QDataStream& in, PaletteColor& color);
QDataStream& operator<<(QDataStream& out, const WidgetDescription& widget);
QDataStream& operator>>(QDataStream& in, WidgetDescription& widget);
QDataStream& operator<<(QDataStream& out, const WindowDescription& window);
QDataStream& operator>>(QDataStream& in, WindowDescription& window);

bool WriteDescription(const QString& path, const ProgramDescription& program);
bool ReadDescription(const QString& path, ProgramDescription& program);
