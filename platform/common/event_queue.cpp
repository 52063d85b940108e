// The window back ends' queue of the game's events.
#include "platform/common/event_queue.h"

namespace platform::backend {

// Events wait in a deque in arrival order. take hands out the oldest and records its key as
// lastKey, nextPress only peeks at the front, and clear empties the queue and resets lastKey to 0.
bool EventQueue::take(Event& event) {
  if (waiting_.empty()) return false;
  event = waiting_.front().event;
  waiting_.pop_front();
  lastKey_ = event.key;
  return true;
}

std::optional<ClientPoint> EventQueue::nextPress() const {
  if (waiting_.empty()) return std::nullopt;
  const Waiting& next = waiting_.front();
  if (next.event.kind != EventKind::leftPressed && next.event.kind != EventKind::rightPressed) {
    return std::nullopt;
  }
  return next.at;
}

void EventQueue::clear() {
  waiting_.clear();
  lastKey_ = 0;
}

}  // namespace platform::backend
