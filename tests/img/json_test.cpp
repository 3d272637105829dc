#include "core/config_state.h"
#include "img/json_export.h"
#include "img/json_import.h"
#include "img_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Exports the image as loaded and imports the text again.
Image roundTrip(const Image& img, std::string* text = nullptr, std::vector<std::string>* warnings = nullptr)
{
    loadImage(img);
    const std::string json = exportJson(fixture().config, fixture().image.data());
    if (text) *text = json;
    Image back;
    back.fill(0xAA);
    const std::vector<std::string> errors = importJson(json, back.data(), warnings);
    EXPECT_TRUE(errors.empty()) << json << (errors.empty() ? "" : errors[0]);
    return back;
}

// The small fixture's export with one piece of text replaced.
std::string editedExport(const std::string& from, const std::string& to)
{
    loadImage(smallFixture());
    std::string text = exportJson(fixture().config, fixture().image.data());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(Json, SmallFixtureExport)
{
    Image img = smallFixture();
    img[kMarkerAt] = 'O';
    img[kMarkerAt + 1] = 'K';
    loadImage(img);
    EXPECT_EQ(exportJson(fixture().config, fixture().image.data()),
              "{\n"
              "  \"format\": \"vex8cfg\",\n"
              "  \"version\": 1,\n"
              "  \"rows\": 3,\n"
              "  \"columns\": 4,\n"
              "  \"typematic\": false,\n"
              "  \"column_pins\": [\"A\",\"B\",\"C\",\"D\"],\n"
              "  \"row_pins\": [\"M\",\"N\",\"O\"],\n"
              "  \"cells\": [\n"
              "    {\"column\":1,\"row\":1,\"key\":\"F1\",\"modifiers\":[\"Ctrl\",\"Alt\"]},\n"
              "    {\"column\":2,\"row\":2,\"key\":\"Left Shift\",\"modifiers\":[]},\n"
              "    {\"column\":3,\"row\":2,\"key\":\"A\",\"modifiers\":[\"Shift\"]},\n"
              "    {\"column\":4,\"row\":3,\"key\":\"Keypad Enter\",\"modifiers\":[\"Ctrl\"]}\n"
              "  ],\n"
              "  \"other_bytes\": {\n"
              "    \"510\": 79,\n"
              "    \"511\": 75\n"
              "  }\n"
              "}\n");
}

TEST(Json, DefaultImageRoundTrips)
{
    const Image img = setUp("ABCDEFGHIJKL", "MNOPQRSTUVWX", {});
    std::string text;
    EXPECT_EQ(roundTrip(img, &text), img);
    EXPECT_NE(text.find("\"other_bytes\": {}"), std::string::npos) << "nothing beyond what the editor writes";
}

// Every byte outside the configuration non-zero: the unused data area and the
// slots beyond the matrix, the tail of the pin list, a constant that is not 76,
// bytes 505 and 506, the option byte's other bits, the markers.
TEST(Json, UnusedBytesRoundTrip)
{
    for (bool typematic : {false, true}) {
        SCOPED_TRACE(typematic);
        Image img = smallFixture();
        for (int i = 2 * 12; i < kPinListAt; ++i) img[size_t(i)] = uint8_t(i * 7 + 1);
        for (int i = kPinListAt + 7; i < kOptionAt; ++i) img[size_t(i)] = uint8_t(200 + i - kPinListAt);
        img[kOptionAt] = uint8_t(0x81 | (typematic ? kTypematicBit : 0));
        img[kMarkerAt] = 'O';
        img[kMarkerAt + 1] = 'K';
        EXPECT_EQ(roundTrip(img), img);
    }
}

// Images the editor loads though it would not save them: pins taken twice
// (two columns, two rows, a row and a column, three on one pin), with every
// byte the loaded configuration does not read set, and cells with all three
// modifiers, other flag bits, key bytes that name no key, flags without a key.
// Each comes back byte for byte, with one warning per pin taken again.
TEST(Json, EveryLoadableImageRoundTrips)
{
    struct Case {
        const char *name, *cols, *rows;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"two columns", "ABCB", "MNO", {"column_pins[3]: pin B is already taken by column 2"}},
        {"two rows", "ABCD", "MNM", {"row_pins[2]: pin M is already taken by row 1"}},
        {"a row and a column", "ABCD", "MDO", {"row_pins[1]: pin D is already taken by column 4"}},
        {"three on one pin",
         "AEE",
         "E",
         {"column_pins[2]: pin E is already taken by column 2",
          "row_pins[0]: pin E is already taken by column 2"}},
        {"23 columns, two pairs",
         "ABCDEFGHIJKLMNOPQRSTUAV",
         "B",
         {"column_pins[21]: pin A is already taken by column 1",
          "row_pins[0]: pin B is already taken by column 2"}},
        {"pins all different", "ABCD", "MNO", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        for (size_t i = 0; i < img.size(); ++i) img[i] = uint8_t(i * 37 + 11);
        const int cols = int(std::strlen(c.cols)), rows = int(std::strlen(c.rows));
        img[kColsAt] = uint8_t(cols);
        img[kRowsAt] = uint8_t(rows);
        for (int i = 0; i < cols; ++i) img[size_t(kPinListAt + i)] = uint8_t(c.cols[i] - 'A' + 1);
        for (int j = 0; j < rows; ++j) img[size_t(kPinListAt + cols + j)] = uint8_t(c.rows[j] - 'A' + 1);
        img[0] = kModCtrl | kModAlt | kModShift | 0x30;
        img[1] = 14;  // no key of that number
        img[2] = kModAlt;
        img[3] = 0;  // a modifier without a key
        ASSERT_TRUE(imageFaults(img.data()).empty());
        std::vector<std::string> warnings;
        EXPECT_EQ(roundTrip(img, nullptr, &warnings), img);
        EXPECT_EQ(warnings, c.warnings);
    }
}

// A key byte that names no key goes by its number alone, every other by its
// name alone, so that changing the name changes the key.
TEST(Json, KeysGoByNameWhereTheyHaveOne)
{
    loadImage(setUp("AB", "C", {{1, 1, kModCtrl, 14}, {2, 1, 0, 112}}));
    const std::string text = exportJson(fixture().config, fixture().image.data());
    EXPECT_NE(text.find("{\"column\":1,\"row\":1,\"key_number\":14,\"modifiers\":[\"Ctrl\"]}"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"column\":2,\"row\":1,\"key\":\"F1\",\"modifiers\":[]}"), std::string::npos)
        << text;
}

// Random images that load (pins pairwise different, or in every other round
// some taken twice; any bytes elsewhere, cells with any flags and key bytes)
// come back byte for byte.
TEST(Json, RandomLoadableImagesRoundTrip)
{
    std::mt19937 rng(4242);
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int rows = 1 + below(23), cols = 1 + below(24 - rows);
        Image img;
        for (auto& b : img) b = below(3) == 0 ? uint8_t(below(256)) : 0;
        img[kRowsAt] = uint8_t(rows);
        img[kColsAt] = uint8_t(cols);
        std::iota(img.begin() + kPinListAt, img.begin() + kPinListAt + 24, uint8_t(1));
        std::shuffle(img.begin() + kPinListAt, img.begin() + kPinListAt + 24, rng);
        for (int n = round % 2 ? 1 + below(4) : 0; n > 0; --n)
            img[size_t(kPinListAt + below(rows + cols))] = uint8_t(1 + below(24));
        Image back = roundTrip(img);
        ASSERT_EQ(back, img);
    }
}

