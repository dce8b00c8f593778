// The Windows face on the real USER and GDI (under Wine in ./test): windows where they are
// designed, focus and keys, fonts without missing glyphs, pictures as they are, and an error
// box that lets every timer go on.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/start.h"
#include "normal/control.h"
#include "tests/support/box_names.h"
#include "tests/support/face_numbers.h"
#include "tests/windows/error_boxes.h"
#include "tests/windows/shot.h"
#include "tests/windows/win32_game.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"
#include "vcl/win32/fonts.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_face.h"

using namespace vcl;
using testing_support::ControlNumber;
using testing_support::Drawn;
using testing_support::Shot;
using vcl::win32::FormWindow;
using vcl::win32::Win32Face;

namespace {

// Runs the loop for the given time; first, if given, once the loop runs. Both come from outside
// the layer, as the system's own input would.
void RunFor(TApplication& application, Presenter& presenter, UINT milliseconds,
            std::function<void()> first = {}) {
  static TApplication* running = nullptr;
  static Presenter* presenting = nullptr;
  static std::function<void()> pending;
  running = &application;
  presenting = &presenter;
  pending = std::move(first);
  const UINT_PTR deadline = SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    running->Terminate();
    presenting->Update();
  });
  if (pending) {
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      std::exchange(pending, nullptr)();
    });
  }
  application.Run();
  // The program may have ended before the time was up.
  KillTimer(nullptr, deadline);
}

class GameWindows : public ::testing::Test {
 protected:
  Win32Face& face() const { return game_.face(); }
  const FormWindow& WindowOf(const TForm& form) const { return game_.WindowOf(form); }

  TApplication application_;
  testing_support::Win32Game game_{application_};
  Presenter* presenter_ = &game_.presenter();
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
      HWND child = control != nullptr ? window.ChildOf(ControlNumber(*control)) : nullptr;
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

// Every window's focus on show and tab order: look_test.
TEST_F(GameWindows, TheGameStartsWithFocusOnStart) {
  EXPECT_EQ(GetFocus(), WindowOf(*Form1).ChildOf(ControlNumber(*Form1->Button1)));
}

// What a screen reader asks each box: its name comes from the label before it, while its role
// and its value stay the system's own.
TEST_F(GameWindows, BoxesAreNamedForScreenReadersByTheLabelBeforeThem) {
  for (const auto& [box, label] : testing_support::BoxesAndTheirNames()) {
    SCOPED_TRACE(box.owner().frame().caption + " " + box.name());
    IAccessible* described = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(WindowOf(box.owner()).ChildOf(ControlNumber(box)),
                                         static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&described)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR value = nullptr;
    VARIANT role{};
    EXPECT_EQ(described->get_accName(self, &name), S_OK);
    EXPECT_EQ(described->get_accValue(self, &value), S_OK);
    EXPECT_EQ(described->get_accRole(self, &role), S_OK);
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), win32::Wide(label));
    EXPECT_EQ(std::wstring(value != nullptr ? value : L""), win32::Wide(box.text()));
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    SysFreeString(name);
    SysFreeString(value);
    described->Release();
  }
}

struct Key {
  const char* name;
  WPARAM code;
};

// A key pressed and let go on whichever window has the focus, as the system delivers it.
HWND PressOnTheFocus(WPARAM code) {
  HWND focused = GetFocus();
  PostMessageW(focused, WM_KEYDOWN, code, 1);
  PostMessageW(focused, WM_KEYUP, code, 1 | (1u << 30) | (1u << 31));
  return focused;
}

// The key presses スタート, which disables itself and leaves its window the keys with no control
// focused: the same key again goes nowhere, not into the score box.
class KeysOnTheFocusedButton : public GameWindows, public ::testing::WithParamInterface<Key> {};

TEST_P(KeysOnTheFocusedButton, PressItOnceAndThenNothing) {
  // The windows are made anew when the loop starts.
  static struct {
    WPARAM code;
    const Win32Face* face;
    int play;
    HWND pressed;
    HWND again;
    TApplication* application;
    Presenter* presenter;
  } run;
  run = {GetParam().code, &face(),   testing_support::WindowNumber(*Form1), nullptr, nullptr,
         &application_,   presenter_};
  UINT_PTR look = 0;
  RunFor(application_, *presenter_, 10000, [&] {
    // Each key once the system has made the play window the active one, as a player presses
    // keys in the window in front; the next look comes after the keys are taken, timer messages
    // being made only when the queue is empty.
    look = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND focused = GetFocus();
      HWND play = run.face->window(run.play).handle();
      if (focused == nullptr || GetAncestor(focused, GA_ROOT) != play ||
          GetForegroundWindow() != play) {
        return;
      }
      if (run.pressed == nullptr) {
        run.pressed = PressOnTheFocus(run.code);
      } else if (run.again == nullptr) {
        run.again = PressOnTheFocus(run.code);
      } else {
        run.application->Terminate();
        run.presenter->Update();
      }
    });
  });
  KillTimer(nullptr, look);
  EXPECT_EQ(run.pressed, WindowOf(*Form1).ChildOf(ControlNumber(*Form1->Button1)));
  EXPECT_FALSE(Form1->Button1->enabled()) << GetParam().name << " did not press スタート";
  EXPECT_TRUE(Form1->Timer3->enabled()) << GetParam().name;
  EXPECT_EQ(run.again, WindowOf(*Form1).handle()) << "the focus went on from the disabled スタート";
  EXPECT_EQ(Form1->Edit1->text(), "0") << GetParam().name << " again reached the score box";
  EXPECT_EQ(testing_support::OpenErrorBoxes(), 0);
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

