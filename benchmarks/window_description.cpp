/*
 * Saves a ProgramDescription to a file and loads it back through QDataStream. The bytes carry no
 * field names or tags, so each reading operator must take the fields in the order its writing
 * partner put them; change both together. Lists nest through these operators: windows hold
 * widgets, which hold colours.
 */
#include "benchmarks/window_description.h"

#include <QFile>

QDataStream& operator<<(QDataStream& out, const PaletteColor& c) {
  return out << c.group << c.role << c.color;
}

QDataStream& operator>>(QDataStream& in, PaletteColor& c) {
  return in >> c.group >> c.role >> c.color;
}

QDataStream& operator<<(QDataStream& out, const WidgetDescription& w) {
  return out << quint8(w.kind) << w.geometry << w.visible << w.enabled << w.focused << w.text
             << w.picture << w.font << w.colors;
}

QDataStream& operator>>(QDataStream& in, WidgetDescription& w) {
  // The kind travels as one byte, so it is read into a quint8 and then cast back.
  quint8 kind = 0;
  in >> kind >> w.geometry >> w.visible >> w.enabled >> w.focused >> w.text >> w.picture >>
      w.font >> w.colors;
  w.kind = WidgetDescription::Kind(kind);
  return in;
}

QDataStream& operator<<(QDataStream& out, const WindowDescription& w) {
  return out << w.title << w.geometry << w.visible << w.fillsBackground << w.font << w.colors
             << w.widgets;
}

QDataStream& operator>>(QDataStream& in, WindowDescription& w) {
  return in >> w.title >> w.geometry >> w.visible >> w.fillsBackground >> w.font >> w.colors >>
         w.widgets;
}

bool WriteDescription(const QString& path, const ProgramDescription& program) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&file);
  out << program.iconSizes << program.windows;
  return out.status() == QDataStream::Ok;
}

// False on a failed open leaves program untouched; false after a short or damaged read may leave
// it partly overwritten.
bool ReadDescription(const QString& path, ProgramDescription& program) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QDataStream in(&file);
  in >> program.iconSizes >> program.windows;
  return in.status() == QDataStream::Ok;
}
