#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "vcl/vcl.h"

namespace testing_support {

// What a player does with the mouse and keyboard on one face.
class Hands {
 public:
  virtual ~Hands() = default;
  // The main button pressed and released over the picture's middle.
  virtual void Click(const vcl::TImage& picture) = 0;
  virtual void Press(const vcl::TButton& button) = 0;
  // The box's whole text typed anew.
  virtual void TypeOver(const vcl::TEdit& edit, const std::string& text) = 0;
  // OK on every error box open; how many there were.
  virtual int CloseErrorBoxes() = 0;
  // The face handles everything it has waiting, painting included.
  virtual void Idle() = 0;
};

// Games in a row, as a player who tries every way through them: hits up to a
// score it chose, one typed-over score box a game and the error box that follows, a penalty
// frog now and then, retry by スタート at once or by the countdown, the normal level cleared and
// retried, はい, and the hard level cleared last, whose 終了 ends the program.
class SoakPlayer {
 public:
  SoakPlayer(Hands& hands, int normalGames, int hardGames)
      : hands_(hands), normalGames_(normalGames), hardGames_(hardGames) {}

  // Plays every game. `afterGame` reads the face once each result window is up and painted;
  // `nextWake` lets time pass to the next wake-up, false when none will come. The face handles
  // what it has waiting, painting included, after every `wakesPerIdle` wake-ups and before each
  // reading: where each round trip to the system is dear, fewer paints each cover more changes.
  void Play(const std::function<void()>& afterGame, const std::function<bool()>& nextWake,
            int wakesPerIdle = 1) {
    afterGame_ = afterGame;
    hands_.Press(*Form1->Button1);
    for (int wakes = 0; !vcl::Application->Terminated(); ++wakes) {
      while (Act()) {
      }
      acted_ = false;
      if (wakes % wakesPerIdle == 0) hands_.Idle();
      // A game is about 250 wake-ups: many more with no game over means the player is stuck.
      if (vcl::Application->Terminated() || !nextWake() || wakes > 5000 * (played + 1)) return;
    }
  }

  int played = 0;
  int errorBoxes = 0;
  int normalPlayed = 0;

 private:
  // One thing the player does now; false when there is nothing to do until the next wake-up.
  bool Act() {
    if (Form2->visible()) return GameOver(*Form2->Button2);  // リトライ
    if (Form3->visible()) {
      return GameOver(normalPlayed + 1 == normalGames_ ? *Form3->Button2    // はい
                                                       : *Form3->Button1);  // retry normal
    }
    if (Form5->visible()) return GameOver(*Form5->Button1);  // リトライ
    if (Form6->visible()) return GameOver(*Form6->Button1);  // 終了
    if (Form1->visible()) {
      return Play(*Form1->Button1, Form1->Timer3->enabled(), Form1->Timer4->enabled(),
                  Form1->SpinEdit2->value(), *Form1->Edit1,
                  {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image5}, {});
    }
    if (Form4->visible()) {
      return Play(*Form4->ButtonStart, Form4->Timer7->enabled(), Form4->Timer8->enabled(),
                  Form4->SpinEdit12->value(), *Form4->Edit10,
                  {Form4->Image6, Form4->Image7, Form4->Image8, Form4->Image9, Form4->Image10,
                   Form4->Image11, Form4->Image12},
                  {Form4->Image13, Form4->Image14});
    }
    return false;
  }

  bool Play(const vcl::TButton& start, bool running, bool countingDown, int score,
            const vcl::TEdit& scoreBox, std::initializer_list<vcl::TImage*> targets,
            std::initializer_list<vcl::TImage*> penalties) {
    if (!running) {
      // Every other retry waits out the countdown, which presses スタート by itself.
      if (!start.enabled() || (countingDown && played % 4 >= 2)) return false;
      hands_.Press(start);
      return true;
    }
    if (acted_) return false;  // one move a wake-up, as fast as a quick player
    acted_ = true;
    if (!typed_ && score >= 3) {
      // Typed over, the box fails the hit that reads it. The normal level's next pop-up mends
      // it; the hard level's box stays broken until typed right.
      for (vcl::TImage* picture : targets) {
        if (!picture->visible() || !picture->enabled()) continue;
        typed_ = true;
        hands_.TypeOver(scoreBox, "x");
        Click(*picture);
        if (penalties.size() > 0) hands_.TypeOver(scoreBox, std::to_string(score));
        return true;
      }
    }
    if (score >= Target()) return true;
    for (vcl::TImage* picture : penalties) {
      if (picture->visible() && picture->enabled() && played % 3 == 0 && Target() < 45) {
        Click(*picture);
        return true;
      }
    }
    for (vcl::TImage* picture : targets) {
      if (picture->visible() && picture->enabled()) {
        Click(*picture);
        return true;
      }
    }
    return true;
  }

  // A hit that reads a typed-over box fails, and its error box is dismissed with OK at once.
  void Click(const vcl::TImage& picture) {
    hands_.Click(picture);
    errorBoxes += hands_.CloseErrorBoxes();
  }

  // Most games fail, some early, some with the bonus pictures (and on the hard level the
  // penalty frogs) in play; every fourth normal game and the last hard one clear their level.
  int Target() const {
    const bool lastNormal = normalPlayed + 1 == normalGames_;
    const bool lastHard = played + 1 == normalGames_ + hardGames_;
    if (normalPlayed < normalGames_) {
      if (lastNormal) return 45;
      static constexpr int kNormalTargets[] = {8, 45, 30, 8};
      return kNormalTargets[played % 4];
    }
    return lastHard ? 45 : played % 2 == 0 ? 35 : 8;
  }

  bool GameOver(const vcl::TButton& next) {
    hands_.Idle();
    afterGame_();
    ++played;
    typed_ = false;
    if (normalPlayed < normalGames_) ++normalPlayed;
    hands_.Press(next);
    return true;
  }

  Hands& hands_;
  int normalGames_;
  int hardGames_;
  std::function<void()> afterGame_;
  bool acted_ = false;
  bool typed_ = false;
};

}  // namespace testing_support
