#include "vcl/presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/recording_face.h"
#include "tests/support/two_windows.h"
#include "vcl/vcl.h"

namespace {

using testing_support::RecordingFace;
using testing_support::TwoWindows;
using vcl::Millis;
using Lines = std::vector<std::string>;
namespace input = vcl::input;
constexpr auto kPrimary = input::MouseButton::Primary;
constexpr auto kOther = input::MouseButton::Other;

// Two windows on a recording face: the main one with a control of every kind, tab orders given
// out of creation order and one tie, and a counter and a timer, which are never drawn.
class PresenterTest : public ::testing::Test, protected TwoWindows<RecordingFace> {
 protected:
  PresenterTest()
      : TwoWindows(std::make_unique<RecordingFace>(), "Game", {"Main", {0, 0, 300, 200}},
                   {"Other", {10, 10, 300, 200}}) {
    auto& label =
        main_->Add<vcl::TLabel>("Label1", vcl::TBounds{0, 0, 50, 12}, vcl::TFont{}, "Score");
    picture_ = &main_->Add<vcl::TImage>("Image1", vcl::TBounds{10, 20, 30, 40}, "Image1", "");
    picture_->setVisible(false);
    picture_->OnClick = [this](vcl::TObject*) { ++clicks_; };
    later_ =
        &main_->Add<vcl::TButton>("Later", vcl::TBounds{0, 100, 50, 20}, vcl::TFont{}, 2, "Later");
    edit_ =
        &main_->Add<vcl::TEdit>("Edit1", vcl::TBounds{0, 60, 50, 20}, vcl::TFont{}, 1, "0", &label);
    start_ =
        &main_->Add<vcl::TButton>("Start", vcl::TBounds{60, 100, 50, 20}, vcl::TFont{}, 1, "Start");
    start_->OnClick = [this](vcl::TObject*) { ++clicks_; };
    main_->Add<vcl::TSpinEdit>("SpinEdit1", 0, 0, 10, 0).setVisible(false);
    slow_ = &main_->Add<vcl::TTimer>("Slow", app_.scheduler(), Millis{350});
    fast_ = &main_->Add<vcl::TTimer>("Fast", app_.scheduler(), Millis{200});
    slow_->OnTimer = [this](vcl::TObject*) { edit_->setText(std::to_string(++ticks_)); };
    other_->Add<vcl::TButton>("OK", vcl::TBounds{0, 0, 50, 20}, vcl::TFont{}, 0, "OK");
    main_->Show();
  }

  void Attach() {
    presenter_->Attach(app_);
    face_->Take();
  }
  // The face's wake-up fires at `ms` on the simulated clock.
  void WakeAt(int ms) {
    face_->clock_.set(Millis{ms});
    face_->Send(input::Wake{});
  }

  vcl::TImage* picture_ = nullptr;
  vcl::TButton* later_ = nullptr;
  vcl::TEdit* edit_ = nullptr;
  vcl::TButton* start_ = nullptr;
  vcl::TTimer* slow_ = nullptr;
  vcl::TTimer* fast_ = nullptr;
  int clicks_ = 0;
  int ticks_ = 0;
};

// Every window is built once, its controls in creation order (their stacking order), a text box
// with the label that names it, then its tab chain: equal tab orders keep their creation order,
// and what is never drawn is never told. The shown window then takes the
// focus on its first control in tab order.
TEST_F(PresenterTest, WindowsBuiltOnceInStackingOrderWithTabPositions) {
  presenter_->Attach(app_);
  EXPECT_EQ(face_->Take(),
            (Lines{"open 0 'Main'", "add 0.0 label 'Score'", "add 0.1 picture hidden 'Image1'",
                   "add 0.2 button 'Later'", "add 0.3 edit named by 0.0 '0'",
                   "add 0.4 button 'Start'", "finish 0 tab 3 4 2", "open 1 'Other'",
                   "add 1.0 button 'OK'", "finish 1 tab 0", "show 0", "focus 0.3"}));
}

// Showing a window focuses its first control in tab order that can take the focus, every time
// it is shown again; hiding it is told once.
TEST_F(PresenterTest, ShownWindowFocusesFirstFocusableControl) {
  Attach();
  edit_->setEnabled(false);
  main_->Hide();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), (Lines{"enabled 0.3 off", "hide 0"}));
  main_->Show();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), (Lines{"show 0", "focus 0.4"}));
  start_->setVisible(false);
  main_->Hide();
  presenter_->Update();
  main_->Show();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), (Lines{"visible 0.4 off", "hide 0", "show 0", "focus 0.2"}));
}

