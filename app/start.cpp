#include "app/start.h"

#include <utility>

#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"

void StartGame(vcl::TApplication& application) {
  application.Title = "モコポン";
  application.CreateForm(Form1);
  application.CreateForm(Form2);
  application.CreateForm(Form3);
  application.CreateForm(Form4);
  application.CreateForm(Form5);
  application.CreateForm(Form6);
}

vcl::Presenter& StartGameOn(vcl::TApplication& application, std::unique_ptr<vcl::Face> face) {
  vcl::Presenter& presenter = vcl::PresentOn(application, std::move(face));
  StartGame(application);
  return presenter;
}
