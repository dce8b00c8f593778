#include <initializer_list>

#include "tests/support/game_fixture.h"

namespace {

using testing_support::Ending;
using testing_support::GameTest;

class NormalLevel : public GameTest {
 protected:
  void Start() { Press(*Form1->Button1); }
  // Starts and scores `points` right after the first pop-up; every draw shows its picture.
  void PlayGameScoring(int points) {
    Start();
    AdvanceBy(350);
    ClickTimes(*Form1->Image1, points);
    AdvanceBy(30000 - 350);
  }
};

// The program starts with the main window shown and the other five created hidden.
TEST_F(NormalLevel, StartsWithOnlyTheMainWindowShown) {
  EXPECT_EQ(app.MainForm(), Form1);
  EXPECT_TRUE(Form1->visible());
  for (vcl::TForm* f : {(vcl::TForm*)Form2, (vcl::TForm*)Form3, (vcl::TForm*)Form4,
                        (vcl::TForm*)Form5, (vcl::TForm*)Form6}) {
    EXPECT_FALSE(f->visible());
  }
  EXPECT_EQ(Form1->FirstFocusable(), Form1->Button1);
  EXPECT_FALSE(app.scheduler().nextDue().has_value()) << "an idle program has nothing due";
  for (vcl::TImage* p :
       {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image5}) {
    EXPECT_FALSE(p->visible()) << p->name();
    EXPECT_FALSE(p->enabled()) << p->name() << ": designed disabled until Start";
  }
}

// The hidden counters hold their designed bounds, even those that play never reaches.
TEST_F(NormalLevel, CountersHaveTheirDesignedBounds) {
  const struct {
    const vcl::TSpinEdit* counter;
    int max;
  } counters[] = {{Form1->SpinEdit1, 60}, {Form1->SpinEdit2, 300}, {Form1->SpinEdit3, 5}};
  for (const auto& c : counters) {
    EXPECT_EQ(c.counter->minValue(), 0) << c.counter->name();
    EXPECT_EQ(c.counter->maxValue(), c.max) << c.counter->name();
    EXPECT_EQ(c.counter->value(), 0) << c.counter->name();
  }
}

class NormalOutcome : public NormalLevel, public ::testing::WithParamInterface<Ending> {};

// The counter decides the result and is what both result windows show, whatever the score box
// says: 40 fails although the goal reads 40, 41 clears.
TEST_P(NormalOutcome, CounterDecidesFailOrClear) {
  const auto [points, typed] = GetParam();
  Start();
  AdvanceBy(350);
  ClickTimes(*Form1->Image1, points);
  AdvanceBy(29750 - 350);  // the last pop-up
  if (typed != nullptr) Type(*Form1->Edit1, typed);
  AdvanceBy(249);
  EXPECT_FALSE(Form2->visible() || Form3->visible());
  AdvanceBy(1);
  const bool clears = points >= 41;
  EXPECT_EQ(Form2->visible(), !clears);
  EXPECT_EQ(Form3->visible(), clears);
  EXPECT_TRUE(Form1->visible());
  EXPECT_FALSE(Form1->Button1->enabled());
  EXPECT_EQ(Form2->Edit1->text(), std::to_string(points)) << "written for both outcomes";
  EXPECT_EQ(Form3->Edit1->text(), clears ? std::to_string(points) : "0");
}
INSTANTIATE_TEST_SUITE_P(Scores, NormalOutcome,
                         ::testing::Values(Ending{0, nullptr}, Ending{40, nullptr},
                                           Ending{41, nullptr}, Ending{60, nullptr},
                                           Ending{40, "99"}, Ending{41, "7"}));

// Time-up comes exactly 30 s after Start: at 29.999 s the game still runs.
TEST_F(NormalLevel, TimeUpExactlyThirtySecondsAfterStart) {
  AdvanceBy(1234);
  Start();
  EXPECT_EQ(Form1->Edit2->text(), "30");
  EXPECT_FALSE(Form1->Button1->enabled());
  AdvanceBy(29999);
  EXPECT_FALSE(Form2->visible());
  EXPECT_EQ(Form1->SpinEdit1->value(), 1);
  AdvanceBy(1);
  EXPECT_TRUE(Form2->visible());
  EXPECT_EQ(Form1->SpinEdit1->value(), 0);
  EXPECT_EQ(Form1->Edit2->text(), "0") << "the time box's last tick runs before time-up";
  EXPECT_FALSE(app.scheduler().nextDue().has_value()) << "every timer stopped";
}

// The score box is not set by Start: the first pop-up, 350 ms later, rewrites it.
TEST_F(NormalLevel, FirstPopUpRewritesScoreBox) {
  Type(*Form1->Edit1, "99");
  Start();
  AdvanceBy(349);
  EXPECT_EQ(Form1->Edit1->text(), "99");
  EXPECT_FALSE(Form1->Image1->visible());
  AdvanceBy(1);
  EXPECT_EQ(Form1->Edit1->text(), "0");
  EXPECT_TRUE(Form1->Image1->visible());
  EXPECT_TRUE(Form1->Image2->visible());
  EXPECT_TRUE(Form1->Image3->visible());
}

// Draws of 0 show and 1 hide, one per base picture in order, independent of the past.
TEST_F(NormalLevel, PopUpDrawsOncePerBasePicture) {
  Start();
  random_->script = {0, 1, 0, 1, 1, 0};
  AdvanceBy(350);
  EXPECT_TRUE(Form1->Image1->visible());
  EXPECT_FALSE(Form1->Image2->visible());
  EXPECT_TRUE(Form1->Image3->visible());
  AdvanceBy(300);  // a bonus tick at 600 draws nothing below 16
  AdvanceBy(50);
  EXPECT_FALSE(Form1->Image1->visible());
  EXPECT_FALSE(Form1->Image2->visible());
  EXPECT_TRUE(Form1->Image3->visible());
  EXPECT_EQ(random_->draws, 6);
  EXPECT_EQ(random_->seeds, 1) << "Start reseeds";
}

// The score at the bonus tick 600 ms into the game, and the bonus pictures it lets in.
struct BonusCase {
  int score;
  bool image5, image4;
};
void PrintTo(const BonusCase& c, std::ostream* out) {
  *out << c.score << " points" << (c.image5 ? ", Image5" : "") << (c.image4 ? ", Image4" : "");
}
class NormalBonus : public NormalLevel, public ::testing::WithParamInterface<BonusCase> {};

// Image5 joins above 15 and Image4 above 20, at the bonus ticks every 300 ms; each joins
// enabled, shown on a draw of 0 and hidden on a draw of 1.
TEST_P(NormalBonus, JoinAtTheirThresholdsOnTheBonusTick) {
  const auto [score, image5, image4] = GetParam();
  Start();
  AdvanceBy(350);
  ClickTimes(*Form1->Image1, score);
  AdvanceBy(249);
  EXPECT_FALSE(Form1->Image5->visible() || Form1->Image4->visible()) << "before the bonus tick";
  AdvanceBy(1);
  EXPECT_EQ(Form1->Image5->enabled(), image5);
  EXPECT_EQ(Form1->Image5->visible(), image5);
  EXPECT_EQ(Form1->Image4->enabled(), image4);
  EXPECT_EQ(Form1->Image4->visible(), image4);
  AdvanceBy(100);            // the pop-up at 700
  random_->script = {1, 1};  // for the bonus tick at 900
  AdvanceBy(199);
  EXPECT_EQ(Form1->Image5->visible(), image5);
  AdvanceBy(1);
  EXPECT_FALSE(Form1->Image5->visible());
  EXPECT_FALSE(Form1->Image4->visible());
  EXPECT_EQ(random_->draws, 3 + 3 + (image5 ? 2 : 0) + (image4 ? 2 : 0)) << "pop-up at 700 too";
}
INSTANTIATE_TEST_SUITE_P(Thresholds, NormalBonus,
                         ::testing::Values(BonusCase{15, false, false}, BonusCase{16, true, false},
                                           BonusCase{20, true, false}, BonusCase{21, true, true}));

// The bonus pictures draw in their own order: Image5, then Image4.
TEST_F(NormalLevel, BonusPicturesDrawImage5First) {
  Start();
  AdvanceBy(350);
  ClickTimes(*Form1->Image1, 21);
  random_->script = {1, 0};
  AdvanceBy(250);
  EXPECT_FALSE(Form1->Image5->visible());
  EXPECT_TRUE(Form1->Image4->visible());
}

// Start hides the bonus pictures the last game left showing, and leaves the base pictures.
TEST_F(NormalLevel, StartHidesBonusPicturesFromTheLastGame) {
  PlayGameScoring(25);
  ASSERT_TRUE(Form1->Image4->visible() && Form1->Image5->visible());
  Press(*Form2->Button2);
  Start();
  EXPECT_FALSE(Form1->Image4->visible());
  EXPECT_FALSE(Form1->Image5->visible());
  EXPECT_TRUE(Form1->Image1->visible());
  EXPECT_FALSE(Form1->Timer4->enabled()) << "Start stops the retry countdown";
}

// Time-up disables the base pictures; the next Start enables each again, before any pop-up.
TEST_F(NormalLevel, StartEnablesEveryBasePictureAgain) {
  PlayGameScoring(0);
  Press(*Form2->Button2);
  Start();
  int points = 0;
  for (vcl::TImage* picture : {Form1->Image1, Form1->Image2, Form1->Image3}) {
    EXPECT_TRUE(picture->enabled()) << picture->name();
    Click(*picture);
    EXPECT_EQ(Form1->SpinEdit2->value(), ++points) << picture->name();
  }
}

// The counter stops at 300 while the box runs one ahead until the next pop-up.
TEST_F(NormalLevel, CounterStopsAtThreeHundredBoxRunsAhead) {
  Start();
  AdvanceBy(350);
  ClickTimes(*Form1->Image1, 301);
  EXPECT_EQ(Form1->SpinEdit2->value(), 300);
  EXPECT_EQ(Form1->Edit1->text(), "301");
  AdvanceBy(350);
  EXPECT_EQ(Form1->Edit1->text(), "300");
}

// A click pressed on a visible picture but released after a tick hid it scores nothing.
TEST_F(NormalLevel, ReleaseAfterPictureHiddenScoresNothing) {
  Start();
  AdvanceBy(350);
  const auto& b = Form1->Image1->bounds();
  app.MouseDown(*Form1, b.left + 1, b.top + 1);
  random_->fallback = 1;
  AdvanceBy(350);
  app.MouseUp(*Form1, b.left + 1, b.top + 1);
  EXPECT_EQ(Form1->SpinEdit2->value(), 0);
  EXPECT_EQ(Form1->Edit1->text(), "0");
}

// At time-up visible pictures stay visible but can no longer be hit.
TEST_F(NormalLevel, PicturesFrozenAtTimeUp) {
  PlayGameScoring(0);
  EXPECT_TRUE(Form1->Image1->visible());
  EXPECT_FALSE(Form1->Image1->enabled());
  Click(*Form1->Image1);
  EXPECT_EQ(Form1->SpinEdit2->value(), 0);
}

// Retry: five one-second ticks later Start presses itself; the boxes wait for the new game.
TEST_F(NormalLevel, RetryStartsAfterFiveTicks) {
  PlayGameScoring(12);
  Press(*Form2->Button2);
  EXPECT_FALSE(Form2->visible());
  EXPECT_TRUE(Form1->Button1->enabled());
  EXPECT_EQ(Form1->SpinEdit3->value(), 5);
  AdvanceBy(4999);
  EXPECT_EQ(Form1->SpinEdit3->value(), 1);
  EXPECT_EQ(Form1->Edit1->text(), "12");
  EXPECT_EQ(Form1->Edit2->text(), "0");
  EXPECT_FALSE(Form1->Image1->enabled());
  AdvanceBy(1);
  EXPECT_EQ(Form1->SpinEdit3->value(), 0);
  EXPECT_FALSE(Form1->Timer4->enabled());
  EXPECT_FALSE(Form1->Button1->enabled());
  EXPECT_EQ(Form1->Edit2->text(), "30");
  EXPECT_EQ(Form1->Edit1->text(), "12") << "until the first pop-up";
  EXPECT_TRUE(Form1->Image1->enabled());
  AdvanceBy(30000);
  EXPECT_TRUE(Form2->visible()) << "the second game ends 30 s after the countdown's Start";
  EXPECT_EQ(Form2->Edit1->text(), "0");
}

// Start during the retry countdown starts at once and stops the countdown midway.
TEST_F(NormalLevel, StartDuringRetryCountdown) {
  PlayGameScoring(45);
  Press(*Form3->Button1);
  EXPECT_FALSE(Form3->visible());
  AdvanceBy(2000);
  Start();
  EXPECT_FALSE(Form1->Timer4->enabled());
  EXPECT_EQ(Form1->SpinEdit3->value(), 3);
  AdvanceBy(29999);
  EXPECT_FALSE(Form2->visible());
  AdvanceBy(1);
  EXPECT_TRUE(Form2->visible());
}

// The countdown hides the bonus pictures; the base pictures keep their frozen state, and a
// bonus picture stays disabled in the next game until its threshold.
TEST_F(NormalLevel, RetryCountdownHidesOnlyBonusPictures) {
  PlayGameScoring(25);
  EXPECT_TRUE(Form1->Image4->visible());
  Press(*Form2->Button2);
  AdvanceBy(1000);
  EXPECT_FALSE(Form1->Image4->visible());
  EXPECT_FALSE(Form1->Image5->visible());
  EXPECT_TRUE(Form1->Image1->visible());
  AdvanceBy(4000);
  EXPECT_TRUE(Form1->Image1->enabled()) << "a picture left visible can be hit before the pop-up";
  Click(*Form1->Image1);
  EXPECT_EQ(Form1->SpinEdit2->value(), 1);
  AdvanceBy(600);
  EXPECT_FALSE(Form1->Image5->enabled());
}

// "はい" moves to the hard level: Form4 shown, Form1 and Form3 hidden, nothing reset.
TEST_F(NormalLevel, YesMovesToHardLevel) {
  PlayGameScoring(41);
  Press(*Form3->Button2);
  EXPECT_TRUE(Form4->visible());
  EXPECT_FALSE(Form1->visible());
  EXPECT_FALSE(Form3->visible());
  EXPECT_EQ(Form1->Edit1->text(), "41");
  EXPECT_FALSE(app.Terminated());
  EXPECT_EQ(Form4->FirstFocusable(), Form4->ButtonStart);
}

// "終了" in either result window ends the program once its handler returns.
TEST_F(NormalLevel, EndButtonsEndTheProgram) {
  PlayGameScoring(3);
  Press(*Form2->Button3);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(Form2->visible()) << "the end button's own window closes too";
}

TEST_F(NormalLevel, EndButtonOfClearWindowEndsTheProgram) {
  PlayGameScoring(50);
  Press(*Form3->Button3);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(Form3->visible());
}

// A closed result window only hides: Form1 stays over, Start disabled.
TEST_F(NormalLevel, ClosingResultWindowOnlyHidesIt) {
  PlayGameScoring(3);
  app.CloseByPlayer(*Form2);
  EXPECT_FALSE(Form2->visible());
  EXPECT_FALSE(app.Terminated());
  EXPECT_FALSE(Form1->Button1->enabled());
  app.CloseByPlayer(*Form1);
  EXPECT_TRUE(app.Terminated());
}

// Text in the time box that is not a number fails at every tick until time-up, which the
// counter still decides; the box then keeps the text.
TEST_F(NormalLevel, BadTimeBoxFailsEverySecondUntilTimeUp) {
  Start();
  AdvanceBy(2500);
  Type(*Form1->Edit2, "abc");
  AdvanceBy(27499);
  EXPECT_EQ(ErrorBoxes().size(), 27u);
  EXPECT_FALSE(Form2->visible());
  AdvanceBy(1);
  EXPECT_TRUE(Form2->visible());
  ASSERT_EQ(ErrorBoxes().size(), 28u) << "the 30th time box tick still ran before time-up";
  EXPECT_EQ(ErrorBoxes().back().caption, "モコポン");
  EXPECT_EQ(ErrorBoxes().back().text, "'abc' は整数ではありません.");
  EXPECT_EQ(Form1->Edit2->text(), "abc");
  AdvanceBy(10000);
  EXPECT_EQ(ErrorBoxes().size(), 28u);
}

// A hit on a score box the player typed over still counts; the next pop-up mends the box.
TEST_F(NormalLevel, HitOnBadScoreBoxCountsAndRecovers) {
  Start();
  AdvanceBy(350);
  Click(*Form1->Image1);
  Type(*Form1->Edit1, "");
  Click(*Form1->Image2);
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].text, "'' は整数ではありません.");
  EXPECT_EQ(Form1->SpinEdit2->value(), 2);
  AdvanceBy(350);
  EXPECT_EQ(Form1->Edit1->text(), "2");
}

// A box at the largest 32-bit value takes one more point soundly, then reports the next.
TEST_F(NormalLevel, ScoreBoxAtIntegerLimitNeverOverflows) {
  Start();
  AdvanceBy(350);
  Type(*Form1->Edit1, "2147483647");
  Click(*Form1->Image1);
  EXPECT_EQ(Form1->Edit1->text(), "2147483648");
  Click(*Form1->Image1);
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].text, "'2147483648' は整数ではありません.");
  EXPECT_EQ(Form1->SpinEdit2->value(), 2);
}

}  // namespace
