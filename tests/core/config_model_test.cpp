/*
 * Tests the rules that edit the configuration kept in globals: the row and column counts, the pin
 * lists, the cells and the typematic switch. The fixture resets the globals before each test; a
 * test then writes them directly, calls a rule and reads them back. Cases in one table run in turn
 * on the same globals, so each has to set whatever it depends on.
 */
#include "core/config_model.h"
#include "core/editing_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Counts {
    int rows, cols;
};

class ConfigModel : public ::testing::Test {
protected:
    void SetUp() override { resetCoreState(); }
    // Writes the counts past the raise and lower rules, so a case can start from any pair; the pin
    // lists stay as they are.
    static void setCounts(int rows, int cols)
    {
        grows = int16_t(rows);
        gcols = int16_t(cols);
    }
};

struct CountCase {
    const char* name;
    Counts before;
    // The rules take no arguments: they work on the global counts and return whether they changed
    // anything.
    bool (*rule)();
    Counts after;
    bool changed;
};

// Each count stays within 1 to 23 and their sum within 24. At 12 + 12 a raised row costs a column,
// giving 13 + 11; at 5 + 3 there is room, so the columns stay at 3.
const CountCase kCountCases[] = {
    {"raise rows from defaults takes a column", {12, 12}, raiseRows, {13, 11}, true},
    {"raise rows below the pin total", {5, 3}, raiseRows, {6, 3}, true},
    {"raise rows at 23 does nothing", {23, 1}, raiseRows, {23, 1}, false},
    {"raise columns at 23 rows takes a row", {23, 1}, raiseCols, {22, 2}, true},
    {"raise columns at 23 does nothing", {1, 23}, raiseCols, {1, 23}, false},
    {"raise columns takes a row at the total", {12, 12}, raiseCols, {11, 13}, true},
    {"lower rows", {12, 12}, lowerRows, {11, 12}, true},
    {"lower rows at 1 does nothing", {1, 5}, lowerRows, {1, 5}, false},
    {"lower rows never raises columns", {2, 22}, lowerRows, {1, 22}, true},
    {"lower columns", {3, 4}, lowerCols, {3, 3}, true},
    {"lower columns at 1 does nothing", {5, 1}, lowerCols, {5, 1}, false},
};

}  // namespace

TEST_F(ConfigModel, CountRules)
{
    for (const auto& c : kCountCases) {
        SCOPED_TRACE(c.name);
        setCounts(c.before.rows, c.before.cols);
        // A change of counts alters only how many pins are in use, not the lists; one entry is
        // sampled to show it.
        const int8_t pinsBefore = ColDefines[5];
        EXPECT_EQ(c.rule(), c.changed);
        EXPECT_EQ(grows, c.after.rows);
        EXPECT_EQ(gcols, c.after.cols);
        EXPECT_EQ(ColDefines[5], pinsBefore);
    }
}

TEST_F(ConfigModel, RaisingRowsFromDefaultsUsesAFreedColumnPinAndValidates)
{
    ASSERT_TRUE(raiseRows());
    EXPECT_EQ(RowDefines[12], 'L' - 64);  // row 13 takes column 12's pin
    EXPECT_EQ(verifyCFG(), 1);
}

TEST_F(ConfigModel, DefaultPinsValidateForEveryPairOfCounts)
{
    // The default lists are each other's reverse, so the first `cols` of one and the first `rows`
    // of the other cannot share a pin while the sum is at most 24.
    for (int rows = 1; rows <= 23; ++rows)
        for (int cols = 1; cols <= 23 && rows + cols <= 24; ++cols) {
            setCounts(rows, cols);
            EXPECT_EQ(verifyCFG(), 1) << rows << " x " << cols;
        }
}

TEST_F(ConfigModel, DefaultsAreThePublishedTables)
{
    // Moves the counts off 12 first, so the checks below show that DataDefault writes them.
    setCounts(3, 4);
    DataDefault();
    EXPECT_EQ(grows, 12);
    EXPECT_EQ(gcols, 12);
    EXPECT_EQ(gtypematic, 0);
    const char cols[] = "ABCDEFGHIJKLXWVUTSRQPONM";
    const char rows[] = "MNOPQRSTUVWXLKJIHGFEDCBA";
    // Pins are numbers from 1 for 'A', so adding 64 gives the letter.
    for (int i = 0; i < kPins; ++i) {
        EXPECT_EQ(ColDefines[i] + 64, cols[i]) << i;
        EXPECT_EQ(RowDefines[i] + 64, rows[i]) << i;
    }
    for (int8_t b : chMatrix) ASSERT_EQ(b, 0);
}

TEST_F(ConfigModel, CellNumberUsesTheRowCountAsStride)
{
    // The number is (column - 1) * rows + row - 1. With 12 rows, column 2 row 1 is cell 12; with
    // 13 rows that number belongs to column 1 row 13. A cell number is therefore good only for the
    // row count it was made with.
    EXPECT_EQ(cellIndex(2, 1), 12);
    raiseRows();
    EXPECT_EQ(cellIndex(1, 13), 12);
}