TEST(Json, KeysByNameOrNumber)
{
    Image want = smallFixture();
    for (const char* key : {"\"key\":\"F1\"", "\"key\":112", "\"key\":null,\"key_number\":112",
                            "\"key\":\"f1\"", "\"key\":\"F1\",\"key_number\":112"}) {
        SCOPED_TRACE(key);
        const std::string text = editedExport("\"key\":\"F1\"", key);
        Image got{};
        const std::vector<std::string> errors = importJson(text, got.data());
        ASSERT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(got, want);
    }
    // A key changed by hand, by its name alone, in any case.
    for (const char* key :
         {"\"key\":\"Keypad Enter\"", "\"key\":\"KEYPAD ENTER\"", "\"key\":\"keypad enter\""}) {
        SCOPED_TRACE(key);
        const std::string text = editedExport("\"key\":\"F1\"", key);
        Image got{};
        const std::vector<std::string> errors = importJson(text, got.data());
        ASSERT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(got[1], 108) << "column 1, row 1 is slot 0";
    }
    // Fields left out: no key number, no modifiers, no other bytes.
    const std::string bare = R"({"format":"vex8cfg","version":1,"rows":1,"columns":1,"typematic":false,
        "column_pins":["B"],"row_pins":["A"],"cells":[{"column":1,"row":1,"key":"Keypad +"}]})";
    Image got{};
    const std::vector<std::string> errors = importJson(bare, got.data());
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(got, setUp("B", "A", {{1, 1, 0, 106}}));
}

