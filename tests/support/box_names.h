#pragma once

#include <string>
#include <vector>

#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "vcl/vcl.h"

namespace testing_support {

// A text box and the words of the label a player reads before it, which name the box for those
// who cannot see it.
struct NamedBox {
  const vcl::TEdit& box;
  std::string name;
};

// Every box of the six windows, once they are made.
inline std::vector<NamedBox> BoxesAndTheirNames() {
  return {
      {*Form1->Edit2, "制限時間"},        {*Form1->Edit1, "得点"},
      {*Form2->Edit1, "あなたの得点は"},  {*Form3->Edit1, "あなたの得点は"},
      {*Form4->Edit1, "制限時間"},        {*Form4->Edit10, "得点"},
      {*Form5->Edit11, "あなたの得点は"}, {*Form6->Edit1, "貴方の得点は"},
  };
}

}  // namespace testing_support
