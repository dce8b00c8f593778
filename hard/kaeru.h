#pragma once

#include "vcl/vcl.h"

// The hard level: frogs and tadpoles for thirty seconds, penalty frogs in Santa hats from 31.
class TForm4 : public vcl::TForm {
 public:
  explicit TForm4(vcl::TApplication& application);

  vcl::TImage* Image13;
  vcl::TImage* Image6;
  vcl::TImage* Image8;
  vcl::TImage* Image11;
  vcl::TImage* Image12;
  vcl::TImage* Image9;
  vcl::TImage* Image10;
  vcl::TImage* Image14;
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TImage* Image7;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TButton* ButtonStart;
  vcl::TEdit* Edit10;          // score box
  vcl::TEdit* Edit1;           // time box
  vcl::TSpinEdit* SpinEdit10;  // seconds left
  vcl::TSpinEdit* SpinEdit12;  // score
  vcl::TSpinEdit* SpinEdit03;  // retry countdown
  vcl::TTimer* Timer5;
  vcl::TTimer* Timer6;
  vcl::TTimer* Timer7;
  vcl::TTimer* Timer8;
  vcl::TTimer* Timer9;

  void ButtonStartClick(vcl::TObject* Sender);
  void Timer5Timer(vcl::TObject* Sender);
  void Timer6Timer(vcl::TObject* Sender);
  void Timer7Timer(vcl::TObject* Sender);
  void Timer8Timer(vcl::TObject* Sender);
  void Timer9Timer(vcl::TObject* Sender);
  void Image6Click(vcl::TObject* Sender);
  void Image7Click(vcl::TObject* Sender);
  void Image8Click(vcl::TObject* Sender);
  void Image9Click(vcl::TObject* Sender);
  void Image10Click(vcl::TObject* Sender);
  void Image11Click(vcl::TObject* Sender);
  void Image12Click(vcl::TObject* Sender);
  void Image13Click(vcl::TObject* Sender);
  void Image14Click(vcl::TObject* Sender);

 private:
  // The seven scoring handlers are alike, and so are the two penalty handlers.
  void Hit(vcl::TImage& picture);
  void Penalty(vcl::TImage& picture);
};

extern TForm4* Form4;
