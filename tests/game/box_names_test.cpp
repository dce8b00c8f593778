#include "tests/support/box_names.h"

#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameTest;

class BoxNames : public GameTest {};

// Every box is named, for those who cannot see it, by the label a player reads before it.
TEST_F(BoxNames, EachBoxIsNamedByTheLabelBeforeIt) {
  for (const auto& [box, name] : testing_support::BoxesAndTheirNames()) {
    ASSERT_NE(box.label(), nullptr) << box.owner().frame().caption << " " << box.name();
    EXPECT_EQ(box.label()->caption(), name) << box.owner().frame().caption << " " << box.name();
  }
}

}  // namespace
