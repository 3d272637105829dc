#include "editor/keys_page.h"

#include "core/config_model.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>

// `?` from anywhere on the main screen: the page in a help box over the
// screen, and the key that closes it puts the screen back and does nothing
// else.
TEST(KeysPage, QuestionMarkOpensThePageAndAnyKeyClosesItWithTheScreenBack)
{
    Editor ed;
    ed.keys.key('?');
    ed.keys.key('+');  // closes the page; on the rows field it would add a row
    ed.keys.recording = true;
    ASSERT_FALSE(ed.run().has_value());
    ASSERT_EQ(ed.keys.waits.size(), 3u);
    const Screen& before = ed.keys.waits[0];
    const Screen& page = ed.keys.waits[1];

    EXPECT_EQ(cellIn(page, 10, 1).ch, 201) << "the help boxes' frame";
    EXPECT_NE(textIn(page, 11, 1, 59).find("< KEYS >"), std::string::npos);
    for (int i = 0; i < kKeysPageLines; ++i) {
        const std::string line = kKeysPage[i];
        EXPECT_EQ(textIn(page, 11, 2 + i, int(line.size())), line) << i;
    }
    EXPECT_TRUE(coloursIn(page, 11, 2, 57, 0, 7)) << "black on light grey, blank to the frame";
    EXPECT_EQ(cellIn(page, 10, 25).ch, 200) << "the bottom frame on the last row";

    EXPECT_TRUE(ed.keys.waits[2] == before) << "the screen as it was";
    EXPECT_EQ(grows, 12) << "the closing key did nothing else";
}
