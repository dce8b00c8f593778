#include "hard/kekka.h"

#include "hard/kaeru.h"
#include "normal/control.h"

using namespace vcl;

TForm5* Form5 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form5 {

using F = TForm5;
// clang-format off
const Row<F> kLayout[] = {
    LabelRow<F>{"Label1", &F::Label1, {24, 16, 280, 21}, "残念でした。もっと連打しよう。", {kMsPGothic, 21, clFuchsia, fsBold}},
    LabelRow<F>{"Label2", &F::Label2, {40, 64, 115, 16}, "あなたの得点は", {kMsPGothic, 16, clNavy, fsBold}},
    LabelRow<F>{"Label3", &F::Label3, {232, 64, 43, 16}, "です。", {kMsPGothic, 16, clNavy, fsBold}},
    ButtonRow<F>{"Button1", &F::Button1, {48, 112, 97, 49}, "リトライ", {kMsPGothic, 19, clBlack, fsBold}, 0, &F::Button1Click},
    ButtonRow<F>{"Button2", &F::Button2, {176, 112, 97, 49}, "終了", {kMsPGothic, 21, clWindowText, fsBold}, 1, &F::Button2Click},
    EditRow<F>{"Edit11", &F::Edit11, {160, 56, 65, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 2, &F::Label2},
};
// clang-format on

}  // namespace form5
}  // namespace

TForm5::TForm5(TApplication& application) : TForm(application) {
  Build<TForm5>(*this, {"ピチャポン", {291, 218, 331, 209}}, form5::kLayout);
}

// Retry: the score box stays empty until the countdown, or the player, presses Start.
void TForm5::Button1Click(TObject*) {
  Form4->Edit10->setText("");
  Form4->Timer8->start();
  Hide();
  Form4->SpinEdit03->setValue(kRetrySeconds);
  Form4->ButtonStart->setEnabled(true);
}

void TForm5::Button2Click(TObject*) {
  Form1->EndGame();
}
