/*
 * Creates the six forms through the global vcl::Application, which must already point to an
 * application; the title is left untouched.
 */
#include "app/window_set.h"

#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"

void CreateWindowSet() {
  vcl::Application->CreateForm(Form1);
  vcl::Application->CreateForm(Form2);
  vcl::Application->CreateForm(Form3);
  vcl::Application->CreateForm(Form4);
  vcl::Application->CreateForm(Form5);
  vcl::Application->CreateForm(Form6);
}
