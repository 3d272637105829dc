#include "core/key_catalogue.h"
#include "img/key_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

// Every key once, by number, with the name import takes back and the label of
// its cell; the arrows as the glyphs the editor shows, never as control codes.
TEST(KeyList, EveryKeyWithItsNameAndLabel)
{
    const std::vector<std::string> lines = keyList(true);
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

// Where the locale is not UTF-8, every line is plain ASCII, the arrows drawn
// as text; every other line is as in UTF-8.
TEST(KeyList, PlainAsciiArrowsOutsideUtf8)
{
    const std::vector<std::string> utf8 = keyList(true), ascii = keyList(false);
    ASSERT_EQ(ascii.size(), utf8.size());
    const std::string arrows[] = {" 79  Left          <-", " 83  Up            ^", " 84  Down          v",
                                  " 89  Right         ->"};
    for (size_t i = 0; i < ascii.size(); ++i) {
        for (const char ch : ascii[i]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << ascii[i];
        if (std::find(std::begin(arrows), std::end(arrows), ascii[i]) == std::end(arrows)) {
            EXPECT_EQ(ascii[i], utf8[i]);
        }
    }
    for (const std::string& arrow : arrows)
        EXPECT_NE(std::find(ascii.begin(), ascii.end(), arrow), ascii.end()) << arrow;
}
