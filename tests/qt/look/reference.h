#pragma once

#include <QImage>
#include <string>

namespace look {

// Compares a window's picture with its reference, tests/look/references/qt/<name>.png, within
// what font rendering may vary, and leaves the picture and a difference picture beside the test
// when they differ. With MOKOPON_WRITE_REFERENCES=<dir> it writes <dir>/<name>.png instead.
void CompareWithReference(const std::string& name, const QImage& shown);

}  // namespace look
