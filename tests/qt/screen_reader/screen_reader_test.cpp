// What a screen reader is told of every window, read over AT-SPI as Orca reads it: the game on
// real widgets on an X screen with a window manager, a session bus and an accessibility bus of
// its own, and a reader (read_tree.py) started beside it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/qt/look/design_check.h"
#include "tests/qt/look/game_on_qt.h"
#include "tests/support/design.h"
// Xlib's names clash with Qt's and GoogleTest's: it comes after them.
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_display.h"
#include "tests/e2e/x_server.h"

namespace {

using namespace std::chrono_literals;

// The label that names each text box for those who cannot see it, by the design's names.
const std::map<std::string, std::string> kNamingLabel = {
    {"Form1.Edit1", "Label3"},  {"Form1.Edit2", "Label2"},  {"Form2.Edit1", "Label2"},
    {"Form3.Edit1", "Label3"},  {"Form4.Edit10", "Label3"}, {"Form4.Edit1", "Label2"},
    {"Form5.Edit11", "Label2"}, {"Form6.Edit1", "Label4"},
};

const design::Control& Named(const design::Window& window, const std::string& name) {
  for (const auto& c : window.controls) {
    if (name == c.name) return c;
  }
  throw std::logic_error(std::string("no control ") + name + " in " + window.form);
}

// A button or a text box as a screen reader should hear of it: by its role, and by its words or
// its label.
std::string Heard(const design::Window& window, const design::Control& c) {
  if (c.kind == design::Kind::Button) return std::string("push button 「") + c.text + "」";
  const std::string box = std::string(window.form) + "." + c.name;
  return std::string("text 「") + Named(window, kNamingLabel.at(box)).text + "」";
}

// A window as a screen reader should meet it: its role and title, then its buttons and text
// boxes in the order they were made.
std::string Expected(const design::Window& window) {
  std::string expected = std::string("frame 「") + window.caption + "」:";
  for (const auto& c : window.controls) {
    if (c.kind == design::Kind::Button || c.kind == design::Kind::Edit) {
      expected += " " + Heard(window, c);
    }
  }
  return expected;
}

std::string Told(const QJsonObject& accessible) {
  return accessible["role"].toString().toStdString() + " 「" +
         accessible["name"].toString().toStdString() + "」";
}

std::string Told(const QJsonObject& window, std::vector<std::string>& controllers) {
  std::string told = Told(window) + ":";
  for (const auto& child : window["children"].toArray()) {
    const QJsonObject control = child.toObject();
    const QString role = control["role"].toString();
    if (role != "push button" && role != "text") continue;
    told += " " + Told(control);
    for (const auto& target : control["controllerFor"].toArray()) {
      controllers.push_back(Told(control) + " in " + Told(window) + " is the controller for " +
                            Told(target.toObject()));
    }
  }
  return told;
}

e2e::XDisplay* screen = nullptr;

class ScreenReader : public ::testing::Test, protected look::GameOnQt {
 protected:
  void ShowEveryWindow() {
    for (const auto& form : app_.Forms()) form->Show();
    Update();
  }

  // The main window, alone as the program starts, made active as a player makes it: by a click
  // on its background, where nothing of the game is, by its right edge.
  bool ActivateMainWindow() {
    QWidget& main = ViewOf(*app_.MainForm()).widget;
    e2e::ShownWindow shown;
    const bool mapped = QTest::qWaitFor(
        [&] {
          for (const auto& w : screen->Windows()) {
            if (w.id == main.winId()) shown = w;
          }
          return shown.id != 0;
        },
        10000);
    if (!mapped) {
      ADD_FAILURE() << "the main window never showed on the screen";
      return false;
    }
    screen->Click(shown.client.x + shown.client.width - 10,
                  shown.client.y + shown.client.height / 2);
    if (!QTest::qWaitForWindowActive(&main, 10000)) {
      ADD_FAILURE() << "the main window did not become active when clicked";
      return false;
    }
    return true;
  }

