#include <deque>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_support::Ending;
using testing_support::GameTest;

// Starts from the hard level's window, reached as a player does, after a cleared normal game.
class HardLevel : public GameTest {
 protected:
  HardLevel() {
    Press(*Form1->Button1);
    AdvanceBy(350);
    ClickTimes(*Form1->Image1, 41);
    AdvanceBy(30000 - 350);
    Press(*Form3->Button2);
    gameStart_ = Now();
  }

  void Start() {
    Press(*Form4->ButtonStart);
    gameStart_ = Now();
  }
  // Milliseconds since the last Start.
  void AdvanceToGameTime(int ms) { AdvanceBy(gameStart_ + vcl::Millis{ms} - Now()); }
  // Hits the first tadpole, shown, until the counter reaches `points`; a hit that does not
  // count fails the test instead of looping on.
  void ScoreTo(int points) {
    ASSERT_TRUE(Form4->Image6->visible());
    for (int clicks = 0; clicks < 300 && Form4->SpinEdit12->value() < points; ++clicks) {
      Click(*Form4->Image6);
    }
    ASSERT_EQ(Form4->SpinEdit12->value(), points) << "hits on a visible tadpole did not count";
  }

  vcl::Millis gameStart_{0};
};

// The hard level waits for its own Start, with every picture hidden and enabled.
TEST_F(HardLevel, WaitsForItsOwnStart) {
  EXPECT_TRUE(Form4->visible());
  EXPECT_FALSE(app.scheduler().nextDue().has_value());
  for (vcl::TImage* p : {Form4->Image6, Form4->Image7, Form4->Image8, Form4->Image9, Form4->Image10,
                         Form4->Image11, Form4->Image12, Form4->Image13, Form4->Image14}) {
    EXPECT_FALSE(p->visible());
    EXPECT_TRUE(p->enabled());
  }
  EXPECT_EQ(Form4->Edit10->text(), "");
}

// The hidden counters hold their designed bounds, even those that play never reaches.
TEST_F(HardLevel, CountersHaveTheirDesignedBounds) {
  const struct {
    const vcl::TSpinEdit* counter;
    int max;
  } counters[] = {{Form4->SpinEdit10, 60}, {Form4->SpinEdit12, 300}, {Form4->SpinEdit03, 5}};
  for (const auto& c : counters) {
    EXPECT_EQ(c.counter->minValue(), 0) << c.counter->name();
    EXPECT_EQ(c.counter->maxValue(), c.max) << c.counter->name();
    EXPECT_EQ(c.counter->value(), 0) << c.counter->name();
  }
}

// The score at the bonus tick 300 ms into the game, and the frogs it lets in.
struct BonusCase {
  int score;
  bool bonus, penalty;
};
void PrintTo(const BonusCase& c, std::ostream* out) {
  *out << c.score << " points" << (c.bonus ? ", bonus" : "") << (c.penalty ? ", penalty" : "");
}
class HardBonus : public HardLevel, public ::testing::WithParamInterface<BonusCase> {};

// Bonus frogs join above 20 and penalty frogs above 30, at the bonus ticks every 300 ms; each
// joins enabled, shown on a draw of 0 and hidden on a draw of 1.
TEST_P(HardBonus, JoinAtTheirThresholdsOnTheBonusTick) {
  const auto [score, bonus, penalty] = GetParam();
  Start();
  EXPECT_EQ(Form4->Edit1->text(), "30");
  EXPECT_EQ(Form4->Edit10->text(), "0");
  AdvanceToGameTime(200);
  ScoreTo(score);
  AdvanceToGameTime(299);
  EXPECT_FALSE(Form4->Image11->visible()) << "before the bonus tick";
  AdvanceToGameTime(300);
  for (vcl::TImage* frog : {Form4->Image11, Form4->Image12}) {
    EXPECT_EQ(frog->visible(), bonus) << frog->name();
  }
  for (vcl::TImage* frog : {Form4->Image13, Form4->Image14}) {
    EXPECT_EQ(frog->visible(), penalty) << frog->name();
  }
  AdvanceToGameTime(800);          // the pop-up at 800
  random_->script = {1, 1, 1, 1};  // for the bonus tick at 900
  AdvanceToGameTime(899);
  EXPECT_EQ(Form4->Image11->visible(), bonus);
  AdvanceToGameTime(900);
  for (vcl::TImage* frog : {Form4->Image11, Form4->Image12, Form4->Image13, Form4->Image14}) {
    EXPECT_FALSE(frog->visible()) << frog->name();
  }
  EXPECT_EQ(Form4->Edit10->text(), std::to_string(score));
}
INSTANTIATE_TEST_SUITE_P(Thresholds, HardBonus,
                         ::testing::Values(BonusCase{20, false, false}, BonusCase{21, true, false},
                                           BonusCase{30, true, false}, BonusCase{31, true, true}));

