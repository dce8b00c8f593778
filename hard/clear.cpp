/*
 * Lays out the window that ends a hard game of 41 points or more. Form4's time-up handler shows it
 * and then copies its own score box into Edit1, so the "0" in the layout is only a starting text.
 */
#include "hard/clear.h"

#include "normal/control.h"

using namespace vcl;

// Form4 uses this pointer at time-up, so it must be set before a hard game runs out.
TForm6* Form6 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form6 {

using F = TForm6;
// clang-format off
const Row<F> kLayout[] = {
    LabelRow<F>{"Label1", &F::Label1, {56, 8, 253, 35}, "Congratulations!", {kMsPGothic, 35, clYellow, fsBold}},
    LabelRow<F>{"Label2", &F::Label2, {56, 144, 252, 21}, "Thank You for Playing", {kDfPop, 21, clFuchsia, fsBold}},
    LabelRow<F>{"Label3", &F::Label3, {40, 48, 285, 19}, "クリアおめでとう。貴方はすごい！", {kMsPGothic, 19, clBlue, fsBold}},
    LabelRow<F>{"Label4", &F::Label4, {64, 96, 102, 16}, "貴方の得点は", {kMsPGothic, 16, clRed, fsBold}},
    LabelRow<F>{"Label5", &F::Label5, {256, 96, 43, 16}, "です。", {kMsPGothic, 16, clRed, fsBold}},
    ButtonRow<F>{"Button1", &F::Button1, {128, 184, 105, 33}, "終了", {kMsPGothic, 21, clWindowText, fsBold}, 0, &F::Button1Click},
    EditRow<F>{"Edit1", &F::Edit1, {176, 88, 73, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 1, &F::Label4},
};
// clang-format on

}  // namespace form6
}  // namespace

TForm6::TForm6(TApplication& application) : TForm(application) {
  Build<TForm6>(*this, {"ピチャポン（クリア）", {335, 204, 386, 270}}, form6::kLayout);
}

// Form1 is hidden during the hard level but still does the closing for every form.
void TForm6::Button1Click(TObject*) {
  Form1->EndGame();
}