TEST_F(ConfigModel, Validation)
{
    struct Case {
        const char* name;
        void (*setup)();
        // 1 means valid; -3, -4 and -5 are tested in that order, so a configuration with several
        // clashes reports the first.
        int result;
    };
    const Case cases[] = {
        {"two columns share a pin", [] { ColDefines[1] = ColDefines[0]; }, -3},
        {"two rows share a pin", [] { RowDefines[11] = RowDefines[3]; }, -4},
        {"column 1 on pin M meets row 1", [] { ColDefines[0] = 'M' - 64; }, -5},
        {"columns beat the row-column check", [] { ColDefines[0] = ColDefines[1] = RowDefines[0]; }, -3},
        {"rows beat the row-column check", [] { RowDefines[0] = RowDefines[1] = ColDefines[0]; }, -4},
        {"equal pins beyond the counts are ignored",
         [] {
             gcols = 3;
             ColDefines[5] = ColDefines[6] = 1;
         },
         1},
        {"the last row in use is checked",
         [] {
             grows = 2;
             RowDefines[1] = ColDefines[11];
         },
         -5},
        {"pin numbers are not range-checked", [] { ColDefines[0] = 99; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setups damage pins and counts, so each case starts again from the defaults.
        DataDefault();
        c.setup();
        EXPECT_EQ(verifyCFG(), c.result);
    }
}

TEST_F(ConfigModel, ModifierRule)
{
    struct Case {
        int key, flagsBefore, flag, flagsAfter;
        bool changed;
    };
    // A set flag is cleared and a clear one is set, but never as a third modifier. Flags 7 stay 7
    // even for a flag asked off, and a cell with key 0 is left alone.
    const Case cases[] = {
        {17, 0, kModCtrl, kModCtrl, true},
        {17, kModCtrl, kModCtrl, 0, true},
        {17, kModAlt | kModShift, kModCtrl, kModAlt | kModShift, false},
        {17, kModCtrl | kModShift, kModShift, kModCtrl, true},
        {17, kModCtrl | kModShift, kModAlt, kModCtrl | kModShift, false},
        {17, kModAlt, kModShift, kModAlt | kModShift, true},
        {17, 7, kModAlt, 7, false},
        {0, 0, kModShift, 0, false},
        {0, kModCtrl, kModCtrl, kModCtrl, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "key " << c.key << " flags " << c.flagsBefore << " flag " << c.flag);
        // Cell n keeps its flags in byte 2n and its key in byte 2n + 1, so cell 7 is bytes 14 and
        // 15.
        chMatrix[2 * 7] = int8_t(c.flagsBefore);
        chMatrix[2 * 7 + 1] = int8_t(c.key);
        EXPECT_EQ(switchModifier(7, c.flag), c.changed);
        EXPECT_EQ(chMatrix[2 * 7], c.flagsAfter);
        EXPECT_EQ(chMatrix[2 * 7 + 1], c.key);
    }
}

TEST_F(ConfigModel, TypematicSwitchTreatsAnyNonzeroAsEnabled)
{
    switchTypematic();
    EXPECT_EQ(gtypematic, 1);
    // 64 is the value a decoded device image leaves here, so one switch must bring it to 0 just as
    // it would a 1.
    gtypematic = 64;
    switchTypematic();
    EXPECT_EQ(gtypematic, 0);
}

TEST_F(ConfigModel, CellAccessorsUseTheCellsTwoBytesAndIgnoreCellsOutsideTheMatrix)
{
    setCellKey(143, 200);  // a key byte above 127 reads back signed, as stored
    setCellFlags(143, kModAlt | kModShift);
    EXPECT_EQ(chMatrix[286], kModAlt | kModShift);
    EXPECT_EQ(chMatrix[287], int8_t(200));
    EXPECT_EQ(cellKey(143), -56);
    EXPECT_EQ(cellFlags(143), kModAlt | kModShift);

    setCellKey(0, 17);
    setCellFlags(0, kModCtrl);
    clearCell(0);
    EXPECT_EQ(chMatrix[0], 0);
    EXPECT_EQ(chMatrix[1], 0);

    int8_t before[2 * kCells];
    std::memcpy(before, chMatrix, sizeof before);
    // -1 and 144 lie just outside the cells 0 to 143; reads there give 0 and writes are dropped.
    for (int cell : {-1, 144, 32767}) {
        SCOPED_TRACE(cell);
        setCellKey(cell, 17);
        setCellFlags(cell, kModCtrl);
        clearCell(cell);
        EXPECT_EQ(cellKey(cell), 0);
        EXPECT_EQ(cellFlags(cell), 0);
    }
    EXPECT_EQ(std::memcmp(before, chMatrix, sizeof before), 0) << "nothing written outside";
}
