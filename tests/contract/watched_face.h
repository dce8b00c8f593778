#pragma once

#include <variant>
#include <vector>

#include "tests/support/forwarding_face.h"
#include "vcl/face.h"

namespace testing_support {

// Passes everything between a face and the presenter, and keeps what the face reported and
// when, and when each wake-up was due: what the contract holds a face to beyond what it shows.
class WatchedFace final : public ForwardingFace {
 public:
  struct Reported {
    vcl::Input input;
    vcl::Millis at;
    vcl::Millis due;  // of the wake-up armed last
  };

  using ForwardingFace::ForwardingFace;

  const std::vector<Reported>& reported() const { return reported_; }
  // The player's clicks and keys reported from the `from`th report on.
  int ClicksAndKeysFrom(std::size_t from) const {
    int count = 0;
    for (std::size_t i = from; i < reported_.size(); ++i) {
      const vcl::Input& input = reported_[i].input;
      count += !std::holds_alternative<vcl::input::Wake>(input) &&
               !std::holds_alternative<vcl::input::Focused>(input) &&
               !std::holds_alternative<vcl::input::ErrorBoxClosed>(input);
    }
    return count;
  }

  void ArmWake(vcl::Millis delay) override {
    due_ = clock().now() + delay;
    ForwardingFace::ArmWake(delay);
  }

 protected:
  void Relay(const vcl::Input& input) override {
    reported_.push_back({input, clock().now(), due_});
    Report(input);
  }

 private:
  std::vector<Reported> reported_;
  vcl::Millis due_{0};
};

}  // namespace testing_support
