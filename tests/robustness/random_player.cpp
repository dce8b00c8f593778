/*
 * Plays one random run against the referee: a seeded generator picks waits, button presses, mouse
 * presses and releases, typed texts and window closes, and the refereed program carries them out
 * and throws when a rule breaks. The constructor draws a run's weights once, Play repeats Act
 * until the program ends or a cap is reached, and Act turns one draw into one action. An action
 * notes itself in a short trail before it runs, so the one that broke the rule stands last in the
 * report. A mouse press stays pending between actions until its release.
 */
#include "tests/robustness/random_player.h"

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "hard/kaeru.h"
#include "tests/robustness/refereed_program.h"

namespace robustness {

namespace {

using vcl::Millis;

// Chosen around the edges of IntegerValue: 2147483647 and -2147483648 are read while the next
// value beyond each is not, "007" is read as 7, and blanks, wide digits or a second sign make a
// text unreadable.
const char* const kTexts[] = {"",
                              "0",
                              "-0",
                              "+0",
                              "007",
                              "30",
                              "-5",
                              "+12",
                              " 1",
                              "1 ",
                              " ",
                              "2147483647",
                              "2147483648",
                              "-2147483648",
                              "-2147483649",
                              "99999999999",
                              "-99999999999",
                              "１２",
                              "三十",
                              "モコポン",
                              "1.5",
                              "1e3",
                              "0x1F",
                              "--1",
                              "+-1",
                              "-",
                              "+",
                              "12a",
                              "\t3",
                              "٣"};
const char* const kPieces[] = {"0", "1", "5", "9", "+", "-", " ", "あ", "１", "x", "."};

class RandomPlayer {
 public:
  // The program draws from another seed derived from the same number, so one seed replays both
  // sequences without making them equal. The component lists come from walking program_.app(), so
  // program_ has to be declared before them.
  explicit RandomPlayer(std::uint32_t seed)
      : seed_(seed),
        rng_(seed),
        program_(seed ^ 0x9e3779b9u),
        buttons_(Find<vcl::TButton>(program_.app())),
        edits_(Find<vcl::TEdit>(program_.app())),
        pictures_(Find<vcl::TImage>(program_.app())) {
    // Each run has its own temper: how often it does what, and how well it aims. A keen one
    // plays to clear the level, so that runs reach the hard level too.
    const bool keen = Real() < 0.4;
    wait_ = 3 + 2 * Real();
    press_ = 0.2 + Real();
    click_ = keen ? 2 + Real() : 0.2 + 1.5 * Real();
    type_ = 0.5 * Real();
    // Closing the main window ends the run, so this weight stays tiny: against a total of at least
    // 3.2 it is under one action in 1600.
    close_ = 0.002 * Real();
    aim_ = keen ? 0.9 + 0.1 * Real() : Real();
    sparePenalty_ = keen ? 1 : Real();
    longWaits_ = keen ? 0.002 : 0.02;
  }

  Outcome Play() {
    constexpr int kActions = 2500;
    constexpr int kGames = 10;
    Outcome outcome;
    try {
      while (!program_.ended() && outcome.actions < kActions && program_.games() < kGames) {
        Act();
        ++outcome.actions;
      }
    } catch (const RuleBroken& broken) {
      std::string text = "seed " + std::to_string(seed_) + ", " + broken.what +
                         "\n  (replay with MOKOPON_RANDOM_SEED=" + std::to_string(seed_) +
                         ")\n  last actions:";
      for (const std::string& line : trail_) text += "\n    " + line;
      throw RuleBroken{text};
    }
    outcome.games = program_.games();
    outcome.hardGames = program_.hardGames();
    outcome.ended = program_.ended();
    return outcome;
  }

 private:
  double Real() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // Needs at least one item: an empty list would ask Int for the range 0 to -1, which the
  // distribution does not allow.
  template <class T>
  T& Pick(const std::vector<T*>& items) {
    return *items[Int(0, static_cast<int>(items.size()) - 1)];
  }

  void Note(const std::string& action) {
    trail_.push_back(std::to_string(program_.now().count()) + " ms: " + action);
    if (trail_.size() > 40) trail_.pop_front();
  }

