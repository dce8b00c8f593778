/*
 * Runs the whole program on simulated time and judges each player action and timer tick against
 * the rules of the game. An entry point calls Begin to note both levels' state, takes a snapshot,
 * passes the event to the application and then compares the result with what the rules predict.
 * Wrapped handlers record starts, clicks and the texts that handlers read, which the checks use
 * afterwards. Advance cuts a wait at each due timer, so that one instant is judged at a time. A
 * broken rule leaves through Broken as a thrown RuleBroken.
 */
#include "tests/robustness/refereed_program.h"

#include <algorithm>
#include <random>

#include "app/start.h"
#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "tests/robustness/integer_text.h"
#include "tests/support/handler_wrap.h"

namespace robustness {

using vcl::Millis;

namespace {

constexpr Millis kGame{30000};
constexpr Millis kRetry{5000};

// Fair draws from a fixed seed: the game's reseeding at every Start is ignored, so that a run
// replays exactly.
class SeededDraws final : public vcl::RandomSource {
 public:
  explicit SeededDraws(std::uint32_t seed) : engine_(seed) {}
  void seed(std::uint32_t) override {}
  int next(int range) override {
    // Every draw in the game is a coin toss.
    if (range != 2) throw RuleBroken{"a draw from " + std::to_string(range) + " values"};
    // The generator has 2^32 equally likely outputs, so the remainder by 2 is exactly even; a
    // range that does not divide 2^32 would not be.
    return static_cast<int>(engine_() % range);
  }