// A focused control disabled or hidden leaves its window with the keys and no control focused:
// Enter there presses nothing, Tab starts the chain at its first control that can take the focus,
// Shift+Tab at its last. A window that comes to the front again, when the one in front hides or
// the error box closes, has its focus back if the control can still take it, else none. Keys
// from a hidden window, or from a control that cannot have the focus, are dropped.
TEST_F(PresenterTest, FocusOffADisabledOrHiddenControlAndBack) {
  Attach();
  edit_->setEnabled(false);
  presenter_->Update();
  EXPECT_EQ(face_->Take(), (Lines{"enabled 0.3 off", "focus 0 none"}));
  face_->Send(input::KeyDown{0, -1, input::Key::Enter, false});
  face_->Send(input::KeyDown{1, -1, input::Key::Tab, false});
  face_->Send(input::KeyDown{0, 3, input::Key::Tab, false});
  EXPECT_EQ(face_->Take(), Lines{});
  face_->Send(input::KeyDown{0, -1, input::Key::Tab, false});
  EXPECT_EQ(face_->Take(), Lines{"focus 0.4"});
  start_->setVisible(false);
  presenter_->Update();
  face_->Send(input::KeyDown{0, -1, input::Key::ShiftTab, false});
  EXPECT_EQ(face_->Take(), (Lines{"visible 0.4 off", "focus 0 none", "focus 0.2"}));
  other_->Show();
  presenter_->Update();
  other_->Hide();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), (Lines{"show 1", "focus 1.0", "hide 1", "focus 0.2"}));
  other_->Show();
  presenter_->Update();
  later_->setEnabled(false);
  other_->Hide();
  presenter_->Update();
  EXPECT_EQ(face_->Take(),
            (Lines{"show 1", "focus 1.0", "enabled 0.2 off", "hide 1", "focus 0 none"}));
  later_->setEnabled(true);
  face_->Send(input::Focused{0, 2});
  later_->OnClick = [this](vcl::TObject*) {
    later_->setEnabled(false);
    throw std::runtime_error("no number");
  };
  face_->Send(input::KeyDown{0, 2, input::Key::Enter, false});
  face_->Send(input::ErrorBoxClosed{});
  EXPECT_EQ(face_->Take(), (Lines{"enabled 0.2 on", "block", "error box 'Game' 'no number.'",
                                  "enabled 0.2 off", "unblock", "focus 0 none"}));
  EXPECT_EQ(clicks_, 0);
}

// After an event only what changed is told, and each change once; a disabled picture looks the
// same, so its enabled state is never told.
TEST_F(PresenterTest, OnlyChangesAreSent) {
  Attach();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), Lines{}) << "nothing changed";
  picture_->setVisible(true);
  picture_->setEnabled(false);
  later_->setEnabled(false);
  edit_->setText("12");
  other_->Show();
  presenter_->Update();
  presenter_->Update();
  EXPECT_EQ(face_->Take(),
            (Lines{"visible 0.1 on", "enabled 0.2 off", "text 0.3 '12'", "show 1", "focus 1.0"}));
  edit_->setText("1");
  edit_->setText("12");  // back to what the face shows
  presenter_->Update();
  EXPECT_EQ(face_->Take(), Lines{});
}

// What the player typed is on the face already and is not sent back; a text the layer refuses
// is put back.
TEST_F(PresenterTest, TypedTextIsNotSentBack) {
  Attach();
  face_->Send(input::TextTyped{0, 3, "07"});
  EXPECT_EQ(edit_->text(), "07");
  EXPECT_EQ(face_->Take(), Lines{});
  edit_->setEnabled(false);
  presenter_->Update();
  face_->Take();
  face_->Send(input::TextTyped{0, 3, "x"});
  EXPECT_EQ(edit_->text(), "07");
  EXPECT_EQ(face_->Take(), Lines{"text 0.3 '07'"});
}

// The wake-up is armed for exactly the next due tick, whichever timer it belongs to; a wake-up
// that comes early runs nothing and is armed again for the rest; nothing due cancels it once.
TEST_F(PresenterTest, WakeArmedForExactlyTheNextDueTick) {
  Attach();
  face_->clock_.set(Millis{100});
  slow_->start();  // due at 450
  presenter_->Update();
  EXPECT_EQ(face_->Take(), Lines{"arm 350"});
  WakeAt(449);
  EXPECT_EQ(ticks_, 0);
  EXPECT_EQ(face_->Take(), Lines{"arm 1"});
  WakeAt(450);
  EXPECT_EQ(ticks_, 1);
  EXPECT_EQ(face_->Take(), (Lines{"text 0.3 '1'", "arm 350"}));
  face_->clock_.set(Millis{500});
  fast_->start();  // due at 700, before the slow one's 800
  presenter_->Update();
  EXPECT_EQ(face_->Take(), Lines{"arm 200"});
  WakeAt(701);  // late: the rest is counted from the clock, not from the due time
  EXPECT_EQ(face_->Take(), Lines{"arm 99"});
  slow_->stop();
  fast_->stop();
  presenter_->Update();
  presenter_->Update();
  EXPECT_EQ(face_->Take(), Lines{"cancel"});
}

