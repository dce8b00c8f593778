/*
 * Form1 fills Edit1 with the score before showing this window, and takes control back through
 * either button.
 */
#pragma once

#include "vcl/vcl.h"

// The normal level's fail window.
class TForm2 : public vcl::TForm {
 public:
  explicit TForm2(vcl::TApplication& application);

  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TButton* Button2;
  vcl::TButton* Button3;
  vcl::TEdit* Edit1;

  void Button2Click(vcl::TObject* Sender);
  void Button3Click(vcl::TObject* Sender);
};

extern TForm2* Form2;
