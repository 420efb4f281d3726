// An ordered list of steps that several owners join: each step runs in the order it was
// added, and a failure (an exception) ends the list and reaches the caller. Replaces
// single-slot hooks, where a second listener would silently replace the first.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tagloom {

template <class... Args>
class StepList {
 public:
  using Step = std::function<void(Args...)>;

  void add(Step step) { steps_.push_back(std::move(step)); }

  void run(Args... args) const {
    // A copy: a step may add steps while the list runs.
    const std::vector<Step> steps = steps_;
    for (const Step& step : steps) step(args...);
  }

 private:
  std::vector<Step> steps_;
};

}  // namespace tagloom
