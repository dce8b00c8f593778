#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>

namespace {

// Each target picture is built into the program at its exact size, as an 8-bit palette bitmap
// with a silver background, as a wrong export would not be.
TEST(Pictures, BuiltInAtExactSizeWithPaletteAndSilver) {
  const struct {
    const char* name;
    int width, height;
  } pictures[] = {
      {"Image1", 57, 65},  {"Image2", 50, 70},  {"Image3", 52, 50},  {"Image4", 67, 70},
      {"Image5", 57, 70},  {"Image6", 42, 25},  {"Image7", 38, 53},  {"Image8", 54, 29},
      {"Image9", 67, 39},  {"Image10", 50, 47}, {"Image11", 89, 75}, {"Image12", 95, 68},
      {"Image13", 69, 51}, {"Image14", 69, 51},
  };
  const QRgb silver = qRgb(192, 192, 192);
  for (const auto& p : pictures) {
    const QString path = QString(":/pictures/%1.bmp").arg(p.name);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp") << p.name;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << p.name << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.name;
    EXPECT_EQ(image.format(), QImage::Format_Indexed8) << p.name;
    EXPECT_TRUE(image.colorTable().contains(silver)) << p.name;
    // Silver fills the background, a good share of the picture; a wrong export shifts it.
    int silverPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) silverPixels += image.pixel(x, y) == silver;
    }
    EXPECT_GE(silverPixels * 5, image.width() * image.height()) << p.name;
  }
}

// The program's icon is built in at every size the desktop asks for.
TEST(Pictures, IconAtEverySize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QImage icon(QString(":/icon/mokopon-%1.png").arg(size));
    ASSERT_FALSE(icon.isNull()) << size;
    EXPECT_EQ(icon.size(), QSize(size, size));
  }
}

}  // namespace
