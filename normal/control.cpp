#include "normal/control.h"

#include "normal/display.h"
#include "normal/tool.h"

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form1 {

using F = TForm1;
// clang-format off
const Row<F> kLayout[] = {
    LabelRow<F>{"Label1", &F::Label1, {24, 8, 213, 29}, "モコポン", {kHgpSoeiKakuPop, 29, clYellow}},
    ImageRow<F>{"Image1", &F::Image1, {80, 144, 57, 65}, false, &F::Image1Click, "ひまわりの種を抱えたハムスター"},
    ImageRow<F>{"Image2", &F::Image2, {168, 136, 49, 73}, false, &F::Image2Click, "赤いハートの下で目を閉じて笑うハムスター"},
    ImageRow<F>{"Image3", &F::Image3, {256, 144, 57, 57}, false, &F::Image3Click, "正面を向いて笑うハムスター"},
    ImageRow<F>{"Image4", &F::Image4, {104, 224, 65, 73}, false, &F::Image4Click, "赤いエレキギターを弾くハムスター"},
    ImageRow<F>{"Image5", &F::Image5, {200, 232, 57, 65}, false, &F::Image5Click, "舌を出して立つハムスター"},
    LabelRow<F>{"Label2", &F::Label2, {64, 64, 81, 19}, "制限時間", {kMsPGothic, 19, clFuchsia, fsBold}},
    LabelRow<F>{"Label3", &F::Label3, {184, 360, 51, 24}, "得点", {kMsPGothic, 24, clRed, fsBold}},
    LabelRow<F>{"Label4", &F::Label4, {256, 16, 135, 21}, "目指せ40点!!", {kHgMaruGothicMPro, 21, clBlue, fsBold}},
    ButtonRow<F>{"Button1", &F::Button1, {40, 336, 113, 57}, "スタート", {kMsPGothic, 21, clBlack, fsBold}, 3, &F::Button1Click},
    EditRow<F>{"Edit1", &F::Edit1, {248, 352, 73, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 4, &F::Label3},
    EditRow<F>{"Edit2", &F::Edit2, {168, 56, 65, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 5, &F::Label2},
    SpinEditRow<F>{"SpinEdit1", &F::SpinEdit1, 0, 60, 0, 0},
    SpinEditRow<F>{"SpinEdit2", &F::SpinEdit2, 0, 300, 0, 1},
    SpinEditRow<F>{"SpinEdit3", &F::SpinEdit3, 0, kRetrySeconds, 0, 2},
    TimerRow<F>{"Timer1", &F::Timer1, 350, &F::Timer1Timer},
    TimerRow<F>{"Timer2", &F::Timer2, 300, &F::Timer2Timer},
    TimerRow<F>{"Timer3", &F::Timer3, 1000, &F::Timer3Timer},
    TimerRow<F>{"Timer4", &F::Timer4, 1000, &F::Timer4Timer},
    TimerRow<F>{"Timer5", &F::Timer5, 1000, &F::Timer5Timer},
};
// clang-format on

}  // namespace form1
}  // namespace

TForm1::TForm1(TApplication& application) : TForm(application) {
  Build<TForm1>(*this, {"モコポン", {317, 140, 405, 496}}, form1::kLayout);
}

// Start: pressed by the player, or by the retry countdown.
void TForm1::Button1Click(TObject*) {
  Randomize();
  Edit2->setText(IntToStr(30));
  SpinEdit1->setValue(30);
  SpinEdit2->setValue(0);
  Button1->setEnabled(false);
  Timer1->start();
  Timer2->start();
  Timer3->start();
  Timer4->stop();
  Timer5->start();
  Image1->setEnabled(true);
  Image2->setEnabled(true);
  Image3->setEnabled(true);
  Image4->setVisible(false);
  Image5->setVisible(false);
}

// Pop-up: the score box shows the counter again, then each base hamster shows on a draw of 0.
void TForm1::Timer1Timer(TObject*) {
  Edit1->setText(IntToStr(SpinEdit2->value()));
  Image1->setVisible(Random(2) == 0);
  Image2->setVisible(Random(2) == 0);
  Image3->setVisible(Random(2) == 0);
}

// Bonus hamsters, once the score allows them.
void TForm1::Timer2Timer(TObject*) {
  if (SpinEdit2->value() <= 15) return;
  Image5->setEnabled(true);
  Image5->setVisible(Random(2) == 0);
  if (SpinEdit2->value() <= 20) return;
  Image4->setEnabled(true);
  Image4->setVisible(Random(2) == 0);
}

// Countdown and time-up: the counter, not the time box, decides when the game ends.
void TForm1::Timer3Timer(TObject*) {
  SpinEdit1->setValue(SpinEdit1->value() - 1);
  if (SpinEdit1->value() != 0) return;
  Form2->Edit1->setText(IntToStr(SpinEdit2->value()));
  Timer1->stop();
  Timer2->stop();
  Timer3->stop();
  Timer5->stop();
  Image1->setEnabled(false);
  Image2->setEnabled(false);
  Image3->setEnabled(false);
  Image4->setEnabled(false);
  Image5->setEnabled(false);
  if (SpinEdit2->value() <= 40) {
    Form2->Show();
    Button1->setEnabled(false);
  } else {
    Form3->Show();
    Button1->setEnabled(false);
    Form3->Edit1->setText(IntToStr(SpinEdit2->value()));
  }
}

// Retry countdown: five ticks, then Start presses itself.
void TForm1::Timer4Timer(TObject*) {
  SpinEdit3->setValue(SpinEdit3->value() - 1);
  Image4->setVisible(false);
  Image5->setVisible(false);
  if (SpinEdit3->value() != 0) return;
  Button1->Click();
  Timer4->stop();
}

void TForm1::CountDownToRetry() {
  Timer4->start();
  SpinEdit3->setValue(kRetrySeconds);
  Button1->setEnabled(true);
}

void TForm1::EndGame() {
  for (const auto& form : application().Forms()) form->Close();
}

// Time box: read back from its own text, so a typed value counts down from there.
void TForm1::Timer5Timer(TObject*) {
  Edit2->setText(IntToStr(StrToInt(Edit2->text()) - 1));
}

// Hit: the counter first, then the box; the next pop-up mends a box the player typed over.
void TForm1::Hit(TImage& picture) {
  if (!picture.visible()) return;
  SpinEdit2->setValue(SpinEdit2->value() + 1);
  Edit1->setText(IntToStr(StrToInt(Edit1->text()) + 1));
}

void TForm1::Image1Click(TObject*) {
  Hit(*Image1);
}
void TForm1::Image2Click(TObject*) {
  Hit(*Image2);
}
void TForm1::Image3Click(TObject*) {
  Hit(*Image3);
}
void TForm1::Image4Click(TObject*) {
  Hit(*Image4);
}
void TForm1::Image5Click(TObject*) {
  Hit(*Image5);
}