// Draws of 0 show and 1 hide, one per picture in order: the five base pictures at the pop-up,
// then Image11, Image12, Image13 and Image14 at the bonus tick.
TEST_F(HardLevel, EachPictureDrawsInItsOrder) {
  const int seeds = random_->seeds;
  Start();
  EXPECT_EQ(random_->seeds, seeds + 1) << "Start reseeds";
  vcl::TImage* const base[] = {Form4->Image6, Form4->Image7, Form4->Image8, Form4->Image9,
                               Form4->Image10};
  vcl::TImage* const late[] = {Form4->Image11, Form4->Image12, Form4->Image13, Form4->Image14};
  const std::vector<std::deque<int>> scripts = {{1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}};
  for (const auto& script : scripts) {
    random_->script = script;
    const int draws = random_->draws;
    AdvanceBy(199);
    EXPECT_EQ(random_->draws, draws) << "no pop-up before a full 200 ms";
    AdvanceBy(1);
    for (std::size_t i = 0; i < std::size(base); ++i) {
      EXPECT_EQ(base[i]->visible(), script[i] == 0) << base[i]->name();
    }
  }
  ScoreTo(31);
  // Bonus ticks that share no instant with a pop-up.
  const struct {
    int at;
    std::deque<int> script;
  } bonusTicks[] = {{900, {0, 1, 1, 0}}, {1500, {1, 0, 0, 1}}};
  for (const auto& [at, script] : bonusTicks) {
    AdvanceToGameTime(at - 1);
    const int draws = random_->draws;
    random_->script = script;
    AdvanceToGameTime(at);
    EXPECT_EQ(random_->draws - draws, 4);
    for (std::size_t i = 0; i < std::size(late); ++i) {
      EXPECT_EQ(late[i]->visible(), script[i] == 0) << late[i]->name();
    }
  }
}

// Seven penalties from 31: the box goes to -4 while the counter stops at 0; the result window
// shows the box's text, and the counter decides the fail.
TEST_F(HardLevel, PenaltiesTakeBoxNegativeCounterStopsAtZero) {
  Start();
  AdvanceToGameTime(200);
  ScoreTo(31);
  AdvanceToGameTime(300);
  AdvanceToGameTime(600);
  ASSERT_TRUE(Form4->Image13->visible());
  for (int i = 0; i < 7; ++i) Click(i % 2 ? *Form4->Image14 : *Form4->Image13);
  EXPECT_EQ(Form4->Edit10->text(), "-4");
  EXPECT_EQ(Form4->SpinEdit12->value(), 0);
  EXPECT_TRUE(Form4->Image13->visible() && Form4->Image13->enabled())
      << "below the threshold the group is left as it was, still clickable";
  AdvanceToGameTime(900);
  EXPECT_TRUE(Form4->Image11->visible());
  random_->fallback = 1;
  AdvanceToGameTime(30000);
  EXPECT_TRUE(Form5->visible());
  EXPECT_EQ(Form5->Edit11->text(), "-4");
  EXPECT_TRUE(Form4->Image13->visible()) << "untouched by the bonus ticks below 31";
}

class HardOutcome : public HardLevel, public ::testing::WithParamInterface<Ending> {};

// The counter decides the result: 40 fails and 41 clears. The result window shows the score
// box's text as it stands, whatever the counter says.
TEST_P(HardOutcome, CounterDecidesFailOrClear) {
  const auto [points, typed] = GetParam();
  Start();
  AdvanceToGameTime(200);
  ScoreTo(points);
  if (typed != nullptr) Type(*Form4->Edit10, typed);
  AdvanceToGameTime(29999);
  EXPECT_FALSE(Form5->visible() || Form6->visible());
  EXPECT_EQ(Form4->Edit1->text(), "1") << "the time box ticks every full second";
  AdvanceToGameTime(30000);
  const bool clears = points >= 41;
  EXPECT_EQ(Form5->visible(), !clears);
  EXPECT_EQ(Form6->visible(), clears);
  EXPECT_EQ((clears ? Form6->Edit1 : Form5->Edit11)->text(),
            typed != nullptr ? typed : std::to_string(points));
  EXPECT_EQ((clears ? Form5->Edit11 : Form6->Edit1)->text(), "0") << "the other window untouched";
  EXPECT_FALSE(Form4->ButtonStart->enabled());
  EXPECT_EQ(Form4->Edit1->text(), "0");
}
INSTANTIATE_TEST_SUITE_P(Scores, HardOutcome,
                         ::testing::Values(Ending{40, nullptr}, Ending{41, nullptr},
                                           Ending{40, "99"}, Ending{41, "7"}));

// Start during a game restarts time and score at once while every timer keeps its phase, so
// the restarted game lasts between 29 and 30 seconds.
TEST_F(HardLevel, StartDuringGameRestartsKeepingPhase) {
  Start();
  const auto firstStart = Now();
  AdvanceToGameTime(200);
  ScoreTo(5);
  AdvanceBy(5400);  // 5.6 s into the game
  Press(*Form4->ButtonStart);
  EXPECT_EQ(Form4->Edit1->text(), "30");
  EXPECT_EQ(Form4->Edit10->text(), "0");
  EXPECT_EQ(Form4->SpinEdit12->value(), 0);
  AdvanceBy(firstStart + vcl::Millis{6000} - Now());
  EXPECT_EQ(Form4->Edit1->text(), "29") << "the old phase: 400 ms after the restart";
  AdvanceBy(firstStart + vcl::Millis{34999} - Now());
  EXPECT_FALSE(Form5->visible());
  AdvanceBy(1);
  EXPECT_TRUE(Form5->visible()) << "29.4 s after the restart";
}

