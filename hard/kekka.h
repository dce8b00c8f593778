/*
 * Form4 shows this window at 40 points or fewer and fills Edit11; retry goes back to Form4, end to
 * Form1.
 */
#pragma once

#include "vcl/vcl.h"

// The hard level's fail window.
class TForm5 : public vcl::TForm {
 public:
  explicit TForm5(vcl::TApplication& application);

  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TButton* Button1;
  vcl::TButton* Button2;
  vcl::TEdit* Edit11;

  void Button1Click(vcl::TObject* Sender);
  void Button2Click(vcl::TObject* Sender);
};

extern TForm5* Form5;
