// The game on the page's face.
#include <memory>

#include "app/start.h"
#include "vcl/web/web_face.h"

int main() {
  vcl::TApplication application;
  StartGameOn(application, std::make_unique<vcl::web::WebFace>());
  application.Run();
  return 0;
}
