#include "normal/tool.h"

#include "hard/kaeru.h"
#include "normal/control.h"

using namespace vcl;

TForm3* Form3 = nullptr;

namespace {
// Named after the form: the package's build compiles every unit as one.
namespace form3 {

using F = TForm3;
// clang-format off
const Row<F> kLayout[] = {
    LabelRow<F>{"Label1", &F::Label1, {40, 8, 325, 21}, "レベル（普通）クリアおめでとう！！", {kMsPGothic, 21, clYellow, fsBold | fsItalic}},
    LabelRow<F>{"Label2", &F::Label2, {40, 96, 330, 19}, "レベル（難しい）にチャレンジしますか？", {kMsPGothic, 19, clTeal, fsBold}},
    LabelRow<F>{"Label3", &F::Label3, {72, 56, 115, 16}, "あなたの得点は", {kMsPGothic, 16, clRed, fsBold}},
    LabelRow<F>{"Label4", &F::Label4, {272, 56, 43, 16}, "です。", {kMsPGothic, 16, clRed, fsBold}},
    ButtonRow<F>{"Button1", &F::Button1, {112, 136, 177, 49}, "いいえ普通でリトライ", {kMsPGothic, 16, clBlue, fsBold}, 0, &F::Button1Click},
    ButtonRow<F>{"Button2", &F::Button2, {16, 136, 81, 49}, "はい", {kMsPGothic, 24, clWindowText, fsBold}, 1, &F::Button2Click},
    ButtonRow<F>{"Button3", &F::Button3, {304, 136, 73, 49}, "終了", {kMsPGothic, 21, clWindowText, fsBold}, 2, &F::Button3Click},
    EditRow<F>{"Edit1", &F::Edit1, {200, 48, 65, 29}, "0", {kMsPGothic, 21, clWindowText, fsBold}, 3, &F::Label3},
};
// clang-format on

}  // namespace form3
}  // namespace

TForm3::TForm3(TApplication& application) : TForm(application) {
  Build<TForm3>(*this, {"モコポン", {290, 213, 400, 246}}, form3::kLayout);
}

// Retry at normal.
void TForm3::Button1Click(TObject*) {
  Form1->CountDownToRetry();
  Hide();
}

// Hard level: Form1 stays as its last game left it, hidden for the rest of the run.
void TForm3::Button2Click(TObject*) {
  Form4->Show();
  Form1->Hide();
  Form3->Hide();
}

void TForm3::Button3Click(TObject*) {
  Form1->EndGame();
}
