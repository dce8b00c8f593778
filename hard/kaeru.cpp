#include "hard/kaeru.h"

#include "hard/clear.h"
#include "hard/kekka.h"
#include "normal/control.h"

using namespace vcl;

TForm4* Form4 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form4 {

using F = TForm4;
// clang-format off
const Row<F> kLayout[] = {
    ImageRow<F>{"Image13", &F::Image13, {48, 112, 73, 57}, true, &F::Image13Click, "サンタ帽をかぶった緑のカエル（減点）"},
    ImageRow<F>{"Image6", &F::Image6, {144, 136, 49, 33}, true, &F::Image6Click, "泳ぐおたまじゃくし"},
    ImageRow<F>{"Image8", &F::Image8, {272, 136, 57, 33}, true, &F::Image8Click, "水しぶきを上げるおたまじゃくし"},
    ImageRow<F>{"Image11", &F::Image11, {336, 96, 97, 81}, true, &F::Image11Click, "池で釣りをするカエル"},
    ImageRow<F>{"Image12", &F::Image12, {56, 184, 97, 57}, true, &F::Image12Click, "舌でハエを捕まえるカエル"},
    ImageRow<F>{"Image9", &F::Image9, {176, 200, 73, 49}, true, &F::Image9Click, "口を大きく開けて跳ぶカエル"},
    ImageRow<F>{"Image10", &F::Image10, {264, 200, 57, 57}, true, &F::Image10Click, "寝ているカエル"},
    ImageRow<F>{"Image14", &F::Image14, {352, 200, 73, 57}, true, &F::Image14Click, "サンタ帽をかぶった青白いカエル（減点）"},
    LabelRow<F>{"Label1", &F::Label1, {32, 16, 153, 27}, "ピチャポン", {kHgSoeiKakuPop, 27, clGreen, fsBold}},
    LabelRow<F>{"Label2", &F::Label2, {144, 64, 68, 16}, "制限時間", {kMsPGothic, 16, clFuchsia, fsBold}},
    ImageRow<F>{"Image7", &F::Image7, {208, 120, 41, 57}, true, &F::Image7Click, "二本足で歩くカエル"},
    LabelRow<F>{"Label3", &F::Label3, {256, 296, 50, 24}, "得点", {kMsPGothic, 24, clRed, fsBold}},
    LabelRow<F>{"Label4", &F::Label4, {232, 16, 180, 19}, "クリアできるかな？", {kHgMaruGothicMPro, 19, clBlue, fsBold}},
    ButtonRow<F>{"ButtonStart", &F::ButtonStart, {80, 288, 121, 41}, "スタート", {kMsPGothic, 21, clWindowText, fsBold}, 1, &F::ButtonStartClick},
    EditRow<F>{"Edit10", &F::Edit10, {312, 288, 65, 32}, "", {kMsPGothic, 24, clWindowText, fsBold}, 3, &F::Label3},
    EditRow<F>{"Edit1", &F::Edit1, {224, 56, 73, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 5, &F::Label2},
    SpinEditRow<F>{"SpinEdit10", &F::SpinEdit10, 0, 60, 0, 0},
    SpinEditRow<F>{"SpinEdit12", &F::SpinEdit12, 0, 300, 0, 2},
    SpinEditRow<F>{"SpinEdit03", &F::SpinEdit03, 0, kRetrySeconds, 0, 4},
    TimerRow<F>{"Timer5", &F::Timer5, 200, &F::Timer5Timer},
    TimerRow<F>{"Timer6", &F::Timer6, 300, &F::Timer6Timer},
    TimerRow<F>{"Timer7", &F::Timer7, 1000, &F::Timer7Timer},
    TimerRow<F>{"Timer8", &F::Timer8, 1000, &F::Timer8Timer},
    TimerRow<F>{"Timer9", &F::Timer9, 1000, &F::Timer9Timer},
};
// clang-format on

}  // namespace form4
}  // namespace

TForm4::TForm4(TApplication& application) : TForm(application) {
  Build<TForm4>(*this, {"ピチャポン", {285, 168, 489, 425}}, form4::kLayout);
}

