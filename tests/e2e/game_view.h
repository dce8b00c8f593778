#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "x_display.h"

namespace e2e {

// The game as a player knows it from looking at it: which window is which, and where on each
// window its buttons and pictures are.
struct WindowLook {
  const char* role;
  const char* title;
  Rect place;  // the whole frame, where the game puts it
};

struct Spot {
  const char* name;
  Rect place;  // inside the window
};

inline constexpr WindowLook kNormalPlay{"the normal play window", "モコポン", {317, 140, 405, 496}};
inline constexpr WindowLook kNormalFail{"the normal fail window", "モコポン", {398, 231, 329, 247}};
inline constexpr WindowLook kNormalClear{
    "the normal clear window", "モコポン", {290, 213, 400, 246}};
inline constexpr WindowLook kHardPlay{"the hard play window", "ピチャポン", {285, 168, 489, 425}};
inline constexpr WindowLook kHardFail{"the hard fail window", "ピチャポン", {291, 218, 331, 209}};
inline constexpr WindowLook kHardClear{
    "the hard clear window", "ピチャポン（クリア）", {335, 204, 386, 270}};

inline constexpr Spot kNormalStart{"スタート", {40, 336, 113, 57}};
inline constexpr Spot kNormalFailRetry{"リトライ", {32, 136, 113, 57}};
inline constexpr Spot kNormalClearYes{"はい", {16, 136, 81, 49}};
inline constexpr Spot kHardStart{"スタート", {80, 288, 121, 41}};
inline constexpr Spot kHardFailRetry{"リトライ", {48, 112, 97, 49}};
inline constexpr Spot kHardFailEnd{"終了", {176, 112, 97, 49}};
inline constexpr Spot kHardClearEnd{"終了", {128, 184, 105, 33}};

inline constexpr Spot kHamsters[] = {
    {"the hamster with the sunflower seed", {80, 144, 57, 65}},
    {"the hamster under the heart", {168, 136, 49, 73}},
    {"the smiling hamster", {256, 144, 57, 57}},
    {"the guitar hamster", {104, 224, 65, 73}},
    {"the hamster with its tongue out", {200, 232, 57, 65}},
};
inline constexpr std::span<const Spot> kBonusHamsters{kHamsters + 3, 2};

// The five that pop from the start, the two that join at 21, the two that cost points.
inline constexpr Spot kFrogs[] = {
    {"the swimming tadpole", {144, 136, 49, 33}},  {"the walking frog", {208, 120, 41, 57}},
    {"the splashing tadpole", {272, 136, 57, 33}}, {"the leaping frog", {176, 200, 73, 49}},
    {"the sleeping frog", {264, 200, 57, 57}},     {"the fishing frog", {336, 96, 97, 81}},
    {"the fly-catching frog", {56, 184, 97, 57}},  {"the green Santa frog", {48, 112, 73, 57}},
    {"the blue Santa frog", {352, 200, 73, 57}},
};
inline constexpr std::span<const Spot> kBaseFrogs{kFrogs, 5};
inline constexpr std::span<const Spot> kScoringFrogs{kFrogs, 7};
inline constexpr std::span<const Spot> kLateFrogs{kFrogs + 5, 4};

// The window of that look on the screen: its caption, and its frame of the designed size.
std::optional<ShownWindow> Find(const std::vector<ShownWindow>& shown, const WindowLook& look);
// Every window on the screen, in the player's words, for a failure message.
std::string Describe(const std::vector<ShownWindow>& shown);
std::string Describe(const WindowLook& look);

// The pictures among spots that show in the window now: each picture has a silver background,
// which nothing else in the game's windows is painted with.
std::vector<const Spot*> Showing(const XDisplay& screen, const ShownWindow& window,
                                 std::span<const Spot> spots);
void Press(const XDisplay& screen, const ShownWindow& window, const Spot& spot);

// Polls until done() holds; false when the time ran out first.
bool Within(std::chrono::milliseconds timeout, const std::function<bool()>& done);

}  // namespace e2e
