// Tests of the window back ends' queue of the game's events.
#include "platform/common/event_queue.h"

#include <gtest/gtest.h>

namespace {

using platform::Event;
using platform::EventKind;
using platform::backend::EventQueue;

TEST(EventQueueTest, HandsOutOneEventPerTakeInOrderAndKeepsTheLastKey) {
  EventQueue queue;
  queue.hand(EventKind::keyReleased, 65);
  queue.handPress(EventKind::leftPressed, 10, 20);
  queue.hand(EventKind::closeRequested);
  Event event;
  ASSERT_TRUE(queue.take(event));
  EXPECT_EQ(event.kind, EventKind::keyReleased);
  EXPECT_EQ(event.key, 65);
  EXPECT_EQ(queue.lastKey(), 65);
  ASSERT_TRUE(queue.take(event));
  EXPECT_EQ(event.kind, EventKind::leftPressed);
  // A press is no key: the key of the last event taken is 0 from then on.
  EXPECT_EQ(queue.lastKey(), 0);
  ASSERT_TRUE(queue.take(event));
  EXPECT_EQ(event.kind, EventKind::closeRequested);
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.take(event));
  EXPECT_EQ(event.kind, EventKind::closeRequested);  // untouched when none waits
}

TEST(EventQueueTest, OnlyAPressWaitingNextGivesItsPosition) {
  EventQueue queue;
  EXPECT_FALSE(queue.nextPress());
  queue.hand(EventKind::keyReleased, 27);
  queue.handPress(EventKind::rightPressed, 5, 6);
  EXPECT_FALSE(queue.nextPress());  // behind a key, the press is not next
  Event event;
  queue.take(event);
  const auto press = queue.nextPress();
  ASSERT_TRUE(press);
  EXPECT_EQ(press->x, 5);
  EXPECT_EQ(press->y, 6);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.lastKey(), 0);
  EXPECT_FALSE(queue.nextPress());
}

}  // namespace
