// The face contract: what every face must do for the presenter's rules to reach the player, as
// one table of cases that each face's test runs through its own driver (face_driver.h). A face
// that breaks a rule fails the same named case as any other face would.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/contract/face_driver.h"
#include "tests/contract/watched_face.h"
#include "tests/support/two_windows.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"

namespace testing_support {
namespace {

using vcl::Millis;
using vcl::input::Key;
using vcl::input::MouseButton;
using Focus = std::optional<std::pair<int, int>>;

// Two windows away from where error boxes open: the main one with a control of every kind in a
// tab order of its own, and another with one button.
constexpr int kMain = 0;
constexpr int kOther = 1;
constexpr int kFirst = 2;   // tab 0
constexpr int kBox = 3;     // tab 1
constexpr int kThird = 4;   // tab 3
constexpr int kSecond = 5;  // tab 2
constexpr int kOk = 0;
constexpr int kNone = -1;  // the window itself has the keys, none of its controls
const vcl::TBounds kMainPlace{20, 20, 300, 230};
const vcl::TBounds kPicturePlace{10, 40, 50, 70};  // of control 1

struct Case;

// The driver of the face under test: made before the windows on its face, gone after them.
struct FaceUnderTest {
  std::unique_ptr<FaceDriver> driver_ = MakeFaceDriver();
};

// The fixture, and what the cases play with.
class FaceContract : public ::testing::TestWithParam<Case>,
                     public FaceUnderTest,
                     public TwoWindows<WatchedFace> {
 public:
  FaceContract()
      : TwoWindows(std::make_unique<WatchedFace>(driver_->Face()), "Contract", {"Main", kMainPlace},
                   {"Other", {340, 20, 240, 160}}) {
    const vcl::TFont font;
    auto& label = main_->Add<vcl::TLabel>("Label1", vcl::TBounds{10, 10, 60, 16}, font, "Score");
    picture_ = &main_->Add<vcl::TImage>("Image1", kPicturePlace, "Image1", "a hamster");
    picture_->OnClick = [this](vcl::TObject*) { ++pictureClicks_; };
    buttons_[kFirst] =
        &main_->Add<vcl::TButton>("First", vcl::TBounds{100, 40, 90, 28}, font, 0, "First");
    box_ = &main_->Add<vcl::TEdit>("Box", vcl::TBounds{100, 80, 90, 24}, font, 1, "0", &label);
    // Created out of tab order: the chain is the tab order's, not the creation order's.
    buttons_[kThird] =
        &main_->Add<vcl::TButton>("Third", vcl::TBounds{100, 160, 90, 28}, font, 3, "Third");
    buttons_[kSecond] =
        &main_->Add<vcl::TButton>("Second", vcl::TBounds{100, 120, 90, 28}, font, 2, "Second");
    timer_ = &main_->Add<vcl::TTimer>("Timer1", app_.scheduler(), Millis{100});
    timer_->OnTimer = [this](vcl::TObject*) { ticks_.push_back(face_->clock().now()); };
    buttons_[kOk] = &other_->Add<vcl::TButton>("OK", vcl::TBounds{20, 20, 90, 28}, font, 0, "OK");
    for (const auto& [number, button] : buttons_) {
      button->OnClick = [this, number = number](vcl::TObject*) { ++presses_[number]; };
    }
    main_->Show();
    presenter_->Attach(app_);
  }

  // A change the game makes in a handler of its own.
  void Act(const std::function<void()>& change) {
    app_.Dispatch(change);
    presenter_->Update();
  }
  bool Until(const std::function<bool()>& done) { return driver_->RunUntil(done); }
  bool FocusComesTo(int window, int control) {
    return Until([&] { return driver_->Focus() == Focus{{window, control}}; });
  }
  // Two ticks of the timer: input given before them has been taken by then.
  void Settle() {
    const std::size_t before = ticks_.size();
    Act([this] { timer_->start(); });
    ASSERT_TRUE(Until([&] { return ticks_.size() >= before + 2; })) << "the timer stopped";
    Act([this] { timer_->stop(); });
  }
  // The next click on the button fails in its handler, which opens an error box.
  void FailsWhenPressed(int number) {
    buttons_[number]->OnClick = [this, number](vcl::TObject*) {
      ++presses_[number];
      throw std::runtime_error("failed");
    };
  }

  vcl::TImage* picture_ = nullptr;
  vcl::TEdit* box_ = nullptr;
  vcl::TTimer* timer_ = nullptr;
  std::map<int, vcl::TButton*> buttons_;  // by control number; OK is the other window's 0
  std::map<int, int> presses_;
  int pictureClicks_ = 0;
  int failures_ = 0;
  std::vector<Millis> ticks_;
};

struct Case {
  const char* name;
  int scale;  // the screen's, in percent, for a case about places; 0 for any
  std::function<void(FaceContract&)> run;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Where a window's frame should be at a scale: its corner grows with the screen. Its outer size is
// the designed one at 100 %; on a scaled screen the frame around the grown client area is the
// system's own at that scale, no exact multiple of the designed frame.
bool AtItsPlace(FaceContract& t, int scale) {
  const vcl::TBounds wanted = kMainPlace;
  const vcl::TBounds at = t.driver_->Place(kMain);
  return at.left == wanted.left * scale / 100 && at.top == wanted.top * scale / 100 &&
         (scale != 100 || (at.width == wanted.width && at.height == wanted.height));
}

void WindowAtItsPlace(FaceContract& t, int scale) {
  const vcl::TBounds wanted = kMainPlace;
  const bool there = t.Until([&] { return AtItsPlace(t, scale); });
  const vcl::TBounds at = t.driver_->Place(kMain);
  EXPECT_TRUE(there) << "at " << scale << " %: " << at.left << "," << at.top << " " << at.width
                     << " x " << at.height << ", designed " << wanted.left << "," << wanted.top
                     << " " << wanted.width << " x " << wanted.height;
}

// Where a click on a window's surface lands at a scale: the face reports the designed pixel the
// player aimed at, wherever the screen's pixels put it, so the picture under it is the one
// clicked. The points run from the client area's corner to far from it, where a slip in scaling
// lands furthest beside, and to each edge of the picture.
void ClickLandsWhereAimed(FaceContract& t, int scale) {
  const vcl::TBounds p = kPicturePlace;
  const struct {
    int x, y;
    bool onPicture;
  } points[] = {{1, 1, false},
                {p.left, p.top, true},
                {p.left + p.width - 1, p.top + p.height - 1, true},
                {p.left + p.width, p.top + p.height / 2, false},
                {p.left + p.width / 2, p.top - 1, false},
                {250, 170, false}};
  ASSERT_TRUE(t.Until([&] { return t.driver_->Shown(kMain) && AtItsPlace(t, scale); }));
  const std::size_t from = t.face_->reported().size();
  int onPicture = 0;
  for (const auto& point : points) {
    t.driver_->ClickAt(kMain, point.x, point.y, MouseButton::Primary);
    onPicture += point.onPicture;
  }
  std::vector<vcl::input::Release> releases;
  ASSERT_TRUE(t.Until([&] {
    releases.clear();
    for (std::size_t i = from; i < t.face_->reported().size(); ++i) {
      const auto* release = std::get_if<vcl::input::Release>(&t.face_->reported()[i].input);
      if (release != nullptr) releases.push_back(*release);
    }
    return releases.size() >= std::size(points);
  })) << releases.size()
      << " of " << std::size(points) << " clicks reported at " << scale << " %";
  for (std::size_t i = 0; i < std::size(points); ++i) {
    EXPECT_EQ(std::pair(releases[i].x, releases[i].y), std::pair(points[i].x, points[i].y))
        << "at " << scale << " %, a click aimed at " << points[i].x << "," << points[i].y
        << " landed at " << releases[i].x << "," << releases[i].y;
  }
  EXPECT_EQ(t.pictureClicks_, onPicture) << "at " << scale << " %";
}

const Case kCases[] = {
    {"FocusOnShow", 0,
     [](FaceContract& t) {
       EXPECT_TRUE(t.FocusComesTo(kMain, kFirst)) << "the first in tab order, not in creation";
       t.Act([&] { t.other_->Show(); });
       EXPECT_TRUE(t.FocusComesTo(kOther, kOk));
     }},
    // Space and Enter after the focused button disabled itself go nowhere: not into the box
    // that is next in the chain, nor to the button again.
    {"NoFocusWhenDisabled", 0,
     [](FaceContract& t) {
       t.Act([&] { t.buttons_[kThird]->setVisible(false); });
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kSecond));
       t.buttons_[kSecond]->OnClick = [&](vcl::TObject*) {
         ++t.presses_[kSecond];
         t.buttons_[kSecond]->setEnabled(false);
       };
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.FocusComesTo(kMain, kNone)) << "the focus went on from the disabled button";
       t.driver_->Type(" ");
       t.driver_->PressKey(Key::Enter);
       t.driver_->Type("7");
       t.Settle();
       EXPECT_EQ(t.driver_->Focus(), (Focus{{kMain, kNone}}));
       EXPECT_EQ(t.box_->text(), "0");
       EXPECT_EQ(t.presses_[kFirst] + t.presses_[kSecond], 1);
       EXPECT_EQ(t.driver_->ErrorBoxes(), 0);
       t.driver_->PressKey(Key::Tab);
       EXPECT_TRUE(t.FocusComesTo(kMain, kFirst)) << "Tab did not start the chain again";
     }},
    {"NoFocusWhenHidden", 0,
     [](FaceContract& t) {
       t.driver_->Click(kMain, kFirst);
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.Act([&] { t.box_->setVisible(false); });
       ASSERT_TRUE(t.FocusComesTo(kMain, kNone)) << "the focus went on from the hidden box";
       t.Act([&] { t.buttons_[kThird]->setEnabled(false); });
       t.driver_->PressKey(Key::ShiftTab);
       EXPECT_TRUE(t.FocusComesTo(kMain, kSecond)) << "Shift+Tab: the last that can take it";
     }},
    // A window back at the front, when the one in front of it hides or an error box closes,
    // has the focus it had, the text and caret as they were; none if its control cannot take
    // it any more.
    {"FocusBackToAWindowAtTheFront", 0,
     [](FaceContract& t) {
       t.driver_->Click(kMain, kBox);  // the caret after the text
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.Act([&] { t.other_->Show(); });
       ASSERT_TRUE(t.FocusComesTo(kOther, kOk));
       t.Act([&] { t.other_->Hide(); });
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox)) << "after the window in front hid";
       t.driver_->Type("7");
       ASSERT_TRUE(t.Until([&] { return t.box_->text() == "07"; })) << t.box_->text();
       t.Act([&] { t.other_->Show(); });
       ASSERT_TRUE(t.FocusComesTo(kOther, kOk));
       t.Act([&] {
         t.box_->setEnabled(false);
         t.other_->Hide();
       });
       ASSERT_TRUE(t.FocusComesTo(kMain, kNone)) << "its box disabled meanwhile";
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.buttons_[kFirst]->OnClick = [&](vcl::TObject*) {
         t.buttons_[kFirst]->setEnabled(false);
         throw std::runtime_error("failed");
       };
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 1; }));
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 0; }));
       EXPECT_TRUE(t.FocusComesTo(kMain, kNone)) << "after the error box, its button disabled";
       t.driver_->PressKey(Key::ShiftTab);
       EXPECT_TRUE(t.FocusComesTo(kMain, kThird)) << "the window lost the keys";
     }},
    // The player sees where the keys go: the focused button is drawn otherwise than when the
    // focus has left it, and a box reached by Tab otherwise than before, its text selected.
    {"FocusSeen", 0,
     [](FaceContract& t) {
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       const std::string focusedButton = t.driver_->Seen(kMain, kFirst);
       const std::string box = t.driver_->Seen(kMain, kBox);
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       EXPECT_NE(t.driver_->Seen(kMain, kFirst), focusedButton) << "the button's focus unseen";
       EXPECT_NE(t.driver_->Seen(kMain, kBox), box) << "the box's focus unseen";
     }},
    {"EnterPressesOncePerPress", 0,
     [](FaceContract& t) {
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.driver_->PressKey(Key::Enter, 3);
       t.driver_->PressKey(Key::Tab);  // taken after every repeat
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       EXPECT_EQ(t.presses_[kFirst], 1) << "a held Enter pressed the button once per repeat";
       t.driver_->PressKey(Key::Enter);
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kSecond));
       EXPECT_EQ(t.presses_[kFirst] + t.presses_[kSecond], 1) << "Enter in a text box pressed";
       t.driver_->PressKey(Key::Enter);
       EXPECT_TRUE(t.Until([&] { return t.presses_[kSecond] == 1; }));
     }},
    {"TabAndShiftTab", 0,
     [](FaceContract& t) {
       t.Act([&] { t.buttons_[kSecond]->setEnabled(false); });
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       const struct {
         Key key;
         int to;
       } steps[] = {{Key::Tab, kBox},
                    {Key::Tab, kThird},
                    {Key::Tab, kFirst},
                    {Key::ShiftTab, kThird},
                    {Key::ShiftTab, kBox}};
       for (const auto& step : steps) {
         t.driver_->PressKey(step.key);
         EXPECT_TRUE(t.FocusComesTo(kMain, step.to)) << "to control " << step.to;
       }
     }},
    {"OnlyThePrimaryButtonClicks", 0,
     [](FaceContract& t) {
       const int x = kPicturePlace.left + 20;
       const int y = kPicturePlace.top + 30;
       t.driver_->ClickAt(kMain, x, y, MouseButton::Other);
       t.driver_->ClickAt(kMain, x, y, MouseButton::Primary);
       ASSERT_TRUE(t.Until([&] { return t.pictureClicks_ > 0; }));
       EXPECT_EQ(t.pictureClicks_, 1) << "another button clicked the picture";
       // Which button clicks is the presenter's to decide: a face may leave the other button
       // untold, but never tell it as the primary one.
       int primary = 0;
       for (const auto& reported : t.face_->reported()) {
         if (const auto* press = std::get_if<vcl::input::Press>(&reported.input)) {
           primary += press->button == MouseButton::Primary;
         } else if (const auto* release = std::get_if<vcl::input::Release>(&reported.input)) {
           primary += release->button == MouseButton::Primary;
         }
       }
       EXPECT_EQ(primary, 2) << "the other button told as the primary one";
     }},
    {"ErrorBoxBlocksClicksAndKeys", 0,
     [](FaceContract& t) {
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.FailsWhenPressed(kFirst);
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 1; }));
       const std::size_t opened = t.face_->reported().size();
       t.Act([&] { t.other_->Show(); });
       t.driver_->Click(kMain, kSecond);
       t.driver_->Click(kOther, kOk);
       t.driver_->ClickAt(kMain, kPicturePlace.left + 20, kPicturePlace.top + 30,
                          MouseButton::Primary);
       // Back and on, as a player at the keyboard would look for a way round the box.
       t.driver_->PressKey(Key::ShiftTab);
       t.driver_->PressKey(Key::Tab);
       t.driver_->Type("7");
       t.Settle();
       EXPECT_EQ(t.driver_->Focus(), Focus{}) << "a window shown under the box took the focus";
       EXPECT_EQ(t.face_->ClicksAndKeysFrom(opened), 0) << "a window took input under the box";
       EXPECT_EQ(t.presses_[kSecond] + t.presses_[kOk] + t.pictureClicks_, 0);
       EXPECT_EQ(t.box_->text(), "0");
       EXPECT_EQ(t.driver_->ErrorBoxes(), 1);
     }},
    {"ErrorBoxesStackAndGiveTheFocusBack", 0,
     [](FaceContract& t) {
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.driver_->Click(kMain, kBox);  // the focus the mouse gives is the face's to report
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.timer_->OnTimer = [&](vcl::TObject*) {
         if (++t.failures_ == 2) t.timer_->stop();
         throw std::runtime_error("failed");
       };
       t.Act([&] { t.timer_->start(); });
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 2; }));
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 1; }));
       t.driver_->Click(kMain, kFirst);
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 0; }));
       EXPECT_EQ(t.presses_[kFirst], 0) << "clicked while a box was still open";
       EXPECT_TRUE(t.FocusComesTo(kMain, kBox)) << "the focus did not come back";
     }},
    {"TextSetAndTyped", 0,
     [](FaceContract& t) {
       t.Act([&] { t.box_->setText("12"); });
       ASSERT_TRUE(t.Until([&] { return t.driver_->TextOf(kMain, kBox) == "12"; }));
       t.driver_->Click(kMain, kBox);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.driver_->Type("3");
       ASSERT_TRUE(t.Until([&] { return t.box_->text() == "123"; })) << t.box_->text();
       t.Settle();
       EXPECT_EQ(t.driver_->TextOf(kMain, kBox), "123");
       t.Act([&] { t.box_->setText("4"); });
       EXPECT_TRUE(t.Until([&] { return t.driver_->TextOf(kMain, kBox) == "4"; }));
     }},
    {"TabSelectsTheTextToTypeOver", 0,
     [](FaceContract& t) {
       t.Act([&] { t.box_->setText("12"); });
       ASSERT_TRUE(t.FocusComesTo(kMain, kFirst));
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.driver_->Type("3");
       EXPECT_TRUE(t.Until([&] { return t.box_->text() == "3"; }))
           << "typed after Tab: " << t.box_->text();
       // The mouse puts the caret where it lands, after the text.
       t.driver_->Click(kMain, kBox);
       t.driver_->Type("4");
       ASSERT_TRUE(t.Until([&] { return t.box_->text() == "34"; })) << t.box_->text();
       // The focus given back when an error box closes leaves the text as it was.
       t.timer_->OnTimer = [&](vcl::TObject*) {
         t.timer_->stop();
         throw std::runtime_error("failed");
       };
       t.Act([&] { t.timer_->start(); });
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 1; }));
       t.driver_->PressKey(Key::Enter);
       ASSERT_TRUE(t.Until([&] { return t.driver_->ErrorBoxes() == 0; }));
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.driver_->Type("5");
       ASSERT_TRUE(t.Until([&] { return t.box_->text() == "345"; }))
           << "typed after the error box: " << t.box_->text();
       t.driver_->PressKey(Key::Tab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kSecond));
       t.driver_->PressKey(Key::ShiftTab);
       ASSERT_TRUE(t.FocusComesTo(kMain, kBox));
       t.driver_->Type("6");
       EXPECT_TRUE(t.Until([&] { return t.box_->text() == "6"; }))
           << "typed after Shift+Tab: " << t.box_->text();
     }},
    {"Visibility", 0,
     [](FaceContract& t) {
       ASSERT_TRUE(t.Until([&] { return t.driver_->Shown(kMain); }));
       EXPECT_FALSE(t.driver_->Shown(kOther)) << "windows open hidden";
       EXPECT_TRUE(t.driver_->Shown(kMain, kThird));
       t.Act([&] {
         t.buttons_[kThird]->setVisible(false);
         t.other_->Show();
       });
       EXPECT_TRUE(
           t.Until([&] { return !t.driver_->Shown(kMain, kThird) && t.driver_->Shown(kOther); }));
       t.Act([&] {
         t.buttons_[kThird]->setVisible(true);
         t.other_->Hide();
       });
       EXPECT_TRUE(
           t.Until([&] { return t.driver_->Shown(kMain, kThird) && !t.driver_->Shown(kOther); }));
     }},
    {"WindowPlacesAt100", 100, [](FaceContract& t) { WindowAtItsPlace(t, 100); }},
    {"WindowPlacesAt150", 150, [](FaceContract& t) { WindowAtItsPlace(t, 150); }},
    {"WindowPlacesAt200", 200, [](FaceContract& t) { WindowAtItsPlace(t, 200); }},
    {"ClickLandsAt100", 100, [](FaceContract& t) { ClickLandsWhereAimed(t, 100); }},
    {"ClickLandsAt150", 150, [](FaceContract& t) { ClickLandsWhereAimed(t, 150); }},
    {"ClickLandsAt200", 200, [](FaceContract& t) { ClickLandsWhereAimed(t, 200); }},
    {"WakeUp", 0,
     [](FaceContract& t) {
       const Millis started = t.face_->clock().now();
       t.Act([&] { t.timer_->start(); });
       ASSERT_TRUE(t.Until([&] { return t.ticks_.size() >= 3; }));
       for (const auto& reported : t.face_->reported()) {
         if (std::holds_alternative<vcl::input::Wake>(reported.input)) {
           EXPECT_GE(reported.at, reported.due) << "woke before it was due";
         }
       }
       // Late by a busy machine is allowed; by a second is a wake-up that was never armed.
       EXPECT_LT(t.ticks_[2] - started, Millis{1300});
     }},
};

// The cases for the screen's scale: all of them at 100 %, only the places at another.
std::vector<Case> CasesAt(int scale) {
  std::vector<Case> cases;
  for (const Case& c : kCases) {
    if (c.scale == scale || (c.scale == 0 && scale == 100)) cases.push_back(c);
  }
  return cases;
}

TEST_P(FaceContract, Holds) {
  GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Face, FaceContract, ::testing::ValuesIn(CasesAt(ScreenScale())),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
