// Every window as a player sees it on an X screen with a window manager: the outer place
// includes the manager's real frame. Run at QT_SCALE_FACTOR 1, 1.5 and 2: the pictures scale
// as exact blocks and the texts stay inside their scaled places.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "tests/qt/look/design_check.h"
#include "tests/qt/look/game_on_qt.h"
// Xlib's names clash with Qt's and GoogleTest's: it comes after them.
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_display.h"
#include "tests/e2e/x_server.h"

namespace look {
namespace {

double Scale() {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  return factor == nullptr ? 1.0 : std::atof(factor);
}

e2e::XDisplay* screen = nullptr;

QImage ClientOf(const e2e::ShownWindow& window) {
  const e2e::Pixels pixels = screen->Grab(window.client);
  QImage image(window.client.width, window.client.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, 0xFF000000u | pixels.at(x, y));
  }
  return image;
}

}  // namespace
}  // namespace look

namespace design {
void PrintTo(const Window& window, std::ostream* out) {
  *out << window.form;
}
}  // namespace design

namespace look {
namespace {

class OnScreen : public ::testing::TestWithParam<design::Window>, protected GameOnQt {};

// The window alone on the screen, every picture up.
TEST_P(OnScreen, AsDesigned) {
  const design::Window& window = GetParam();
  vcl::TForm& form = FormNamed(window.form);
  for (const auto& other : app_.Forms()) other->Hide();
  form.Show();
  for (const auto& component : form.components()) {
    if (auto* picture = dynamic_cast<vcl::TImage*>(component.get())) picture->setVisible(true);
  }
  Update();
  const double scale = Scale();
  const e2e::Rect designed{window.left, window.top, window.width, window.height};
  e2e::ShownWindow shown;
  // The window's own size on the screen, to a device pixel where the scale rounds.
  auto sameClient = [&] {
    const QSize own = ViewOf(form).widget.geometry().size() * scale;
    return std::abs(shown.client.width - own.width()) <= 1 &&
           std::abs(shown.client.height - own.height()) <= 1;
  };
  auto placed = [&] {
    for (const auto& w : screen->Windows()) {
      if (w.title == window.caption) shown = w;
    }
    return shown.id != 0 && sameClient() &&
           (scale != 1.0 ||
            (shown.outer.x == designed.x && shown.outer.y == designed.y &&
             shown.outer.width == designed.width && shown.outer.height == designed.height));
  };
  const bool inPlace = QTest::qWaitFor(placed, 10000);
  ASSERT_NE(shown.id, 0u) << window.form << " 「" << window.caption << "」 never showed";
  if (scale == 1.0) {
    EXPECT_TRUE(inPlace) << window.form << " 「" << window.caption << "」: the player sees it at "
                         << shown.outer.x << ", " << shown.outer.y << ", " << shown.outer.width
                         << " x " << shown.outer.height << " with its frame, designed at "
                         << designed.x << ", " << designed.y << ", " << designed.width << " x "
                         << designed.height;
    EXPECT_LT(shown.client.width, shown.outer.width) << "no window manager frame around it";
  }
  EXPECT_TRUE(sameClient()) << window.form << ": its client area on the screen, "
                            << shown.client.width << " x " << shown.client.height
                            << ", is not the window's own";
  // The manager may still move or repaint the window: wait until two looks agree.
  QImage client = ClientOf(shown);
  for (int tries = 0; tries < 25; ++tries) {
    QTest::qWait(200);
    placed();
    const QImage again = ClientOf(shown);
    if (again == client) break;
    client = again;
  }
  State state{"screen-" + std::to_string(std::lround(scale * 100)), {}, {}, 0};
  for (const auto& c : window.controls) state.minimumPictures += c.kind == design::Kind::Picture;
  CheckWindow(window, ViewOf(form), client, scale, state);
}

INSTANTIATE_TEST_SUITE_P(Windows, OnScreen, ::testing::ValuesIn(design::kWindows),
                         [](const auto& info) { return std::string(info.param.form); });

}  // namespace
}  // namespace look

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  e2e::XServer server(2048, 1536);
  e2e::ChildProcess windowManager({"openbox"}, {"DISPLAY=" + server.display()});
  if (!e2e::AwaitWindowManager(server.display())) {
    std::fprintf(stderr, "openbox did not take the screen %s\n", server.display().c_str());
    return 1;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication application(argc, argv);
  e2e::XDisplay display(server.display());
  look::screen = &display;
  return RUN_ALL_TESTS();
}
