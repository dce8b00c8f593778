#include <gtest/gtest.h>

#include "tests/support/sim_platform.h"
#include "vcl/vcl.h"

namespace {

using testing_support::PlainForm;
using testing_support::SimulatedApplication;

class FormTest : public ::testing::Test, protected SimulatedApplication {
 protected:
  FormTest() {
    app.CreateForm(main_);
    app.CreateForm(other_);
    picture_ = &other_->Add<vcl::TImage>("Image1", vcl::TBounds{10, 20, 30, 40}, "Image1", "");
    picture_->OnClick = [this](vcl::TObject*) { ++clicks_; };
    other_->Show();
  }

  PlainForm* main_ = nullptr;
  PlainForm* other_ = nullptr;
  vcl::TImage* picture_ = nullptr;
  int clicks_ = 0;
};

// Every write to a counter saturates at its bounds, from any direction and distance.
TEST(SpinEdit, WritesSaturateAtBounds) {
  SimulatedApplication simulated;
  PlainForm* form = nullptr;
  simulated.app.CreateForm(form);
  auto& counter = form->Add<vcl::TSpinEdit>("SpinEdit1", 0, 0, 300, 0);
  const struct {
    long long written;
    int stored;
  } cases[] = {{0, 0},  {1, 1},  {299, 299},          {300, 300},        {301, 300},
               {-1, 0}, {-5, 0}, {2147483648LL, 300}, {-2147483649LL, 0}};
  for (const auto& c : cases) {
    counter.setValue(c.written);
    EXPECT_EQ(counter.value(), c.stored) << "written " << c.written;
  }
  counter.setValue(3);
  counter.setValue(counter.value() - 5);
  EXPECT_EQ(counter.value(), 0);
}

// A click reaches a picture only if the press found it visible and enabled; the release inside
// its bounds delivers it even if it was hidden or disabled in between.
TEST_F(FormTest, PressAndReleaseRule) {
  const struct {
    const char* rule;
    bool visibleAtPress, enabledAtPress, visibleAtRelease, releaseInside;
    int clicks;
  } cases[] = {
      {"visible and enabled", true, true, true, true, 1},
      {"hidden at press", false, true, true, true, 0},
      {"disabled at press", true, false, true, true, 0},
      {"hidden between press and release", true, true, false, true, 1},
      {"released outside", true, true, true, false, 0},
  };
  for (const auto& c : cases) {
    clicks_ = 0;
    picture_->setVisible(c.visibleAtPress);
    picture_->setEnabled(c.enabledAtPress);
    app.MouseDown(*other_, 10, 59);  // the bottom-left pixel
    picture_->setVisible(c.visibleAtRelease);
    app.MouseUp(*other_, c.releaseInside ? 39 : 40, 59);
    EXPECT_EQ(clicks_, c.clicks) << c.rule;
  }
}

// A picture on top takes the press from one below; a hidden one lets it through.
TEST_F(FormTest, TopmostVisibleControlTakesThePress) {
  auto& above = other_->Add<vcl::TImage>("Image2", vcl::TBounds{20, 30, 30, 40}, "Image2", "");
  int aboveClicks = 0;
  above.OnClick = [&](vcl::TObject*) { ++aboveClicks; };
  app.MouseDown(*other_, 25, 35);
  app.MouseUp(*other_, 25, 35);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(clicks_, 0);
  above.setVisible(false);
  app.MouseDown(*other_, 25, 35);
  app.MouseUp(*other_, 25, 35);
  EXPECT_EQ(clicks_, 1);
}

// Close ends the program on the main window and hides any other.
TEST_F(FormTest, CloseEndsOnMainWindowAndHidesOthers) {
  main_->Show();
  other_->Close();
  EXPECT_FALSE(other_->visible());
  EXPECT_FALSE(app.Terminated());
  main_->Close();
  EXPECT_TRUE(app.Terminated());
}

// Closing the last visible window ends the program, even when it is not the main window.
TEST_F(FormTest, ClosingLastVisibleWindowEndsProgram) {
  main_->Show();
  app.CloseByPlayer(*other_);
  EXPECT_FALSE(app.Terminated());
  other_->Show();
  main_->Hide();
  app.CloseByPlayer(*other_);
  EXPECT_TRUE(app.Terminated());
}

// An error abandons the rest of its handler, keeps what was done, and shows the exact box.
TEST_F(FormTest, FailingHandlerKeepsWhatItDidAndShowsTheBox) {
  auto& button = other_->Add<vcl::TButton>("Button1", vcl::TBounds{}, vcl::TFont{}, 0, "");
  auto& edit = other_->Add<vcl::TEdit>("Edit1", vcl::TBounds{}, vcl::TFont{}, 1, "");
  int before = 0, after = 0;
  button.OnClick = [&](vcl::TObject*) {
    ++before;
    vcl::StrToInt(edit.text());
    ++after;
  };
  app.TypeText(edit, "12a");
  app.PressButton(button);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  ASSERT_EQ(platform->errorBoxes.size(), 1u);
  EXPECT_EQ(platform->errorBoxes[0].caption, "モコポン");
  EXPECT_EQ(platform->errorBoxes[0].text, "'12a' は整数ではありません.");
}

// The player cannot press a disabled button or one on a hidden window; code always can.
TEST_F(FormTest, DisabledButtonOnlyPressedFromCode) {
  auto& button = other_->Add<vcl::TButton>("Button1", vcl::TBounds{}, vcl::TFont{}, 0, "");
  int presses = 0;
  button.OnClick = [&](vcl::TObject*) { ++presses; };
  button.setEnabled(false);
  app.PressButton(button);
  EXPECT_EQ(presses, 0);
  button.Click();
  EXPECT_EQ(presses, 1);
  button.setEnabled(true);
  other_->Hide();
  app.PressButton(button);
  EXPECT_EQ(presses, 1);
}

// Focus goes to the first control in tab order that can take it.
TEST_F(FormTest, FirstFocusableFollowsTabOrder) {
  auto& edit = other_->Add<vcl::TEdit>("Edit1", vcl::TBounds{}, vcl::TFont{}, 4, "0");
  auto& button = other_->Add<vcl::TButton>("Button1", vcl::TBounds{}, vcl::TFont{}, 3, "");
  other_->Add<vcl::TSpinEdit>("SpinEdit1", 0, 0, 5, 0).setVisible(false);
  EXPECT_EQ(other_->FirstFocusable(), &button);
  button.setEnabled(false);
  EXPECT_EQ(other_->FirstFocusable(), &edit);
}

}  // namespace
