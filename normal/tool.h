#pragma once

#include "vcl/vcl.h"

// The normal level's clear window: on to the hard level, retry, or end.
class TForm3 : public vcl::TForm {
 public:
  explicit TForm3(vcl::TApplication& application);

  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TButton* Button1;
  vcl::TButton* Button2;
  vcl::TButton* Button3;
  vcl::TEdit* Edit1;

  void Button1Click(vcl::TObject* Sender);
  void Button2Click(vcl::TObject* Sender);
  void Button3Click(vcl::TObject* Sender);
};

extern TForm3* Form3;