// Cells given by hand for two columns on one pin: the file can keep one key
// for both, and says which one is lost.
TEST(Json, ImportWarnsOfCellsTheFileCannotKeep)
{
    const std::string text = R"({"format":"vex8cfg","version":1,"rows":2,"columns":3,"typematic":false,
        "column_pins":["A","B","A"],"row_pins":["C","D"],
        "cells":[{"column":1,"row":1,"key":"F1"},{"column":1,"row":2,"key":"F2"},
                 {"column":3,"row":2,"key":"F2"},{"column":3,"row":1,"key":"F3"}]})";
    Image got{};
    std::vector<std::string> warnings;
    ASSERT_EQ(importJson(text, got.data(), &warnings), std::vector<std::string>{});
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "column_pins[2]: pin A is already taken by column 1",
                  "column 1, row 1 (line 3): F1 is lost: it is on the same pins as column 3, row 1, and "
                  "the file keeps one key for both",
              }));
    EXPECT_EQ(got[1], 114) << "F3, the later of the two";
    EXPECT_EQ(got[3], 113);
}

// Each refusal names the field, and leaves the image and the configuration as
// they were.
TEST(Json, ImportRefusals)
{
    struct Case {
        std::string text, error;
    };
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const Case cases[] = {
        {"{\"rows\": 3,",
         "parse error at line 1, column 12: syntax error while parsing object key - unexpected "
         "end of input; expected string literal"},
        {"[1, 2]", "expected an object of fields"},
        {editedExport("\"version\": 1", "\"version\": 2"), "version: 2 is not 1"},
        {editedExport("\"typematic\": false", "\"typematic\": false, \"colour\": 1"),
         "colour: unknown field"},
        {editedExport("\"rows\": 3", "\"rows\": 3, \"rows\": 4"), "rows: given more than once"},
        {editedExport("\"modifiers\":[]", "\"modifiers\":[],\"row\":2"),
         "column 2, row 2 (line 11): row: given more than once"},
        {editedExport("\"rows\": 3", "\"rows\": 24"), "rows: 24 is out of limits (1 to 23)"},
        {editedExport("\"rows\": 3", "\"rows\": 2.5"), "rows: expected a whole number"},
        {editedExport("\"columns\": 4", "\"columns\": 22"),
         "rows: 3 rows and 22 columns are more than the 24 pins of the header"},
        {editedExport("[\"A\",\"B\",\"C\",\"D\"]", "[\"A\",\"B\",\"C\"]"), "column_pins: 3 pins for 4"},
        {editedExport("\"D\"]", "\"Y\"]"), "column_pins[3]: \"Y\" is not a pin of the header (A to X)"},
        {editedExport("\"D\"]", "\"a\"]"), "column_pins[3]: \"a\" is not a pin of the header (A to X)"},
        {editedExport("\"key\":\"F1\"", "\"key\":\"F13\""),
         "column 1, row 1 (line 10): key: unknown key name \"F13\": did you mean F1, F3 or F10?"},
        {editedExport("\"key\":\"F1\"", "\"key\":256"),
         "column 1, row 1 (line 10): key: 256 is out of limits (0 to 255)"},
        {editedExport("\"key\":\"F1\"", "\"key\":\"f1\",\"key_number\":113"),
         "column 1, row 1 (line 10): key_number: 113 is not the key \"f1\" (112)"},
        {editedExport("\"key\":\"F1\"", "\"key\":112,\"key_number\":113"),
         "column 1, row 1 (line 10): key_number: 113 is not the key 112"},
        {editedExport("\"column\":4,\"row\":3", "\"column\":5,\"row\":3"),
         "column 5, row 3 (line 13): outside the matrix of 4 columns and 3 rows"},
        {editedExport("\"column\":4,\"row\":3", "\"column\":1,\"row\":1"),
         "column 1, row 1 (line 13): given more than once, first on line 10"},
        {editedExport("[\"Shift\"]", "[\"Shift\",\"Win\"]"),
         "column 3, row 2 (line 12): modifiers[1]: \"Win\" is not Ctrl, Alt or Shift"},
        {editedExport("[\"Shift\"]", "[\"Shift\",\"Shift\"]"),
         "column 3, row 2 (line 12): modifiers[1]: Shift is given more than once"},
        {editedExport("\"modifiers\":[]", "\"modifiers\":[],\"colour\":2"),
         "column 2, row 2 (line 11): colour: unknown field"},
        {editedExport("\"other_bytes\": {}", "\"other_bytes\": {\"512\": 1}"),
         "other_bytes.512: not an offset of the image (0 to 511)"},
        {editedExport("\"other_bytes\": {}", "\"other_bytes\": {\"300\": 256}"),
         "other_bytes.300: 256 is out of limits (0 to 255)"},
        {editedExport("\"other_bytes\": {}", "\"other_bytes\": {\"20\": 1}"),
         "other_bytes.20: byte 20 holds the configuration in use"},
        {editedExport("\"other_bytes\": {}", "\"other_bytes\": {\"507\": 65}"),
         "other_bytes.507: bits 64 of byte 507 hold the configuration in use"},
        // Hostile text: a number beyond any double, nesting deeper than any
        // recursion can follow, a field name that would be a terminal command.
        {editedExport("\"rows\": 3", "\"rows\": 1e400"), "number overflow parsing '1e400'"},
        {editedExport("\"version\": 1", "\"version\": " + deep), "version: a list is not 1"},
        {editedExport("\"D\"]", deep + "]"), "column_pins[3]: a list is not a pin of the header (A to X)"},
        {editedExport("[\"Shift\"]", "[" + deep + "]"),
         "column 3, row 2 (line 12): modifiers[0]: a list is not Ctrl, Alt or Shift"},
        {editedExport("\"typematic\": false", "\"typematic\": false, \"\\u001b[2J\": 1"),
         "\"\\u001b[2J\": unknown field"},
        {editedExport("\"modifiers\":[]", "\"modifiers\":[],\"\\n\":2"),
         "column 2, row 2 (line 11): \"\\n\": unknown field"},
        // DEL and the C1 controls (CSI is U+009B) as escaped as those below 32,
        // whether given raw or escaped in the text.
        {editedExport("\"typematic\": false",
                      "\"typematic\": false, \"\xC2\x9B"
                      "2J\": 1"),
         "\"\\u009b2J\": unknown field"},
        {editedExport("\"typematic\": false", "\"typematic\": false, \"a\\u007f\\u0080\": 1"),
         "\"a\\u007f\\u0080\": unknown field"},
        {editedExport("\"key\":\"F1\"", "\"key\":\"F\\u009f1\""),
         "column 1, row 1 (line 10): key: unknown key name \"F\\u009f1\": did you mean F1 or F11?"},
        // A top field named as a cell's path is no cell.
        {editedExport("\"typematic\": false", "\"typematic\": false, \"cells[x].y\": 1, \"cells[x].y\": 2"),
         "cells[x].y: given more than once"},
        {editedExport("\"D\"]", "\"\x7F\"]"),
         "column_pins[3]: \"\\u007f\" is not a pin of the header (A to X)"},
        {editedExport("\"rows\": 3", "\"rows\": \"\xC2\x9B\n\""),
         "parse error at line 5, column 0: syntax error while parsing value - invalid string: control "
         "character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"\\u009b<U+000A>'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        loadIntoMemory(smallFixture());
        const int rows = grows;
        Image out;
        out.fill(0xAA);
        const std::vector<std::string> errors = importJson(c.text, out.data());
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], c.error);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xAA; }));
        EXPECT_EQ(grows, rows);
        EXPECT_EQ(chMatrix[1], 112) << "the configuration in memory is kept";
    }
}

// A refusal found only once the new counts are in place (other bytes on bits
// the configuration uses) still leaves a configuration of other counts, pins
// and cells as it was.
TEST(Json, LateRefusalKeepsTheConfiguration)
{
    const std::string text = editedExport("\"other_bytes\": {}", "\"other_bytes\": {\"20\": 1}");
    const Image img = setUp("ABCDEFGHIJKL", "MNOPQRSTUVWX", {{2, 5, kModAlt, 112}}, true);
    loadIntoMemory(img);
    const ConfigState before = captureConfig();
    Image out{};
    EXPECT_FALSE(importJson(text, out.data()).empty());
    EXPECT_TRUE(captureConfig() == before);
    EXPECT_EQ(0, std::memcmp(gEEPROM, img.data(), kImageSize));
}
