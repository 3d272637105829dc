/*
 * Checks the queue that holds keys, mouse events and key events in one order of arrival. Keys come
 * in as single codes, where a 0 opens an extended keystroke that the next code completes; events
 * come in whole. Dropping one kind of event must leave the rest in order.
 */
#include "platform/console/input_queue.h"

#include "platform/console/key_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What waits, front to back, as keystrokes.
std::vector<int> keystrokes(con::InputQueue q)
{
    // The queue is passed by value, so emptying it here leaves the caller's as it was.
    std::vector<int> out;
    for (; !q.empty(); q.pop()) out.push_back(q.front().keystroke());
    return out;
}

}  // namespace

TEST(InputQueue, AZeroWaitsForItsSecondCodeAndEventsKeepTheirPlaces)
{
    con::InputQueue q;
    q.pushCode('a');
    q.pushCode(0);
    EXPECT_TRUE(q.frontWhole()) << "the 'a' before the lone 0";
    q.pop();
    EXPECT_FALSE(q.frontWhole()) << "a lone 0 is half a keystroke";
    q.pushCode(key::Up);
    ASSERT_TRUE(q.frontWhole());
    EXPECT_EQ(q.front().keystroke(), key::ext(key::Up));

    q.push(con::MouseEvent{con::MouseKind::Press, 0, 3, 4});
    q.pushCode('b');
    q.push(con::KeyEvent{});
    q.pushCode(0);
    q.push(con::MouseEvent{con::MouseKind::WheelUp});
    q.pushCode('c');
    EXPECT_EQ(keystrokes(q),
              (std::vector<int>{key::ext(key::Up), key::ext(key::Mouse), 'b', key::ext(key::Exact),
                                key::ext(0), key::ext(key::Mouse), 'c'}))
        << "an event ends a lone 0 before it";
    // Six codes and three events came in, counting those already popped.
    EXPECT_EQ(q.arrivals(), 9u) << "a second code counts though it makes no input of its own";

    q.pop();
    q.pop();  // the first mouse event, read
    q.dropMice();
    q.dropKeyEvents();
    EXPECT_EQ(keystrokes(q), (std::vector<int>{'b', key::ext(0), 'c'}));
    // A further event after a drop shows whether the count was left wrong.
    q.push(con::MouseEvent{});
    q.dropMice();
    EXPECT_EQ(keystrokes(q), (std::vector<int>{'b', key::ext(0), 'c'}))
        << "the count of mouse events stays true";
}
