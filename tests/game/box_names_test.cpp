#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameTest;

class BoxNames : public GameTest {};

// Every box is named, for those who cannot see it, by the label a player reads before it.
TEST_F(BoxNames, EachBoxIsNamedByTheLabelBeforeIt) {
  const std::vector<std::pair<vcl::TEdit*, std::string>> boxes = {
      {Form1->Edit2, "制限時間"},        {Form1->Edit1, "得点"},
      {Form2->Edit1, "あなたの得点は"},  {Form3->Edit1, "あなたの得点は"},
      {Form4->Edit1, "制限時間"},        {Form4->Edit10, "得点"},
      {Form5->Edit11, "あなたの得点は"}, {Form6->Edit1, "貴方の得点は"},
  };
  for (const auto& [box, name] : boxes) {
    ASSERT_NE(box->label(), nullptr) << box->owner().frame().caption << " " << box->name();
    EXPECT_EQ(box->label()->caption(), name) << box->owner().frame().caption << " " << box->name();
  }
}

}  // namespace