// Start: also restarts a running game; timers already running keep their phase.
void TForm4::ButtonStartClick(TObject*) {
  Edit1->setText("30");
  SpinEdit10->setValue(30);
  Edit10->setText("0");
  SpinEdit12->setValue(0);
  Randomize();
  Timer5->start();
  Timer6->start();
  Timer7->start();
  Timer8->stop();
  Timer9->start();
}

// Pop-up: each base picture shows on a draw of 0.
void TForm4::Timer5Timer(TObject*) {
  Image6->setVisible(Random(2) == 0);
  Image7->setVisible(Random(2) == 0);
  Image8->setVisible(Random(2) == 0);
  Image9->setVisible(Random(2) == 0);
  Image10->setVisible(Random(2) == 0);
}

// Bonus frogs from 21, penalty frogs from 31. Below a threshold a group is left as it was.
void TForm4::Timer6Timer(TObject*) {
  if (SpinEdit12->value() <= 20) return;
  Image11->setEnabled(true);
  Image11->setVisible(Random(2) == 0);
  Image12->setEnabled(true);
  Image12->setVisible(Random(2) == 0);
  if (SpinEdit12->value() <= 30) return;
  Image13->setEnabled(true);
  Image13->setVisible(Random(2) == 0);
  Image14->setEnabled(true);
  Image14->setVisible(Random(2) == 0);
}

// Countdown and time-up: the result window shows the score box's text as it stands.
void TForm4::Timer7Timer(TObject*) {
  SpinEdit10->setValue(SpinEdit10->value() - 1);
  if (SpinEdit10->value() != 0) return;
  ButtonStart->setEnabled(false);
  Timer5->stop();
  Timer6->stop();
  Timer7->stop();
  Timer9->stop();
  Image11->setEnabled(false);
  Image12->setEnabled(false);
  Image13->setEnabled(false);
  Image14->setEnabled(false);
  if (SpinEdit12->value() <= 40) {
    Form5->Show();
    Form5->Edit11->setText(Edit10->text());
  } else {
    Form6->Show();
    Form6->Edit1->setText(Edit10->text());
  }
}

// Retry countdown: the base pictures go at every tick; the fifth presses Start.
void TForm4::Timer8Timer(TObject*) {
  SpinEdit03->setValue(SpinEdit03->value() - 1);
  Image6->setVisible(false);
  Image7->setVisible(false);
  Image8->setVisible(false);
  Image9->setVisible(false);
  Image10->setVisible(false);
  if (SpinEdit03->value() == 0) ButtonStart->Click();
}

// Time box: read back from its own text, so a typed value counts down from there.
void TForm4::Timer9Timer(TObject*) {
  Edit1->setText(IntToStr(StrToInt(Edit1->text()) - 1));
}

// Hit: the box first, then the counter, so a box that is not a number leaves both alone.
void TForm4::Hit(TImage& picture) {
  if (!picture.visible()) return;
  Edit10->setText(IntToStr(StrToInt(Edit10->text()) + 1));
  SpinEdit12->setValue(SpinEdit12->value() + 1);
}

// Penalty: the box may go below zero while the counter stops at 0.
void TForm4::Penalty(TImage& picture) {
  if (!picture.visible()) return;
  Edit10->setText(IntToStr(StrToInt(Edit10->text()) - 5));
  SpinEdit12->setValue(SpinEdit12->value() - 5);
}

void TForm4::Image6Click(TObject*) {
  Hit(*Image6);
}
void TForm4::Image7Click(TObject*) {
  Hit(*Image7);
}
void TForm4::Image8Click(TObject*) {
  Hit(*Image8);
}
void TForm4::Image9Click(TObject*) {
  Hit(*Image9);
}
void TForm4::Image10Click(TObject*) {
  Hit(*Image10);
}
void TForm4::Image11Click(TObject*) {
  Hit(*Image11);
}
void TForm4::Image12Click(TObject*) {
  Hit(*Image12);
}
void TForm4::Image13Click(TObject*) {
  Penalty(*Image13);
}
void TForm4::Image14Click(TObject*) {
  Penalty(*Image14);
}