 private:
  std::mt19937 engine_;
};

// Left and top edges are inside, right and bottom are not: left 10 and width 32 hold x from 10 to
// 41.
bool Contains(const vcl::TControl& control, int x, int y) {
  const vcl::TBounds& b = control.bounds();
  return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
}

// Touching is not overlapping: a box from 0 with width 10 and one from 10 share no point, as 10 <
// 10 fails.
bool Overlap(const vcl::TBounds& a, const vcl::TBounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

std::string Str(Millis t) {
  return std::to_string(t.count()) + " ms";
}

}  // namespace

// The seeded source is installed in the initializer, before StartGame, so that draws made during
// start-up already come from it.
RefereedProgram::RefereedProgram(std::uint32_t drawSeed)
    : draws_(std::make_unique<vcl::ScopedRandomSource>(std::make_unique<SeededDraws>(drawSeed))) {
  StartGame(app_);
  app_.Run();  // shows the main window; the simulated loop returns at once
  snapshots_ = std::make_unique<SnapshotTaker>(app_);

  // Filled by position, so the order must follow the fields of Level. The last timer in the inner
  // braces has to be the one whose tick reads the time box, because the wrapping below takes
  // gameTimers.back().
  normal_ = {Form1,
             Form1->Button1,
             Form1->Timer3,
             Form1->Timer4,
             {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer5},
             Form1->SpinEdit1,
             Form1->SpinEdit2,
             Form1->SpinEdit3,
             Form1->Edit1,
             Form1->Edit2};
  hard_ = {Form4,
           Form4->ButtonStart,
           Form4->Timer7,
           Form4->Timer8,
           {Form4->Timer5, Form4->Timer6, Form4->Timer7, Form4->Timer9},
           Form4->SpinEdit10,
           Form4->SpinEdit12,
           Form4->SpinEdit03,
           Form4->Edit10,
           Form4->Edit1};

  // What a press of each button must lead to: windows shown or hidden, a level started, a retry
  // countdown armed, or the end of the program. A window that an entry does not list must keep its
  // visibility. The entries point into normal_ and hard_, and the wrappers below capture this, so
  // the object must stay where it was built.
  moves_[Form1->Button1] = {.starts = &normal_};
  moves_[Form2->Button2] = {.hide = {Form2}, .arms = &normal_};
  moves_[Form2->Button3] = {.ends = true};
  moves_[Form3->Button1] = {.hide = {Form3}, .arms = &normal_};
  moves_[Form3->Button2] = {.show = {Form4}, .hide = {Form1, Form3}};
  moves_[Form3->Button3] = {.ends = true};
  moves_[Form4->ButtonStart] = {.starts = &hard_};
  moves_[Form5->Button1] = {.hide = {Form5}, .arms = &hard_};
  moves_[Form5->Button2] = {.ends = true};
  moves_[Form6->Button1] = {.ends = true};

  // No picture shares a point with anything else drawn on its window, so the picture under a
  // press is simply the one whose bounds hold it: what is drawn on top never matters here.
  for (const auto& form : app_.Forms()) {
    for (const auto& a : form->components()) {
      auto* picture = dynamic_cast<const vcl::TImage*>(a.get());
      if (picture == nullptr) continue;
      for (const auto& b : form->components()) {
        auto* other = dynamic_cast<const vcl::TControl*>(b.get());
        // Windowed controls are left out: in VCL they have a window of their own instead of being
        // drawn on the form.
        if (other == nullptr || other == picture ||
            dynamic_cast<const vcl::TWinControl*>(other) != nullptr) {
          continue;
        }
        if (Overlap(picture->bounds(), other->bounds())) {
          Broken(Name(*picture, "bounds") + " overlap " + Name(*other, "bounds"));
        }
      }
    }
  }
  for (Level* level : {&normal_, &hard_}) {
    // This has to see the state before the game's own handler runs. A Start with the countdown off
    // begins a new one-second rhythm, so phase moves; a restart in mid-game keeps the running
    // rhythm and moves only lastStart. Clearing retryArmed drops the pending deadline, which would
    // otherwise be reported as missed.
    testing_support::Wrap(level->start->OnClick, [this, level] {
      ++level->starts;
      if (!level->countdown->enabled()) level->phase = now();
      level->lastStart = now();
      level->retryArmed.reset();
    });
    for (const auto& component : level->window->components()) {
      auto* picture = dynamic_cast<vcl::TImage*>(component.get());
      if (picture == nullptr) continue;
      testing_support::Wrap(picture->OnClick, [this, level, picture] {
        // Visibility is stored at the moment of the click. A click on a hidden picture counts as
        // no read of the score box, so it makes no error box due, whatever the box holds.
        clicks_.push_back({picture, picture->visible()});
        if (picture->visible()) reads_.push_back({level->scoreBox, level->scoreBox->text()});
      });
    }
    // The time box's tick reads the box back.
    vcl::TTimer* timeBoxTimer = level->gameTimers.back();
    testing_support::Wrap(timeBoxTimer->OnTimer, [this, level] {
      reads_.push_back({level->timeBox, level->timeBox->text()});
    });
  }
}

RefereedProgram::~RefereedProgram() = default;

void RefereedProgram::Broken(const std::string& what) const {
  throw RuleBroken{"at " + Str(now()) + ": " + what};
}

std::string RefereedProgram::Name(const vcl::TComponent& component, const char* field) const {
  return FormName(app_, component.owner()) + "." + component.name() + "." + field;
}

// Anything but the normal window counts as the hard level, so pass only the two play windows.
RefereedProgram::Level& RefereedProgram::LevelOf(const vcl::TForm& form) {
  return &form == normal_.window ? normal_ : hard_;
}

// Must run before the event, since the handlers overwrite these values; a Start, for one, clears
// the retryArmed that Tick compares with afterwards. The list of error boxes keeps growing over
// the run, so its present size marks where this event's boxes begin.
void RefereedProgram::Begin() {
  reads_.clear();
  clicks_.clear();
  boxesBefore_ = platform_->errorBoxes.size();
  for (auto [level, before] : {std::pair{&normal_, &normalBefore_}, {&hard_, &hardBefore_}}) {
    *before = {level->countdown->enabled(), level->score->value(), level->starts, level->lastStart,
               level->retryArmed};
  }
}

void RefereedProgram::CheckAfterEveryEvent() {
  // Every error box carries the conversion message of a text a handler read, in order.
  std::vector<std::string> expected;
  for (const Read& read : reads_) {
    // The box ends in a full stop that the bare conversion message lacks.
    if (!IntegerValue(read.text)) expected.push_back(ConversionMessage(read.text) + ".");
  }
  const auto& boxes = platform_->errorBoxes;
  if (boxes.size() - boxesBefore_ != expected.size()) {
    Broken(std::to_string(boxes.size() - boxesBefore_) + " error boxes where " +
           std::to_string(expected.size()) + " were due");
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& box = boxes[boxesBefore_ + i];
    if (box.text != expected[i] || box.caption != app_.Title) {
      Broken("error box \"" + box.caption + "\": \"" + box.text + "\", expected \"" + expected[i] +
             "\"");
    }
  }

  for (const Level* level : {&normal_, &hard_}) {
    const bool playing = level->countdown->enabled();
    for (const vcl::TTimer* timer : level->gameTimers) {
      // All of a level's game timers run together or stand still together; the countdown stands
      // for the group.
      if (timer->enabled() != playing) Broken(Name(*timer, "running") + " out of step");
    }
    if (playing && level->retry->enabled()) Broken("a game and its retry countdown both run");
    if (playing) {
      if (!level->lastStart) Broken("a game runs that no Start began");
      const int ticks = TicksSinceStart(*level);
      // The thirtieth tick must already have stopped the game, so a running game has seen 0 to 29
      // ticks. After 7 of them the counter must show 23.
      if (ticks >= 30) Broken("the game runs " + std::to_string(ticks) + " s after its last Start");
      if (level->seconds->value() != 30 - ticks) {
        Broken(Name(*level->seconds, "value") + " = " + std::to_string(level->seconds->value()) +
               " after " + std::to_string(ticks) + " countdown ticks");
      }
    }
    // The deadline itself counts as missed: armed at 12000 ms, the Start must have run, and
    // cleared retryArmed, by the end of the tick at 17000 ms.
    if (level->retryArmed && now() >= *level->retryArmed + kRetry) {
      Broken("the retry countdown armed at " + Str(*level->retryArmed) + " did not start the game");
    }
  }
  // Held against the normal level only: on the hard level, Start may be pressed during a game and
  // restarts it.
  if (normal_.countdown->enabled() && normal_.start->enabled()) {
    Broken("Start can be pressed during a normal game");
  }
}

// From 900 ms with a span of 1300 ms and timers due at 1000 and 2000, this judges two ticks and
// then moves the clock on to 2200. The next due time is asked for again after each tick, because a
// tick can start or stop timers. A span of zero still handles what is due now.
void RefereedProgram::Advance(Millis span) {
  const Millis until = now() + span;
  while (!ended()) {
    const auto due = app_.scheduler().nextDue();
    if (!due || *due > until) break;
    Tick(*due);
  }
  if (!ended()) testing_support::AdvanceTo(app_, *platform_, until);
}

void RefereedProgram::Tick(Millis due) {
  Begin();
  // Begin comes first because it sets the box count that goes into this snapshot.
  snapshots_->Take(before_, boxesBefore_);
  std::vector<bool> wasVisible;
  for (const auto& form : app_.Forms()) wasVisible.push_back(form->visible());
  testing_support::AdvanceTo(app_, *platform_, due);
  if (ended()) Broken("a timer tick ended the program");

  std::vector<vcl::TForm*> shown;
  for (auto [level, was] : {std::pair{&normal_, &normalBefore_}, {&hard_, &hardBefore_}}) {
    // A countdown that ran before the tick and stands still after it means time-up; CheckTimeUp
    // adds the result window it expects to shown.
    if (was->playing && !level->countdown->enabled()) CheckTimeUp(*level, *was, shown);
    if (level->starts != was->starts) {
      // Only the retry countdown presses Start from a tick, five seconds after the retry.
      if (!was->retryArmed || now() != *was->retryArmed + kRetry) {
        Broken(FormName(app_, *level->window) + "'s Start ran from a tick without its countdown");
      }
      CheckStart(*level);
    }
  }
  for (std::size_t i = 0; i < app_.Forms().size(); ++i) {
    const auto& form = app_.Forms()[i];
    // A tick may open a result window but never hides one, so a window seen before must still be
    // there.
    const bool expected =
        wasVisible[i] || std::find(shown.begin(), shown.end(), form.get()) != shown.end();
    if (form->visible() != expected) {
      Broken(FormName(app_, *form) + (expected ? " not shown" : " shown") + " by a tick");
    }
  }
  // The text was noted before the handler ran. A box holding "12a" must therefore still hold "12a"
  // after the failed read.
  for (const Read& read : reads_) {
    if (!IntegerValue(read.text) && read.box->text() != read.text) {
      Broken(Name(*read.box, "text") + " changed by a handler that failed to read it");
    }
  }
  CheckOnly(ATickMayChange());
  CheckAfterEveryEvent();
}

// A tick changes its play window's game (its pictures, timers, counters, time box and Start),
// and at time-up the result windows' score boxes and visibility; never a label, another button,
// or the other level. Only a Start sets the score again, and only the normal level's pop-up
// rewrites its score box.
const std::vector<std::string>& RefereedProgram::ATickMayChange() {
  const bool normalStarted = normal_.starts != normalBefore_.starts;
  const bool hardStarted = hard_.starts != hardBefore_.starts;
  // One list for each combination of starts, at index 0 to 3, built on first use and then kept, as
  // a tick needs one each time. A built list always has entries, so an empty one means not built
  // yet.
  std::vector<std::string>& allowed = tickMayChange_[normalStarted * 2 + hardStarted];
  if (allowed.empty()) allowed = ATickMayChange(normalStarted, hardStarted);
  return allowed;
}

std::vector<std::string> RefereedProgram::ATickMayChange(bool normalStarted,
                                                         bool hardStarted) const {
  std::vector<std::string> allowed;
  auto add = [&](const vcl::TComponent& c, const char* field) {
    allowed.push_back(Name(c, field));
  };
  for (auto [level, started] : {std::pair{&normal_, normalStarted}, {&hard_, hardStarted}}) {
    for (const auto& component : level->window->components()) {
      if (auto* picture = dynamic_cast<const vcl::TImage*>(component.get())) {
        add(*picture, "visible");
        add(*picture, "enabled");
      } else if (auto* timer = dynamic_cast<const vcl::TTimer*>(component.get())) {
        add(*timer, "running");
      }
    }
    add(*level->timeBox, "text");
    add(*level->seconds, "value");
    add(*level->retryCount, "value");
    add(*level->start, "enabled");
    if (started) {
      add(*level->score, "value");
      add(*level->scoreBox, "text");
    }
  }
  add(*Form1->Edit1, "text");
  for (const vcl::TEdit* box : {Form2->Edit1, Form3->Edit1, Form5->Edit11, Form6->Edit1}) {
    add(*box, "text");
    allowed.push_back(FormName(app_, box->owner()) + ".visible");
  }
  return allowed;
}

void RefereedProgram::CheckTimeUp(Level& level, const LevelBefore& before,
                                  std::vector<vcl::TForm*>& shown) {
  ++games_;
  if (&level == &hard_) ++hardGames_;
  const std::string window = FormName(app_, *level.window);
  // Thirty ticks after the last Start; a restart keeps the countdown's phase, so that game
  // ends less than a second early.
  const Millis length = now() - *before.lastStart;
  // The restart may fall anywhere within a countdown second, so the length lies above 29000 ms and
  // reaches 30000 ms only when the Start falls exactly on the rhythm.
  if (TicksSinceStart(level) != 30 || length <= kGame - Millis{1000} || length > kGame) {
    Broken(window + "'s game ended " + Str(length) + " after its last Start");
  }
  if (level.seconds->value() != 0) Broken(window + "'s game ended with seconds left");
  if (level.start->enabled()) Broken(window + "'s Start still enabled after time-up");

  const int score = level.score->value();
  // A score of 40 fails and 41 clears the level.
  const bool clears = score > 40;
  if (&level == &normal_) {
    vcl::TForm* result = clears ? static_cast<vcl::TForm*>(Form3) : Form2;
    shown.push_back(result);
    // Form2's box must hold the score even when Form3 is the window shown.
    if (Form2->Edit1->text() != std::to_string(score) ||
        (clears && Form3->Edit1->text() != std::to_string(score))) {
      Broken("the result window does not show the score " + std::to_string(score));
    }
    for (vcl::TImage* p :
         {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image5}) {
      if (p->enabled()) Broken(Name(*p, "enabled") + " after time-up");
    }
  } else {
    vcl::TForm* result = clears ? static_cast<vcl::TForm*>(Form6) : Form5;
    shown.push_back(result);
    // The hard level's result repeats the text of the score box, which the player may have typed
    // over, while the counter alone decides which window opens.
    const vcl::TEdit* box = clears ? Form6->Edit1 : Form5->Edit11;
    if (box->text() != level.scoreBox->text()) {
      Broken(Name(*box, "text") + " is not the score box's \"" + level.scoreBox->text() + "\"");
    }
    for (vcl::TImage* p : {Form4->Image11, Form4->Image12, Form4->Image13, Form4->Image14}) {
      if (p->enabled()) Broken(Name(*p, "enabled") + " after time-up");
    }
  }
}

// Counts the whole seconds of the rhythm passed since the last Start. With phase 400, a restart at
// 10700 and now at 40400, that is 40 - 10 = 30 ticks. Dividing the plain difference of 29700 ms
// would give 29, because the first tick came only 700 ms after the restart.
int RefereedProgram::TicksSinceStart(const Level& level) const {
  const Millis second{1000};
  return static_cast<int>((now() - level.phase) / second -
                          (*level.lastStart - level.phase) / second);
}

void RefereedProgram::CheckStart(const Level& level) const {
  if (level.lastStart != now()) Broken(FormName(app_, *level.window) + "'s Start did not run");
  if (level.seconds->value() != 30 || level.timeBox->text() != "30" || level.score->value() != 0 ||
      !level.countdown->enabled() || level.retry->enabled()) {
    Broken(FormName(app_, *level.window) + "'s Start left the game unset");
  }
  // Only the hard level's Start is required to reset its score box.
  if (&level == &hard_ && level.scoreBox->text() != "0") Broken("Start left the score box unset");
}

void RefereedProgram::CheckRetryArmed(const Level& level) const {
  if (!level.retry->enabled() || level.retryCount->value() != 5 || !level.start->enabled() ||
      (&level == &hard_ && !level.scoreBox->text().empty())) {
    Broken(FormName(app_, *level.window) + "'s retry countdown not armed");
  }
}

// Compares with before_, so the caller must have taken that snapshot before the same event. Error
// boxes are passed over here because CheckAfterEveryEvent compares them text by text.
void RefereedProgram::CheckOnly(const std::vector<std::string>& allowed) {
  snapshots_->Take(after_, platform_->errorBoxes.size());
  for (const std::string& name : snapshots_->Differences(before_, after_)) {
    if (name != "error boxes" && std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      Broken(name + " changed");
    }
  }
}

void RefereedProgram::Press(vcl::TButton& button) {
  Begin();
  snapshots_->Take(before_, boxesBefore_);
  // Worked out before the press, since the handler may hide the window or disable the button. A
  // press that cannot reach its button must change nothing.
  const bool pressable = button.owner().visible() && button.visible() && button.enabled();
  app_.PressButton(button);
  if (!pressable) {
    CheckOnly({});
    CheckAfterEveryEvent();
    return;
  }
  const auto move = moves_.find(&button);
  if (move == moves_.end()) Broken("a button outside the navigation table: " + button.name());
  const Move& m = move->second;
  if (m.ends) {
    if (!ended()) Broken(Name(button, "press") + " did not end the program");
    CheckAfterEveryEvent();
    return;
  }
  if (ended()) Broken(Name(button, "press") + " ended the program");
  for (const auto& form : app_.Forms()) {
    auto listed = [&](const std::vector<vcl::TForm*>& forms) {
      return std::find(forms.begin(), forms.end(), form.get()) != forms.end();
    };
    // The snapshot lists windows in the order of Forms(), so the element's distance from the front
    // is its index.
    const bool wasVisible = before_.forms[&form - &app_.Forms().front()];
    const bool expected = listed(m.show) || (wasVisible && !listed(m.hide));
    if (form->visible() != expected) {
      Broken(Name(button, "press") + (expected ? " did not show " : " showed ") +
             FormName(app_, *form) + (expected ? "" : " or did not hide it"));
    }
  }
  if (m.starts != nullptr) CheckStart(*m.starts);
  if (m.arms != nullptr) {
    // Starts the five-second deadline that Tick and CheckAfterEveryEvent hold the level to.
    m.arms->retryArmed = now();
    CheckRetryArmed(*m.arms);
  }
  CheckAfterEveryEvent();
}

void RefereedProgram::MouseDown(vcl::TForm& form, int x, int y) {
  Begin();
  snapshots_->Take(before_, boxesBefore_);
  press_ = Press_{&form, x, y, nullptr};
  for (const auto& component : form.components()) {
    auto* picture = dynamic_cast<const vcl::TImage*>(component.get());
    // Judged at the moment of the press; pictures do not overlap, so at most one matches.
    if (picture != nullptr && picture->visible() && picture->enabled() &&
        Contains(*picture, x, y)) {
      press_->picture = picture;
    }
  }
  app_.MouseDown(form, x, y);
  CheckOnly({});
  CheckAfterEveryEvent();
}

void RefereedProgram::MouseUp(vcl::TForm& form, int x, int y) {
  Begin();
  snapshots_->Take(before_, boxesBefore_);
  // A press serves one release: a second release without a new press must click nothing. A picture
  // hidden since the press still takes the click, and CheckClick then demands that nothing
  // changes.
  const std::optional<Press_> press = std::exchange(press_, std::nullopt);
  // Only a picture pressed while visible and enabled, and released inside, takes the click.
  const vcl::TImage* pressed = nullptr;
  if (press && press->form == &form && press->picture != nullptr &&
      Contains(*press->picture, x, y)) {
    pressed = press->picture;
  }
  app_.MouseUp(form, x, y);
  if (clicks_.size() > 1) Broken("one release clicked several pictures");
  const vcl::TImage* clicked = clicks_.empty() ? nullptr : clicks_.front().picture;
  if (clicked != pressed) {
    Broken("release at (" + std::to_string(x) + ", " + std::to_string(y) + ") clicked " +
           (clicked ? clicked->name() : "nothing") + " where the press makes it " +
           (pressed ? pressed->name() : "nothing"));
  }
  if (clicks_.empty()) {
    CheckOnly({});
  } else {
    CheckClick(clicks_.front());
  }
  CheckAfterEveryEvent();
}

void RefereedProgram::CheckClick(const Click& click) {
  if (!click.visible) {
    CheckOnly({});
    return;
  }
  Level& level = LevelOf(click.picture->owner());
  const LevelBefore& was = &level == &normal_ ? normalBefore_ : hardBefore_;
  const bool penalty = click.picture == Form4->Image13 || click.picture == Form4->Image14;
  const int delta = penalty ? -5 : 1;
  // The click wrapper stores a read for each visible picture, so there is one here.
  const std::string& text = reads_.front().text;
  const auto value = IntegerValue(text);
  // The normal level counts the hit before it reads the box; the hard level reads first.
  const bool counts = value || &level == &normal_;
  // Counter and box are worked out apart. On a box with "12a" and a score of 7, a normal hit gives
  // score 8 and leaves the text, while a hard hit changes neither. A penalty at score 3 with "3"
  // in the box stops the counter at 0 but writes "-2", as only the counter is kept within 0 to
  // 300.
  const int score = counts ? std::clamp(was.score + delta, 0, 300) : was.score;
  const std::string box = value ? std::to_string(*value + delta) : text;
  if (level.score->value() != score || level.scoreBox->text() != box) {
    Broken(Name(*click.picture, "click") + " on \"" + text + "\", score " +
           std::to_string(was.score) + " made \"" + level.scoreBox->text() + "\" and " +
           std::to_string(level.score->value()));
  }
  CheckOnly({Name(*level.score, "value"), Name(*level.scoreBox, "text")});
}

void RefereedProgram::Type(vcl::TEdit& edit, const std::string& text) {
  Begin();
  snapshots_->Take(before_, boxesBefore_);
  // Typing replaces the whole text of a box that can take the focus on a visible window; elsewhere
  // it must leave no trace.
  const bool typable = edit.owner().visible() && edit.canFocus();
  app_.TypeText(edit, text);
  if (typable && edit.text() != text) Broken(Name(edit, "text") + " did not take the typing");
  CheckOnly(typable ? std::vector{Name(edit, "text")} : std::vector<std::string>{});
  CheckAfterEveryEvent();
}

void RefereedProgram::Close(vcl::TForm& form) {
  Begin();
  snapshots_->Take(before_, boxesBefore_);
  app_.CloseByPlayer(form);
  // Counted after the close. Once the move to the hard level has hidden Form1 and Form3, Form4 can
  // be the last window left, and closing it must then end the program.
  const bool anyVisible = std::any_of(app_.Forms().begin(), app_.Forms().end(),
                                      [](const auto& f) { return f->visible(); });
  // The main window's close ends the program; so does closing the last window left.
  const bool main = &form == app_.MainForm();
  if (ended() != (main || !anyVisible)) {
    Broken("closing " + FormName(app_, form) + (ended() ? " ended" : " did not end") +
           " the program");
  }
  if (!main && form.visible()) Broken("closing " + FormName(app_, form) + " left it shown");
  CheckOnly({FormName(app_, form) + ".visible", "terminated"});
  CheckAfterEveryEvent();
}

}  // namespace robustness