  template <class C>
  static std::vector<C*> Find(const vcl::TApplication& app) {
    std::vector<C*> found;
    for (const auto& form : app.Forms()) {
      for (const auto& component : form->components()) {
        if (auto* c = dynamic_cast<C*>(component.get())) found.push_back(c);
      }
    }
    return found;
  }
  template <class C>
  static std::vector<C*> OnShownForms(const std::vector<C*>& all) {
    std::vector<C*> found;
    for (C* c : all) {
      if (c->owner().visible()) found.push_back(c);
    }
    return found;
  }
  std::vector<vcl::TForm*> VisibleForms() const {
    std::vector<vcl::TForm*> forms;
    for (const auto& form : program_.app().Forms()) {
      if (form->visible()) forms.push_back(form.get());
    }
    return forms;
  }
  std::string NameOf(const vcl::TComponent& c) const {
    return FormName(program_.app(), c.owner()) + "." + c.name();
  }

  void Act() {
    if (held_ != nullptr) {
      // The button is down: release it, or let time pass or use the keyboard first.
      if (!held_->visible()) {
        held_ = nullptr;  // its window went away; the release never reaches it
      } else if (Real() < 0.6) {
        Release();
        return;
      }
    }
    // The weights are laid end to end and r is a point on that line. With wait_ 4 and press_ 1, r
    // = 4.5 leaves 0.5 after the wait and -0.5 after the press, so a button is pressed. While the
    // mouse is held, click_ must be missing from both the total and the chain, or the later
    // actions would get the wrong share.
    const double total = wait_ + press_ + (held_ ? 0 : click_) + type_ + close_;
    double r = Real() * total;
    if ((r -= wait_) < 0) return Wait();
    if ((r -= press_) < 0) return PressSome();
    if (!held_ && (r -= click_) < 0) return PressMouse();
    if ((r -= type_) < 0) return TypeSome();
    CloseSome();
  }

  void Wait() {
    // With longWaits_ at 0.02 the bands are 45% up to 60 ms, 35% up to 400 ms, 18% onto the next
    // tick, 1.5% of 1 to 6 s and 0.5% of 5 to 40 s.
    const double r = Real();
    Millis span{0};
    if (r < 0.45) {
      span = Millis{Int(0, 60)};
    } else if (r < 0.8) {
      span = Millis{Int(60, 400)};
    } else if (r < 1 - longWaits_) {
      // Exactly onto the next tick, so that the next action shares its millisecond.
      const auto due = program_.app().scheduler().nextDue();
      span = due ? *due - program_.now() : Millis{0};
    } else if (r < 1 - longWaits_ / 4) {
      span = Millis{Int(1000, 6000)};
    } else {
      span = Millis{Int(5000, 40000)};
    }
    Note("wait " + std::to_string(span.count()) + " ms");
    program_.Advance(span);
  }

  void PressSome() {
    // Pressed now and then: the end buttons, so that most runs play several games, and the
    // hard level's Start during its game, which restarts it.
    std::vector<vcl::TButton*> buttons;
    std::vector<double> weights;
    if (Real() < 0.85) {
      for (vcl::TButton* b : OnShownForms(buttons_)) {
        if (!b->enabled()) continue;
        const bool restarts = b == Form4->ButtonStart && Form4->Timer7->enabled();
        buttons.push_back(b);
        // Weights are relative and share their index with buttons. One ordinary button, one end
        // button and the empty choice add up to 1.53, so the end button gets about 2% of these
        // draws.
        weights.push_back(b->caption() == "終了" ? 0.03 : restarts ? 0.02 : 1);
      }
      // Often enough, no button is wanted at all.
      buttons.push_back(nullptr);
      weights.push_back(0.5);
    } else {
      // Hidden and disabled buttons are included here; the referee then demands that the press
      // changes nothing.
      buttons = buttons_;
      weights.assign(buttons.size(), 1);
    }
    vcl::TButton* button =
        buttons[std::discrete_distribution<int>(weights.begin(), weights.end())(rng_)];
    if (button == nullptr) return Wait();
    Note("press " + NameOf(*button));
    program_.Press(*button);
  }

