/*
 * Lays out the window for a normal game that ends on 40 points or fewer, and hands both button
 * presses to Form1, which owns the timers and the score.
 */
#include "normal/display.h"

#include "normal/control.h"

using namespace vcl;

// Form1 writes the score here at every time-up, even a cleared one, so this must be set before any
// game runs out.
TForm2* Form2 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form2 {

using F = TForm2;
// clang-format off
const Row<F> kLayout[] = {
    LabelRow<F>{"Label1", &F::Label1, {48, 24, 220, 16}, "残念でした。もっとがんばろう。", {kMsPGothic, 16, clFuchsia, fsBold}},
    LabelRow<F>{"Label2", &F::Label2, {40, 72, 115, 16}, "あなたの得点は", {kMsPGothic, 16, clNavy, fsBold}},
    LabelRow<F>{"Label3", &F::Label3, {248, 72, 43, 16}, "です。", {kMsPGothic, 16, clNavy, fsBold}},
    ButtonRow<F>{"Button2", &F::Button2, {32, 136, 113, 57}, "リトライ", {kMsPGothic, 19, clWindowText, fsBold}, 0, &F::Button2Click},
    ButtonRow<F>{"Button3", &F::Button3, {176, 136, 113, 57}, "終了", {kMsPGothic, 19, clWindowText, fsBold}, 1, &F::Button3Click},
    EditRow<F>{"Edit1", &F::Edit1, {168, 64, 73, 24}, "", {kMsPGothic, 16, clWindowText, fsBold}, 2, &F::Label2},
};
// clang-format on

}  // namespace form2
}  // namespace

TForm2::TForm2(TApplication& application) : TForm(application) {
  Build<TForm2>(*this, {"モコポン", {398, 231, 329, 247}}, form2::kLayout);
}

// Form1's Start becomes usable at once; untouched, it is pressed on the fifth one-second tick.
void TForm2::Button2Click(TObject*) {
  Form1->CountDownToRetry();
  Hide();
}

void TForm2::Button3Click(TObject*) {
  Form1->EndGame();
}
