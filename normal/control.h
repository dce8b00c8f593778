#pragma once

#include "vcl/vcl.h"

// How long a retry counts down before the next game starts by itself, on either level.
inline constexpr int kRetrySeconds = 5;

// The normal level: hamsters pop up for thirty seconds; 41 points clear it.
class TForm1 : public vcl::TForm {
 public:
  explicit TForm1(vcl::TApplication& application);

  vcl::TLabel* Label1;
  vcl::TImage* Image1;
  vcl::TImage* Image2;
  vcl::TImage* Image3;
  vcl::TImage* Image4;
  vcl::TImage* Image5;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TButton* Button1;
  vcl::TEdit* Edit1;          // score box
  vcl::TEdit* Edit2;          // time box
  vcl::TSpinEdit* SpinEdit1;  // seconds left
  vcl::TSpinEdit* SpinEdit2;  // score
  vcl::TSpinEdit* SpinEdit3;  // retry countdown
  vcl::TTimer* Timer1;
  vcl::TTimer* Timer2;
  vcl::TTimer* Timer3;
  vcl::TTimer* Timer4;
  vcl::TTimer* Timer5;

  void Button1Click(vcl::TObject* Sender);
  void Timer1Timer(vcl::TObject* Sender);
  void Timer2Timer(vcl::TObject* Sender);
  void Timer3Timer(vcl::TObject* Sender);
  void Timer4Timer(vcl::TObject* Sender);
  void Timer5Timer(vcl::TObject* Sender);
  void Image1Click(vcl::TObject* Sender);
  void Image2Click(vcl::TObject* Sender);
  void Image3Click(vcl::TObject* Sender);
  void Image4Click(vcl::TObject* Sender);
  void Image5Click(vcl::TObject* Sender);

  // Retry from a result window: the countdown runs, then Start presses itself, unless the player
  // presses it first.
  void CountDownToRetry();
  // End from a result window: every window closes, and the program ends once the running
  // handler returns.
  void EndGame();

 private:
  // The five hit handlers are alike, each for its own picture.
  void Hit(vcl::TImage& picture);
};

extern TForm1* Form1;