  // What the reader was told, once it has pressed Tab so many times.
  QJsonObject Read(int tabs) {
    const std::string output = look::OutputPath("told.json");
    std::remove(output.c_str());
    e2e::ChildProcess reader({MOKOPON_PYTHON, MOKOPON_READ_TREE, output, std::to_string(tabs)}, {});
    std::optional<e2e::Ending> ending;
    // The program answers the reader's questions while it waits.
    if (!QTest::qWaitFor([&] { return (ending = reader.Wait(0ms)).has_value(); }, 60000) ||
        !ending->exited || ending->code != 0) {
      ADD_FAILURE() << "the reader "
                    << (ending ? ending->Describe() : "was still reading after 60 s");
      return {};
    }
    QFile file(QString::fromStdString(output));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
  }
};

// Each window a frame with its caption, as any program's window; each button by its words and
// each box by its label; no button the controller for a window, which its click never changes.
TEST_F(ScreenReader, WindowsButtonsAndBoxes) {
  ShowEveryWindow();
  const QJsonObject told = Read(0);
  std::multiset<std::string> expected, heard;
  for (const auto& window : design::kWindows) expected.insert(Expected(window));
  std::vector<std::string> controllers;
  for (const auto& window : told["windows"].toArray()) {
    heard.insert(Told(window.toObject(), controllers));
  }
  auto listed = [](const std::multiset<std::string>& windows) {
    std::string text;
    for (const auto& w : windows) text += "\n  " + w;
    return text;
  };
  EXPECT_TRUE(heard == expected) << "a screen reader is told of the windows" << listed(heard)
                                 << "\ndesigned" << listed(expected);
  for (const auto& controller : controllers) ADD_FAILURE() << controller;
}

// Tab goes along the main window's tab order, and the reader hears of each control it reaches.
TEST_F(ScreenReader, TabTellsWhereTheFocusWent) {
  const design::Window& main = look::WindowNamed("Form1");
  std::vector<const design::Control*> chain;
  for (const auto& c : main.controls) {
    if (c.tabOrder >= 0) chain.push_back(&c);
  }
  std::sort(chain.begin(), chain.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
  // From スタート, once along the chain and back to it.
  std::vector<std::string> expected;
  for (size_t i = 1; i <= chain.size(); ++i)
    expected.push_back(Heard(main, *chain[i % chain.size()]));
  ASSERT_TRUE(ActivateMainWindow());
  const QJsonObject told = Read(static_cast<int>(expected.size()));
  std::vector<std::string> heard;
  for (const auto& focus : told["focus"].toArray()) heard.push_back(Told(focus.toObject()));
  EXPECT_EQ(heard, expected) << "the focus events a screen reader hears as Tab is pressed";
}

}  // namespace

// Reads a line a starting program writes to fd, 30 s at most.
std::string LineFrom(int fd) {
  std::string line;
  pollfd ready{fd, POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 30000) == 1 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  close(fd);
  return line;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  e2e::XServer server(1280, 1024);
  const std::string display = "DISPLAY=" + server.display();
  e2e::ChildProcess windowManager({"openbox"}, {display});
  if (!e2e::AwaitWindowManager(server.display())) {
    std::fprintf(stderr, "openbox did not take the screen %s\n", server.display().c_str());
    return 1;
  }
  // A session bus of its own, never the desktop's: dbus-daemon writes its address once it
  // listens.
  int fds[2];
  if (pipe(fds) != 0) return 1;
  e2e::ChildProcess sessionBus(
      {"dbus-daemon", "--session", "--nofork", "--print-address=" + std::to_string(fds[1])}, {},
      fds[1]);
  close(fds[1]);
  const std::string address = LineFrom(fds[0]);
  if (address.empty()) {
    std::fprintf(stderr, "dbus-daemon gave no address within 30 s\n");
    return 1;
  }
  const std::string bus = "DBUS_SESSION_BUS_ADDRESS=" + address;
  e2e::ChildProcess accessibilityBus({MOKOPON_AT_SPI_BUS_LAUNCHER, "--launch-immediately"},
                                     {display, bus});
  e2e::ChildProcess launched({"gdbus", "wait", "--session", "--timeout", "30", "org.a11y.Bus"},
                             {display, bus});
  if (const auto ending = launched.Wait(40s); !ending || !ending->exited || ending->code != 0) {
    std::fprintf(stderr, "at-spi-bus-launcher did not take org.a11y.Bus within 30 s\n");
    return 1;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // As a desktop with a screen reader running has Qt programs tell it everything.
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  QApplication application(argc, argv);
  e2e::XDisplay x(server.display());
  screen = &x;
  return RUN_ALL_TESTS();
}
