// The Windows face on the real USER and GDI (under Wine in ./test): windows where they are
// designed, focus and keys, fonts without missing glyphs, pictures as they are, and an error
// box that lets every timer go on.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/start.h"
#include "normal/control.h"
#include "vcl/vcl.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_platform.h"

using namespace vcl;
using vcl::win32::FormWindow;
using vcl::win32::Win32Platform;

namespace {

// Runs the loop for the given time; first, if given, once the loop runs. Both come from outside
// the layer, as the system's own input would.
void RunFor(TApplication& application, UINT milliseconds, std::function<void()> first = {}) {
  static TApplication* running = nullptr;
  static std::function<void()> pending;
  running = &application;
  pending = std::move(first);
  SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    running->Terminate();
  });
  if (pending) {
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      std::exchange(pending, nullptr)();
    });
  }
  application.Run();
}

class GameWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<Win32Platform>();
    platform_ = owned.get();
    application_.Initialize(std::move(owned));
    StartGame(application_);
    application_.MainForm()->Show();
    platform_->Attach(application_);
  }

  const FormWindow& WindowOf(const TForm& form) const {
    for (const auto& window : platform_->windows()) {
      if (&window->form() == &form) return *window;
    }
    throw std::logic_error("no window for the form");
  }

  TApplication application_;
  Win32Platform* platform_ = nullptr;
};

TEST_F(GameWindows, EveryWindowHasItsDesignedOuterFrame) {
  for (const auto& form : application_.Forms()) {
    const TBounds& designed = form->frame().bounds;
    RECT outer;
    GetWindowRect(WindowOf(*form).handle(), &outer);
    EXPECT_EQ(outer.left, designed.left) << form->frame().caption;
    EXPECT_EQ(outer.top, designed.top) << form->frame().caption;
    EXPECT_EQ(outer.right - outer.left, designed.width) << form->frame().caption;
    EXPECT_EQ(outer.bottom - outer.top, designed.height) << form->frame().caption;
  }
}

TEST_F(GameWindows, ButtonsAndEditBoxesSitAtTheirClientCoordinates) {
  for (const auto& form : application_.Forms()) {
    const FormWindow& window = WindowOf(*form);
    for (const auto& component : form->components()) {
      const auto* control = dynamic_cast<const TControl*>(component.get());
      HWND child = control != nullptr ? window.ChildOf(*control) : nullptr;
      if (child == nullptr) continue;
      RECT r;
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
      const TBounds& b = control->bounds();
      EXPECT_EQ(r.left, b.left) << control->name();
      EXPECT_EQ(r.top, b.top) << control->name();
      EXPECT_EQ(r.right - r.left, b.width) << control->name();
      EXPECT_EQ(r.bottom - r.top, b.height) << control->name();
    }
  }
}

TEST_F(GameWindows, FocusGoesToTheFirstControlInTabOrderWhenShown) {
  EXPECT_EQ(GetFocus(), WindowOf(*Form1).ChildOf(*Form1->Button1));
}

struct Key {
  const char* name;
  WPARAM code;
};

class KeysOnTheFocusedButton : public GameWindows, public ::testing::WithParamInterface<Key> {};

