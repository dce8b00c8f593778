// Games in a row through the real USER and GDI windows (under Wine in ./test), on a clock the
// test moves: the heap, the GDI objects and the USER objects judged by their trend. A font, brush
// or bitmap left behind by a paint is the classic leak of a hand-drawn window.
#include "tests/support/soak.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/start.h"
#include "tests/support/face_numbers.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"
#include "vcl/win32/wide.h"
#include "vcl/win32/win32_face.h"

namespace {

using testing_support::ControlNumber;
using testing_support::Measure;
using testing_support::WindowNumber;
using vcl::win32::Win32Face;

// Bytes the program holds allocated: the C runtime's heap, where every new and malloc of the
// game, the layer and the face goes. The system's own bookkeeping, in the process heap, is the
// system's: what the program leaks of it shows as GDI and USER objects.
double HeapBytes() {
  const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  double bytes = 0;
  if (!HeapLock(heap)) return -1;
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry)) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += entry.cbData;
  }
  HeapUnlock(heap);
  return bytes;
}

// GDI objects the process holds. Wine answers GetGuiResources with 0 always; there, a handle
// with no generation in its high word names whatever object stands at that place in the
// process's table, so asking each place for its object's type counts them.
double GdiObjects() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return counted;
  constexpr UINT_PTR kFirstHandle = 32, kHandles = 16384;
  double objects = 0;
  for (UINT_PTR place = kFirstHandle; place < kFirstHandle + kHandles; ++place) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(place)) != 0) ++objects;
  }
  return objects;
}

// USER objects the process holds; under Wine, which answers 0, its windows: a box or a control
// never destroyed is the USER object a game leaks.
double UserObjects() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return counted;
  double windows = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counted) {
        auto& count = *reinterpret_cast<double*>(counted);
        ++count;
        EnumChildWindows(
            window,
            [](HWND, LPARAM children) {
              ++*reinterpret_cast<double*>(children);
              return TRUE;
            },
            counted);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The player's hands on the system's windows: the messages a mouse and a keyboard would bring.
class Win32Hands final : public testing_support::Hands {
 public:
  explicit Win32Hands(const Win32Face& face) : face_(face) {}

  void Click(const vcl::TImage& picture) override {
    HWND window = face_.window(WindowNumber(picture.owner())).handle();
    const vcl::TBounds& b = picture.bounds();
    const UINT dpi = GetDpiForWindow(window);
    const LPARAM at = MAKELPARAM(MulDiv(b.left + b.width / 2, dpi, USER_DEFAULT_SCREEN_DPI),
                                 MulDiv(b.top + b.height / 2, dpi, USER_DEFAULT_SCREEN_DPI));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
  }
  void Press(const vcl::TButton& button) override { SendMessageW(Child(button), BM_CLICK, 0, 0); }
  void TypeOver(const vcl::TEdit& edit, const std::string& text) override {
    SetWindowTextW(Child(edit), vcl::win32::Wide(text).c_str());
  }
  int CloseErrorBoxes() override {
    int closed = 0;
    while (HWND box = FindWindowW(L"mokoponErrorBox", nullptr)) {
      SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      ++closed;
    }
    return closed;
  }
  // Everything waiting, the paints last, as the system hands them out once the queue is empty.
  // Asking first spares Wine's empty peek, which gives the processor away.
  void Idle() override {
    MSG message;
    while (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0 &&
           PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

 private:
  HWND Child(const vcl::TControl& control) const {
    return face_.window(WindowNumber(control.owner())).ChildOf(ControlNumber(control));
  }
  const Win32Face& face_;
};

TEST(Soak, HeapAndGuiObjectsStayFlatOverHundredsOfGames) {
  auto win32 = std::make_unique<Win32Face>(kProgramName);
  Win32Hands hands(*win32);
  std::vector<testing_support::SoakReading> readings = {
      {"heap bytes", Measure::Bytes, HeapBytes},
      {"GDI objects", Measure::Objects, GdiObjects},
      {"USER objects", Measure::Objects, UserObjects},
  };
  // Under Wine every message costs a round trip to its server: the windows paint after every
  // 25th wake-up, which still paints each game's windows about ten times (a brush left behind by
  // each paint grows the GDI objects by nine or ten a game).
  testing_support::Soak(std::move(win32), hands, readings, 25);
}

}  // namespace
