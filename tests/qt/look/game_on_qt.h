#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/game_fixture.h"
#include "vcl/qt/form_view.h"
#include "vcl/qt/qt_platform.h"

namespace look {

// The whole program on real widgets with scripted draws, driven into the states a player
// meets: every draw shows its picture, so what a game shows is known.
class GameOnQt {
 public:
  GameOnQt() {
    auto random = std::make_unique<testing_support::ScriptedRandom>();
    scopedRandom_ = std::make_unique<vcl::ScopedRandomSource>(std::move(random));
    auto platform = std::make_unique<vcl::qt::QtPlatform>();
    platform_ = platform.get();
    app_.Initialize(std::move(platform));
    app_.Title = "モコポン";
    CreateWindowSet();
    Form1->Show();
    platform_->Attach(app_);
  }

  vcl::qt::FormView& ViewOf(const vcl::TForm& form) const {
    for (const auto& view : platform_->views()) {
      if (&view->form() == &form) return *view;
    }
    throw std::logic_error("no view");
  }
  vcl::qt::FormView& ViewOf(const std::string& form) const { return ViewOf(FormNamed(form)); }
  vcl::TForm& FormNamed(const std::string& name) const {
    const std::pair<const char*, vcl::TForm*> forms[] = {{"Form1", Form1}, {"Form2", Form2},
                                                         {"Form3", Form3}, {"Form4", Form4},
                                                         {"Form5", Form5}, {"Form6", Form6}};
    for (const auto& [formName, form] : forms) {
      if (name == formName) return *form;
    }
    throw std::logic_error("no window " + name);
  }

  void Press(vcl::TButton& button) {
    platform_->Deliver([&] { app_.PressButton(button); });
  }
  void Click(vcl::TImage& picture) {
    const auto& b = picture.bounds();
    platform_->Deliver([&] {
      app_.MouseDown(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
      app_.MouseUp(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
    });
  }
  // One tick of every running pop-up timer (those faster than the one-second countdown), at
  // once: the moment in a game when every drawn picture is up.
  void PopUp(vcl::TForm& form) {
    for (const auto& component : form.components()) {
      auto* timer = dynamic_cast<vcl::TTimer*>(component.get());
      if (timer != nullptr && timer->enabled() && timer->interval() < vcl::Millis{1000}) {
        platform_->Deliver([timer] { timer->tick(); });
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
    platform_->Deliver([] {});
  }
  // Time-up on the real clock: the next countdown tick ends the game.
  void TimeUp(vcl::TSpinEdit& seconds, vcl::TForm& result) {
    seconds.setValue(1);
    platform_->Deliver([] {});
    if (!QTest::qWaitFor([&] { return ViewOf(result).isVisible(); }, 10000)) {
      throw std::runtime_error("the result window did not show");
    }
  }

  vcl::TApplication app_;
  vcl::qt::QtPlatform* platform_ = nullptr;

 private:
  std::unique_ptr<vcl::ScopedRandomSource> scopedRandom_;
};

}  // namespace look
