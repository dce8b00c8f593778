#include "app/window_set.h"
#include "vcl/vcl.h"

int main() {
  vcl::TApplication application;
  vcl::Application->Initialize();
  vcl::Application->Title = "モコポン";
  CreateWindowSet();
  vcl::Application->Run();
  return 0;
}