// A bonus or penalty frog left visible by time-up stands visible but unclickable in the next
// game until the counter reaches its threshold again.
TEST_F(HardLevel, FrozenBonusFrogUnclickableInNextGame) {
  Start();
  AdvanceToGameTime(200);
  ScoreTo(31);
  AdvanceToGameTime(30000);
  ASSERT_TRUE(Form5->visible());
  ASSERT_TRUE(Form4->Image11->visible());
  EXPECT_FALSE(Form4->Image11->enabled());
  Press(*Form5->Button1);
  AdvanceBy(5000);
  EXPECT_EQ(Form4->Edit10->text(), "0") << "the countdown pressed Start";
  EXPECT_TRUE(Form4->Image11->visible());
  EXPECT_TRUE(Form4->Image13->visible());
  Click(*Form4->Image11);
  Click(*Form4->Image13);
  EXPECT_EQ(Form4->Edit10->text(), "0");
  EXPECT_EQ(Form4->SpinEdit12->value(), 0);
  // Back at the thresholds, the bonus tick enables them again.
  gameStart_ = Now();
  AdvanceToGameTime(200);
  ScoreTo(31);
  AdvanceToGameTime(300);
  for (vcl::TImage* frog : {Form4->Image11, Form4->Image12, Form4->Image13, Form4->Image14}) {
    EXPECT_TRUE(frog->enabled()) << frog->name();
  }
  Click(*Form4->Image12);
  Click(*Form4->Image14);
  EXPECT_EQ(Form4->SpinEdit12->value(), 27);
}

// After time-up the base pictures can still be hit; the copy in the result window stays.
TEST_F(HardLevel, BasePicturesClickableAfterTimeUp) {
  Start();
  AdvanceToGameTime(30000);
  ASSERT_TRUE(Form5->visible());
  Click(*Form4->Image7);
  EXPECT_EQ(Form4->Edit10->text(), "1");
  EXPECT_EQ(Form4->SpinEdit12->value(), 1);
  EXPECT_EQ(Form5->Edit11->text(), "0");
}

// Retry: the score box empties, the base pictures go at the first tick, and a hit in that
// second reports empty quotes and changes nothing; Start comes after five ticks.
TEST_F(HardLevel, RetryCountdownWithEmptyScoreBox) {
  Start();
  AdvanceToGameTime(30000);
  Press(*Form5->Button1);
  EXPECT_FALSE(Form5->visible());
  EXPECT_EQ(Form4->Edit10->text(), "");
  EXPECT_TRUE(Form4->ButtonStart->enabled());
  Click(*Form4->Image6);
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].caption, "モコポン");
  EXPECT_EQ(ErrorBoxes()[0].text, "'' は整数ではありません.");
  EXPECT_EQ(Form4->SpinEdit12->value(), 0);
  EXPECT_EQ(Form4->Edit10->text(), "");
  ASSERT_TRUE(Form4->Image10->visible()) << "every draw showed its picture";
  AdvanceBy(1000);
  for (vcl::TImage* p :
       {Form4->Image6, Form4->Image7, Form4->Image8, Form4->Image9, Form4->Image10}) {
    EXPECT_FALSE(p->visible()) << p->name() << " after the countdown's first tick";
  }
  AdvanceBy(3999);
  EXPECT_EQ(Form4->Edit10->text(), "");
  EXPECT_EQ(Form4->SpinEdit03->value(), 1);
  AdvanceBy(1);
  EXPECT_EQ(Form4->Edit10->text(), "0");
  EXPECT_EQ(Form4->Edit1->text(), "30");
  EXPECT_FALSE(Form4->Timer8->enabled());
  AdvanceBy(30000);
  EXPECT_TRUE(Form5->visible());
}

// Both end buttons of the hard level end the program.
TEST_F(HardLevel, EndButtonsEndTheProgram) {
  Start();
  AdvanceToGameTime(30000);
  Press(*Form5->Button2);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(Form4->visible() || Form5->visible()) << "the hard level's windows close too";
}

TEST_F(HardLevel, CongratulationWindowEndsTheProgram) {
  Start();
  AdvanceToGameTime(200);
  ScoreTo(45);
  AdvanceToGameTime(30000);
  ASSERT_TRUE(Form6->visible());
  EXPECT_EQ(Form6->FirstFocusable(), Form6->Button1);
  Press(*Form6->Button1);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(Form4->visible() || Form6->visible()) << "the hard level's windows close too";
}

// With Form1 hidden, closing the hard level's window leaves none visible and ends the program.
TEST_F(HardLevel, ClosingTheLastVisibleWindowEndsTheProgram) {
  app.CloseByPlayer(*Form4);
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
