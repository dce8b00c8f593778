#pragma once

#include "vcl/vcl.h"

// The hard level's clear window: congratulations, and the end.
class TForm6 : public vcl::TForm {
 public:
  explicit TForm6(vcl::TApplication& application);

  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TLabel* Label5;
  vcl::TButton* Button1;
  vcl::TEdit* Edit1;

  void Button1Click(vcl::TObject* Sender);
};

extern TForm6* Form6;