  void PressMouse() {
    std::vector<vcl::TForm*> forms = VisibleForms();
    if (forms.empty()) return;
    vcl::TForm& form = Pick(forms);
    std::vector<vcl::TImage*> pictures, visible;
    for (vcl::TImage* p : pictures_) {
      if (&p->owner() != &form) continue;
      pictures.push_back(p);
      const bool penalty = p->name() == "Image13" || p->name() == "Image14";
      // These two pictures cost points, so each visible one is dropped from the targets by its own
      // draw; at sparePenalty_ 1 both are left out.
      if (p->visible() && !(penalty && Real() < sparePenalty_)) visible.push_back(p);
    }
    int x, y;
    const double r = Real();
    // With aim_ 0.6 and a visible target, 60% of presses go to a visible picture, 20% to one of
    // the window's pictures, hidden or not, and 20% anywhere, up to 20 pixels outside.
    if (!visible.empty() && r < aim_) {
      std::tie(x, y) = Inside(Pick(visible));
    } else if (!pictures.empty() && r < aim_ + (1 - aim_) / 2) {
      std::tie(x, y) = Inside(Pick(pictures));
    } else {
      const vcl::TBounds& b = form.frame().bounds;
      x = Int(-20, b.width + 20);
      y = Int(-20, b.height + 20);
    }
    Note("mouse down on " + FormName(program_.app(), form) + " at (" + std::to_string(x) + ", " +
         std::to_string(y) + ")");
    program_.MouseDown(form, x, y);
    held_ = &form;
    heldAt_ = {x, y};
  }

  void Release() {
    auto [x, y] = heldAt_;
    // 60% of releases stay on the pressed point, 25% move up to 15 pixels each way, which may
    // leave the picture, and 15% land anywhere.
    const double r = Real();
    if (r > 0.85) {
      const vcl::TBounds& b = held_->frame().bounds;
      x = Int(-20, b.width + 20);
      y = Int(-20, b.height + 20);
    } else if (r > 0.6) {
      x += Int(-15, 15);
      y += Int(-15, 15);
    }
    vcl::TForm& form = *std::exchange(held_, nullptr);
    Note("mouse up on " + FormName(program_.app(), form) + " at (" + std::to_string(x) + ", " +
         std::to_string(y) + ")");
    program_.MouseUp(form, x, y);
  }

  // The right and bottom edges are exclusive, as in the referee's own test: left 10 and width 32
  // give 10 to 41. Width and height must be at least 1.
  std::pair<int, int> Inside(const vcl::TImage& picture) {
    const vcl::TBounds& b = picture.bounds();
    return {b.left + Int(0, b.width - 1), b.top + Int(0, b.height - 1)};
  }

  void TypeSome() {
    std::vector<vcl::TEdit*> edits = Real() < 0.9 ? OnShownForms(edits_) : edits_;
    if (edits.empty()) edits = edits_;
    vcl::TEdit& edit = Pick(edits);
    const std::string text = SomeText();
    Note("type \"" + text.substr(0, 40) + (text.size() > 40 ? "…" : "") + "\" into " +
         NameOf(edit));
    program_.Type(edit, text);
  }

  std::string SomeText() {
    const double r = Real();
    if (r < 0.4) return kTexts[Int(0, std::size(kTexts) - 1)];
    if (r < 0.6) return std::to_string(Int(-60, 340));
    std::string text;
    const int length = r < 0.95 ? Int(0, 12) : Int(100, 2000);
    for (int i = 0; i < length; ++i) text += kPieces[Int(0, std::size(kPieces) - 1)];
    return text;
  }

  void CloseSome() {
    std::vector<vcl::TForm*> forms = VisibleForms();
    if (forms.empty()) return;
    vcl::TForm& form = Pick(forms);
    Note("close " + FormName(program_.app(), form));
    program_.Close(form);
  }

  std::uint32_t seed_;
  std::mt19937 rng_;
  RefereedProgram program_;
  const std::vector<vcl::TButton*> buttons_;
  const std::vector<vcl::TEdit*> edits_;
  const std::vector<vcl::TImage*> pictures_;
  double wait_, press_, click_, type_, close_, aim_, sparePenalty_, longWaits_;
  vcl::TForm* held_ = nullptr;
  // Means something only while held_ is set.
  std::pair<int, int> heldAt_;
  std::deque<std::string> trail_;
};

}  // namespace

Outcome PlayRandomly(std::uint32_t seed) {
  return RandomPlayer(seed).Play();
}

}  // namespace robustness