// Input reaches the layer as its events: a press and release of the primary button on a shown
// picture clicks it, a button click presses the button. Input naming no window, no drawn control,
// or a control of another kind is dropped.
TEST_F(PresenterTest, InputReachesTheLayer) {
  picture_->setVisible(true);
  Attach();
  const struct {
    const char* what;
    std::vector<vcl::Input> inputs;
    int clicks;
  } cases[] = {
      {"picture clicked",
       {input::Press{0, 15, 25, kPrimary}, input::Release{0, 15, 25, kPrimary}},
       1},
      {"release elsewhere",
       {input::Press{0, 15, 25, kPrimary}, input::Release{0, 45, 25, kPrimary}},
       0},
      {"another mouse button",
       {input::Press{0, 15, 25, kOther}, input::Release{0, 15, 25, kOther}},
       0},
      // The primary button let go elsewhere ends the press, for the cases after this one.
      {"another mouse button let go",
       {input::Press{0, 15, 25, kPrimary}, input::Release{0, 15, 25, kOther},
        input::Release{0, 45, 25, kPrimary}},
       0},
      {"button", {input::ButtonClick{0, 4}}, 1},
      {"not a button", {input::ButtonClick{0, 3}}, 0},
      {"counter never drawn", {input::ButtonClick{0, 5}}, 0},
      {"no such control", {input::ButtonClick{0, 99}}, 0},
      {"no such window", {input::ButtonClick{7, 4}, input::Press{-1, 15, 25, kPrimary}}, 0},
  };
  for (const auto& c : cases) {
    clicks_ = 0;
    for (const auto& i : c.inputs) face_->Send(i);
    EXPECT_EQ(clicks_, c.clicks) << c.what;
  }
  face_->Send(input::TextTyped{0, 2, "x"});
  EXPECT_EQ(edit_->text(), "0") << "typing into a button";
}

// While an error box is open nothing the player does reaches a window, even from a face that
// let it through, nor finishes as a click once the box is closed; a window shown meanwhile leaves
// the box the focus; the wake-up still runs the timers.
TEST_F(PresenterTest, NoInputReachesTheWindowsUnderAnErrorBox) {
  picture_->setVisible(true);
  Attach();
  start_->OnClick = [](vcl::TObject*) { throw std::runtime_error("no number"); };
  face_->Send(input::ButtonClick{0, 4});
  start_->OnClick = [this](vcl::TObject*) { ++clicks_; };
  slow_->start();
  const std::vector<vcl::Input> inputs = {
      input::ButtonClick{0, 4},
      input::Press{0, 15, 25, kPrimary},
      input::Release{0, 15, 25, kPrimary},
      input::KeyDown{0, 4, input::Key::Enter, false},
      input::KeyDown{0, 3, input::Key::Tab, false},
      input::TextTyped{0, 3, "7"},
      input::CloseBox{0},
  };
  for (const auto& i : inputs) face_->Send(i);
  EXPECT_EQ(edit_->text(), "0") << "typed under the box";
  other_->Show();
  face_->Take();
  WakeAt(350);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(edit_->text(), "1") << "only the tick wrote it";
  EXPECT_FALSE(app_.Terminated());
  EXPECT_EQ(face_->Take(), (Lines{"text 0.3 '1'", "show 1", "arm 350"})) << "no focus moved";
  face_->Send(input::ErrorBoxClosed{});
  face_->Send(input::Release{0, 15, 25, kPrimary});
  EXPECT_EQ(clicks_, 0) << "the press under the box";
}

// An error in a handler opens the error box with the application's title, and no window takes
// the player's input until it is closed; the main window's close box then ends the program, the
// wake-up is cancelled and nothing more is told or run.
TEST_F(PresenterTest, ErrorBoxAndEnd) {
  Attach();
  start_->OnClick = [](vcl::TObject*) { throw std::runtime_error("no number"); };
  slow_->start();
  face_->Send(input::ButtonClick{0, 4});
  EXPECT_EQ(face_->Take(), (Lines{"block", "error box 'Game' 'no number.'", "arm 350"}));
  face_->Send(input::CloseBox{0});
  EXPECT_EQ(face_->Take(), Lines{"arm 350"}) << "closed under the box";
  face_->Send(input::ErrorBoxClosed{});
  EXPECT_EQ(face_->Take(), (Lines{"unblock", "focus 0.3", "arm 350"}));
  face_->Send(input::CloseBox{0});
  EXPECT_EQ(face_->Take(), (Lines{"cancel", "end"}));
  start_->OnClick = [this](vcl::TObject*) { ++clicks_; };
  face_->Send(input::ButtonClick{0, 4});
  WakeAt(1000);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(ticks_, 0);
  EXPECT_EQ(face_->Take(), Lines{});
}

}  // namespace
