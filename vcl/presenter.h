#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/face.h"
#include "vcl/platform.h"

namespace vcl {

class TApplication;

// Puts the layer on a face. It owns what is drawn and when to wake: it builds every window
// through the face once, remembers what it last told it, and after every event tells it only
// what changed, then arms the one wake-up for the next due tick. Input comes back through
// Deliver. It alone decides the rules a player meets on every face: where the focus goes (on
// show, along the tab chain, back to a window that comes to the front again, off a control
// disabled or hidden), what Enter presses, which mouse button clicks, and that an error box keeps
// the player out of every window until the last one is closed.
class Presenter final : public Platform {
 public:
  explicit Presenter(std::unique_ptr<Face> face);

  const Clock& clock() const override { return face_->clock(); }
  void Run(TApplication& application) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;

  // Builds every window and shows what the layer holds, without entering the face's loop.
  void Attach(TApplication& application);
  // Runs one input as an event of the application, then brings the face up to date. Nothing
  // runs once the program has ended.
  void Deliver(const Input& input);
  // Tells the face what changed since it was last told, and arms or cancels the wake-up.
  void Update();

  Face& face() const { return *face_; }

 private:
  struct Drawn {
    TControl* control;
    int index;  // among the form's components
    ControlKind kind;
    bool visible;
    bool enabled;
    std::string text;
  };
  struct Window {
    TForm* form;
    bool shown = false;
    std::vector<Drawn> controls;
    std::vector<int> tabChain;  // control numbers in tab order
    int focused = -1;           // the control it gave the keys to last, -1 for none
  };
  void Open(int index, TForm& form);
  void Take(const Input& input);
  Drawn* DrawnAt(int window, int control);
  template <class C>
  C* ControlAt(int window, int control);
  TForm* FormAt(int window) const;
  // The control that can take the focus `step` places along the window's tab chain from
  // `control` (from either end for none), coming round at the end; -1 if none can.
  int AlongTabChain(int window, int control, int step);
  bool CanFocus(int window, int control);
  // Whether the focus a face reports can be where it says: on a control that can take it, or on
  // a shown window itself (-1).
  bool CanReport(int window, int control);
  // Makes the window the active one, in front of the other shown windows.
  void Activate(int window);
  // Moves the focus to a control of the window, -1 for none, or only remembers it while an error
  // box holds it.
  void FocusOn(int window, int control);
  // The active window's focus back where it was, if that control can still take it.
  void GiveFocusBack();
  void TabTo(int window, int control);

  std::unique_ptr<Face> face_;
  TApplication* application_ = nullptr;
  std::vector<Window> windows_;
  // The window the player works in, as far as the face told, and the shown windows from the
  // back to the front: when the front one hides, the one behind it comes to the front.
  int active_ = -1;
  std::vector<int> front_;
  int openErrorBoxes_ = 0;
  bool armed_ = false;
  bool ended_ = false;
};

// Puts the application on the face, through a presenter that the application owns; it is
// returned for whoever drives the face from outside the loop.
Presenter& PresentOn(TApplication& application, std::unique_ptr<Face> face);

}  // namespace vcl