TEST_P(KeysOnTheFocusedButton, PressIt) {
  HWND focused = nullptr;
  RunFor(application_, 300, [&] {
    focused = GetFocus();
    PostMessageW(focused, WM_KEYDOWN, GetParam().code, 1);
    PostMessageW(focused, WM_KEYUP, GetParam().code, 1 | (1u << 30) | (1u << 31));
  });
  EXPECT_EQ(focused, WindowOf(*Form1).ChildOf(*Form1->Button1));
  EXPECT_FALSE(Form1->Button1->enabled()) << GetParam().name << " did not press スタート";
  EXPECT_TRUE(Form1->Timer3->enabled()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, KeysOnTheFocusedButton,
                         ::testing::Values(Key{"Enter", VK_RETURN}, Key{"Space", VK_SPACE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text of the six windows, in the font chosen for it: a glyph index of 0xFFFF would be
// drawn as an empty box.
TEST_F(GameWindows, EveryTextIsDrawnWithoutAMissingGlyph) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (const auto& form : application_.Forms()) {
    for (const auto& component : form->components()) {
      std::string text;
      TFont font;
      if (auto* label = dynamic_cast<TLabel*>(component.get())) {
        text = label->caption();
        font = label->font();
      } else if (auto* button = dynamic_cast<TButton*>(component.get())) {
        text = button->caption();
        font = button->font();
      } else {
        continue;
      }
      const std::wstring wide = win32::Wide(text);
      win32::Font chosen = win32::CreateFontFor(font, wide, 96);
      const HGDIOBJ previous = SelectObject(dc, chosen.get());
      std::wstring glyphs(wide.size(), L'\0');
      GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()),
                       reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
      SelectObject(dc, previous);
      EXPECT_EQ(glyphs.find(wchar_t{0xFFFF}), std::wstring::npos) << text;
    }
  }
  DeleteDC(dc);
}

// Drawn into a surface painted white: the picture's own pixels inside its bounds, and nothing
// outside them.
TEST_F(GameWindows, PicturesAreDrawnUnscaledOpaqueAndClipped) {
  HDC screen = GetDC(nullptr);
  HDC surface = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 200);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previousCanvas = SelectObject(surface, canvas);
  HDC source = CreateCompatibleDC(nullptr);
  for (const auto& form : application_.Forms()) {
    for (const auto& component : form->components()) {
      auto* image = dynamic_cast<TImage*>(component.get());
      if (image == nullptr) continue;
      HBITMAP bitmap = platform_->pictures().Get(image->picture());
      ASSERT_NE(bitmap, nullptr) << image->picture() << " is not built into the program";
      BITMAP size;
      GetObjectW(bitmap, sizeof size, &size);
      const RECT whole{0, 0, 200, 200};
      FillRect(surface, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      // Bounds one pixel narrower and shorter than the bitmap: its last row and column are cut.
      const RECT bounds{10, 10, 10 + size.bmWidth - 1, 10 + size.bmHeight - 1};
      platform_->pictures().Draw(surface, image->picture(), bounds, 96);
      const HGDIOBJ previousSource = SelectObject(source, bitmap);
      for (const POINT at : {POINT{0, 0}, POINT{size.bmWidth / 2, size.bmHeight / 2},
                             POINT{size.bmWidth - 2, size.bmHeight - 2}}) {
        EXPECT_EQ(GetPixel(surface, 10 + at.x, 10 + at.y), GetPixel(source, at.x, at.y))
            << image->picture() << " at " << at.x << "," << at.y;
      }
      SelectObject(source, previousSource);
      EXPECT_EQ(GetPixel(surface, 10 + size.bmWidth - 1, 10), RGB(255, 255, 255))
          << image->picture() << " drawn past its bounds";
    }
  }
  DeleteDC(source);
  SelectObject(surface, previousCanvas);
  DeleteObject(canvas);
  DeleteDC(surface);
}

// A window whose timer fails at every tick.
class FailingForm final : public TForm {
 public:
  explicit FailingForm(TApplication& application) : TForm(application) {
    setFrame({"failing", {100, 100, 200, 150}});
    TTimer& timer = Add<TTimer>("Timer1", application.scheduler(), Millis{100});
    timer.OnTimer = [this](TObject*) {
      ++ticks;
      throw EConvertError("'x&y' は整数ではありません");
    };
    timer.start();
  }
  int ticks = 0;
};

int OpenErrorBoxes() {
  int open = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM count) {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        if (std::wstring(name) == L"MokoponErrorBox" && IsWindowVisible(window)) {
          ++*reinterpret_cast<int*>(count);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&open));
  return open;
}

// MessageBox would run a loop of its own inside the first failing tick: no later tick would
// come until it closed.
TEST(ErrorBox, EveryTimerGoesOnWhileItIsOpen) {
  TApplication application;
  application.Initialize(std::make_unique<Win32Platform>());
  application.Title = "モコポン";
  FailingForm* form = nullptr;
  application.CreateForm(form);
  RunFor(application, 1050);
  // Ten ticks are due; a loop nested in the first would let only that one through.
  EXPECT_GE(form->ticks, 5);
  EXPECT_EQ(OpenErrorBoxes(), form->ticks);
}

}  // namespace
