// The events a window back end has taken from the window system for the game, in their order.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/platform.h"

namespace platform::backend {

// A position in the client area; -1, -1 where there is none.
struct ClientPoint {
  std::int64_t x = -1, y = -1;
};

// The game takes one event per poll. Events that mean nothing to the game never enter: a pass
// of its loops takes one event, so they would delay an Esc or a click behind a long computer
// turn. A press keeps the client position where it was made.
class EventQueue {
 public:
  void hand(EventKind kind, std::int64_t key = 0) { waiting_.push_back({{kind, key}, {}}); }
  void handPress(EventKind kind, std::int64_t x, std::int64_t y) {
    waiting_.push_back({{kind, 0}, {x, y}});
  }
  bool empty() const { return waiting_.empty(); }

  // The oldest event, taken out; false when none waits. Its key is the last key from then on.
  bool take(Event& event);
  std::int64_t lastKey() const { return lastKey_; }

  // The position of a press that waits next. The game takes a waiting press in a pass that
  // samples the cursor first: the press acts where it was made, however far the cursor has
  // moved since.
  std::optional<ClientPoint> nextPress() const;

  void clear();

 private:
  struct Waiting {
    Event event;
    ClientPoint at;  // where a press was made
  };
  std::deque<Waiting> waiting_;
  std::int64_t lastKey_ = 0;
};

}  // namespace platform::backend