// Drawn into a surface painted white, through the face's own drawing: every pixel of the
// picture inside its bounds, and nothing outside them.
TEST_F(GameWindows, PicturesAreDrawnUnscaledOpaqueAndClipped) {
  constexpr int kSide = 200;
  constexpr int kAt = 10;
  HDC source = CreateCompatibleDC(nullptr);
  for (const auto& form : application_.Forms()) {
    for (const auto& component : form->components()) {
      auto* image = dynamic_cast<TImage*>(component.get());
      if (image == nullptr) continue;
      HBITMAP bitmap = face().pictures().Get(image->picture());
      ASSERT_NE(bitmap, nullptr) << image->picture() << " is not built into the program";
      BITMAP size;
      GetObjectW(bitmap, sizeof size, &size);
      // Bounds one pixel narrower and shorter than the bitmap: its last row and column are cut.
      const RECT bounds{kAt, kAt, kAt + size.bmWidth - 1, kAt + size.bmHeight - 1};
      const Shot drawn = Drawn(kSide, kSide, RGB(255, 255, 255), [&](HDC surface) {
        face().pictures().Draw(surface, image->picture(), bounds, 96);
      });
      const HGDIOBJ previousSource = SelectObject(source, bitmap);
      int differing = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const POINT at{x, y};
          const COLORREF wanted =
              PtInRect(&bounds, at) ? GetPixel(source, x - kAt, y - kAt) : RGB(255, 255, 255);
          differing += drawn.at(x, y) != wanted;
        }
      }
      SelectObject(source, previousSource);
      EXPECT_EQ(differing, 0) << image->picture() << ": pixels not its own, or past its bounds";
    }
  }
  DeleteDC(source);
}

// A window whose timer fails at every tick, and ends the program at the fifth.
class FailingForm final : public TForm {
 public:
  static constexpr int kTicks = 5;
  explicit FailingForm(TApplication& application) : TForm(application) {
    setFrame({"failing", {100, 100, 200, 150}});
    TTimer& timer = Add<TTimer>("Timer1", application.scheduler(), Millis{100});
    timer.OnTimer = [this, &application, &timer](TObject*) {
      if (++ticks == kTicks) {
        timer.stop();
        application.Terminate();
      }
      throw EConvertError("'x&y' は整数ではありません");
    };
    timer.start();
  }
  int ticks = 0;
};

using testing_support::OpenErrorBoxes;

// MessageBox would run a loop of its own inside the first failing tick: no later tick would
// come until it closed.
TEST(ErrorBox, EveryTimerGoesOnWhileItIsOpen) {
  TApplication application;
  Presenter& presenter = PresentOn(application, std::make_unique<Win32Face>(kProgramName));
  application.Title = "モコポン";
  FailingForm* form = nullptr;
  application.CreateForm(form);
  // Ample time for five ticks of 100 ms on a busy machine; a loop nested in the first tick's
  // box would let no other through, however long it waited.
  RunFor(application, presenter, 20000);
  EXPECT_EQ(form->ticks, FailingForm::kTicks);
  EXPECT_EQ(OpenErrorBoxes(), form->ticks);
}

// Every message handled finds the next one waiting, as when a player's clicks come faster than
// a starved machine handles them: the queue never empties.
struct Flood {
  static constexpr int kMessages = 1000;  // a second and more, a millisecond each
  int handled = 0;
};

LRESULT CALLBACK Flooding(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP) return DefWindowProcW(window, message, w, l);
  auto& flood = *reinterpret_cast<Flood*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  Sleep(1);
  if (++flood.handled < Flood::kMessages) {
    PostMessageW(window, WM_APP, 0, 0);
  } else {
    PostQuitMessage(0);
  }
  return 0;
}

TEST(WakeUp, ComesWhileInputNeverStops) {
  WNDCLASSW type{};
  type.lpfnWndProc = Flooding;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"mokoponFlood";
  RegisterClassW(&type);
  HWND window = CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                type.hInstance, nullptr);
  Flood flood;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&flood));
  Win32Face face(kProgramName);
  int handledAtWake = -1;
  face.Connect([&](const Input& input) {
    if (!std::holds_alternative<input::Wake>(input)) return;
    handledAtWake = flood.handled;
    face.End();
  });
  PostMessageW(window, WM_APP, 0, 0);
  face.ArmWake(Millis{20});
  face.RunLoop();
  DestroyWindow(window);
  EXPECT_GE(handledAtWake, 0) << "a wake-up due in 20 ms had not come after " << flood.handled
                              << " messages of a millisecond each, one always waiting";
}

}  // namespace
