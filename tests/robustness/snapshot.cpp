/*
 * Records the state of a program's windows and names what changed between two records. The
 * constructor lists every component once, and that list's order ties each slot of a snapshot to
 * its name. Take fills the slots and Differences compares them pairwise, so both snapshots must
 * come from the same taker.
 */
#include "tests/robustness/snapshot.h"

#include <algorithm>

namespace robustness {

// Counts from one: the first form gives "Form1", and with six forms one not in the list would give
// "Form7".
std::string FormName(const vcl::TApplication& app, const vcl::TForm& form) {
  const auto& forms = app.Forms();
  const auto at =
      std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.get() == &form; });
  return "Form" + std::to_string(at - forms.begin() + 1);
}

// Forms and components must exist by now and outlive the taker, which keeps plain pointers to
// them. A cast gives null where a component is not of that kind.
SnapshotTaker::SnapshotTaker(const vcl::TApplication& app) : app_(app) {
  for (const auto& form : app.Forms()) {
    for (const auto& c : form->components()) {
      entries_.push_back(
          {FormName(app, *form) + "." + c->name(), dynamic_cast<const vcl::TControl*>(c.get()),
           dynamic_cast<const vcl::TEdit*>(c.get()), dynamic_cast<const vcl::TSpinEdit*>(c.get()),
           dynamic_cast<const vcl::TTimer*>(c.get())});
    }
  }
}

void SnapshotTaker::Take(Snapshot& s, std::size_t errorBoxes) const {
  s.terminated = app_.Terminated();
  s.errorBoxes = errorBoxes;
  s.forms.clear();
  for (const auto& form : app_.Forms()) s.forms.push_back(form->visible());
  // Slots keep their old contents, but fields a component lacks are never written and so stay at
  // their defaults.
  s.components.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    Snapshot::Component& c = s.components[i];
    if (e.control != nullptr) {
      c.visible = e.control->visible();
      c.enabled = e.control->enabled();
    }
    if (e.edit != nullptr) c.text = e.edit->text();
    if (e.counter != nullptr) c.value = e.counter->value();
    if (e.timer != nullptr) c.running = e.timer->enabled();
  }
}

std::vector<std::string> SnapshotTaker::Differences(const Snapshot& a, const Snapshot& b) const {
  std::vector<std::string> names;
  if (a.terminated != b.terminated) names.push_back("terminated");
  if (a.errorBoxes != b.errorBoxes) names.push_back("error boxes");
  // Indexes `b` by the size of `a`, so both need equally many forms.
  for (std::size_t f = 0; f < a.forms.size(); ++f) {
    if (a.forms[f] != b.forms[f]) names.push_back("Form" + std::to_string(f + 1) + ".visible");
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Snapshot::Component& x = a.components[i];
    const Snapshot::Component& y = b.components[i];
    const std::string& name = entries_[i].name;
    if (x.visible != y.visible) names.push_back(name + ".visible");
    if (x.enabled != y.enabled) names.push_back(name + ".enabled");
    if (x.running != y.running) names.push_back(name + ".running");
    if (x.value != y.value) names.push_back(name + ".value");
    if (x.text != y.text) names.push_back(name + ".text");
  }
  return names;
}

}  // namespace robustness
