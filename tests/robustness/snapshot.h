#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/timer.h"

namespace robustness {

// Everything a player could see or a handler could change, in every window, at one moment.
struct Snapshot {
  struct Component {
    bool visible = false;
    bool enabled = false;
    bool running = false;
    int value = 0;
    std::string text;
  };
  std::vector<bool> forms;
  std::vector<Component> components;  // every form's components, forms in creation order
  bool terminated = false;
  std::size_t errorBoxes = 0;
};

// Takes snapshots of one program, and names what differs between two of them.
class SnapshotTaker {
 public:
  explicit SnapshotTaker(const vcl::TApplication& app);

  // Into `s`, reusing its storage: the referee takes two at every event.
  void Take(Snapshot& s, std::size_t errorBoxes) const;
  // Such as "Form1.Edit1.text", "Form3.visible", "terminated" or "error boxes".
  std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) const;

 private:
  struct Entry {
    std::string name;
    const vcl::TControl* control;
    const vcl::TEdit* edit;
    const vcl::TSpinEdit* counter;
    const vcl::TTimer* timer;
  };
  const vcl::TApplication& app_;
  std::vector<Entry> entries_;
};

// "Form1" to "Form6", from the form's place in creation order.
std::string FormName(const vcl::TApplication& app, const vcl::TForm& form);

}  // namespace robustness
