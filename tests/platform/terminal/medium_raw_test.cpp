/*
 * Decodes the byte stream of the Linux keyboard's medium raw mode into key events and looks their
 * codes up in the catalogue. A byte's top bit tells release from press and the low seven bits hold
 * the code; 0 there announces two more bytes for a larger code. The decoder keeps an unfinished
 * code between calls.
 */
#include "core/key_catalogue.h"
#include "platform/terminal/medium_raw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using con::KeyEvent;

struct Key {
    int catalogueKey;
    bool release;
    bool operator==(const Key&) const = default;
};

// Actions other than Release all come out as false, so a repeat would look like a press here.
std::vector<Key> keysOf(const std::vector<KeyEvent>& events)
{
    std::vector<Key> keys;
    for (const KeyEvent& e : events)
        keys.push_back({keyByLinuxCode(e.code), e.action == KeyEvent::Action::Release});
    return keys;
}

}  // namespace

TEST(MediumRaw, KeyCodesBecomeTheCataloguesKeys)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Key> keys;
    };
    // 0x1d is code 29 pressed and 0x9d = 0x80 + 29 the same key released. Strings with a zero byte
    // need their length given, or they would end there.
    const Case cases[] = {
        {"left ctrl pressed and let go", "\x1d\x9d", {{58, false}, {58, true}}},
        {"right ctrl", "\x61\xe1", {{64, false}, {64, true}}},
        {"keypad 1 and 1", "\x4f\x02", {{93, false}, {2, false}}},
        {"esc, enter, f7", "\x01\x1c\x41", {{110, false}, {43, false}, {118, false}}},
        {"menu, the highest code of one byte", "\x7f\xff", {{72, false}, {72, true}}},
        {"a code above 127 (F13: 183), pressed and let go",
         std::string("\x00\x81\xb7\x80\x81\xb7", 6),
         {{0, false}, {0, true}}},
        {"a repeat is the press again", "\x1e\x1e\x9e", {{31, false}, {31, false}, {31, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        term::MediumRawDecoder whole;
        std::vector<KeyEvent> events;
        whole.decode(c.bytes, events);
        EXPECT_EQ(keysOf(events), c.keys);
        EXPECT_FALSE(whole.waiting());
        // One byte at a time: the same.
        term::MediumRawDecoder split;
        std::vector<KeyEvent> bytewise;
        for (char b : c.bytes) split.decode(std::string_view(&b, 1), bytewise);
        EXPECT_EQ(bytewise, events);
    }
}

TEST(MediumRaw, CodesAboveOneHundredAndTwentySevenKeepTheirNumber)
{
    term::MediumRawDecoder d;
    std::vector<KeyEvent> events;
    // The code's high part is 1 and its low part 0x37: 1 * 128 + 55 = 183.
    d.decode(std::string("\x00\x81", 2), events);
    EXPECT_TRUE(d.waiting());
    EXPECT_TRUE(events.empty());
    d.decode("\xb7", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 183);
    EXPECT_EQ(events[0].scheme, KeyEvent::Scheme::Linux);
}
