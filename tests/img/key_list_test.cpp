#include "core/key_catalogue.h"
#include "img/key_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

// Every key once, by number, with the name import takes back and the label of
// its cell; the arrows as the glyphs the editor shows, never as control codes.
TEST(KeyList, EveryKeyWithItsNameAndLabel)
{
    const std::vector<std::string> lines = keyList();
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines.front(), "  1  `             ~ `");
    EXPECT_EQ(lines[13], " 15  Backspace     BACK SPACE");
    EXPECT_EQ(lines.back(), "126  Pause         PAUSE");
    int previous = 0;
    for (const std::string& line : lines) {
        int number = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d", &number), 1) << line;
        EXPECT_GT(number, previous) << line;
        previous = number;
        const std::string name = line.substr(5, line.find("  ", 5) - 5);
        EXPECT_EQ(keyByName(name), number) << line;
        for (const char ch : line) EXPECT_GE(uint8_t(ch), 0x20) << line;
    }
    const auto has = [&](const char* text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has(" 79  Left          \xE2\x86\x90")) << "the left arrow, U+2190";
    EXPECT_TRUE(has(" 91  Keypad 7      (NUM) 7"));
    EXPECT_TRUE(has("108  Keypad Enter  (NUM) ENTER"));
}
