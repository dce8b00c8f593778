#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/qt/look/view.h"
#include "tests/support/game_fixture.h"
#include "tests/support/qt_game.h"

namespace look {

// The whole program on real widgets with scripted draws, driven into the states a player
// meets: every draw shows its picture, so what a game shows is known.
class GameOnQt {
 public:
  GameOnQt() {
    auto random = std::make_unique<testing_support::ScriptedRandom>();
    scopedRandom_ = std::make_unique<vcl::ScopedRandomSource>(std::move(random));
    game_ = std::make_unique<testing_support::QtGame>(app_);
    app_.MainForm()->Show();  // as the program's loop shows it
    game_->presenter().Attach(app_);
  }

  View ViewOf(const vcl::TForm& form) const { return {form, game_->WindowOf(form), *game_}; }
  View ViewOf(const std::string& form) const { return ViewOf(FormNamed(form)); }
  vcl::TForm& FormNamed(const std::string& name) const {
    const std::pair<const char*, vcl::TForm*> forms[] = {{"Form1", Form1}, {"Form2", Form2},
                                                         {"Form3", Form3}, {"Form4", Form4},
                                                         {"Form5", Form5}, {"Form6", Form6}};
    for (const auto& [formName, form] : forms) {
      if (name == formName) return *form;
    }
    throw std::logic_error("no window " + name);
  }

  // The layer was changed from outside an event: bring the widgets up to date.
  void Update() { game_->presenter().Update(); }
  void Press(vcl::TButton& button) {
    app_.PressButton(button);
    Update();
  }
  void Click(vcl::TImage& picture) {
    const auto& b = picture.bounds();
    app_.MouseDown(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
    app_.MouseUp(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
    Update();
  }
  // One tick of every running pop-up timer (those faster than the one-second countdown), at
  // once: the moment in a game when every drawn picture is up.
  void PopUp(vcl::TForm& form) {
    for (const auto& component : form.components()) {
      auto* timer = dynamic_cast<vcl::TTimer*>(component.get());
      if (timer != nullptr && timer->enabled() && timer->interval() < vcl::Millis{1000}) {
        timer->tick();
        Update();
      }
    }
  }
  // Plays by clicking one picture until the score reaches points, then lets every picture pop.
  void ScoreBy(vcl::TImage& picture, vcl::TSpinEdit& score, int points) {
    while (score.value() < points) {
      PopUp(picture.owner());
      Click(picture);
    }
    PopUp(picture.owner());
  }
  // Holds the game at this moment, so that its picture is the same in every run.
  void Freeze() {
    for (const auto& form : app_.Forms()) {
      for (const auto& component : form->components()) {
        if (auto* timer = dynamic_cast<vcl::TTimer*>(component.get())) timer->stop();
      }
    }
    Update();
  }
  // Time-up on the real clock: the next countdown tick ends the game.
  void TimeUp(vcl::TSpinEdit& seconds, vcl::TForm& result) {
    seconds.setValue(1);
    Update();
    if (!QTest::qWaitFor([&] { return ViewOf(result).widget.isVisible(); }, 10000)) {
      throw std::runtime_error("the result window did not show");
    }
  }

  // Through a cleared normal game and はい to the hard level's window.
  void ToHardLevel() {
    Press(*Form1->Button1);
    ScoreBy(*Form1->Image1, *Form1->SpinEdit2, 41);
    TimeUp(*Form1->SpinEdit1, *Form3);
    Press(*Form3->Button2);
  }

  vcl::TApplication app_;
  std::unique_ptr<testing_support::QtGame> game_;

 private:
  std::unique_ptr<vcl::ScopedRandomSource> scopedRandom_;
};

}  // namespace look
