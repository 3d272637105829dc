/*
 * Checks that changing the row and column counts keeps each key at its own column and row, and
 * that keys in hidden rows or columns return with them. The tests fill chMatrix through start(),
 * which also records the keys in model, then apply the raise and lower rules and compare the
 * global state with model. The last two tests also take the matrix through gEEPROM, one in each
 * direction.
 */
#include "core/config_model.h"
#include "core/device_image.h"
#include "core/editing_state.h"
#include "core/matrix_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

namespace {

using Place = std::pair<int, int>;  // column, row from 1
struct Keyed {
    int flags, key;
};

class MatrixLayout : public ::testing::Test {
protected:
    // start() writes only the keyed cells, so the others must already be empty when it runs.
    void SetUp() override { resetCoreState(); }

    // Starts from rows x cols with the given cells keyed, remembering them.
    void start(int rows, int cols, std::map<Place, Keyed> keys)
    {
        grows = int16_t(rows);
        gcols = int16_t(cols);
        model = std::move(keys);
        for (const auto& [at, k] : model) {
            const int cell = cellIndex(at.first, at.second);
            chMatrix[2 * cell] = int8_t(k.flags);
            chMatrix[2 * cell + 1] = int8_t(k.key);
        }
    }

    // Every cell in use shows what the model puts at its column and row.
    void expectShownAsModel()
    {
        // The bounds are the current counts, so model entries in hidden rows or columns are passed
        // over and one model can serve a whole run of hiding and returning.
        for (int c = 1; c <= gcols; ++c)
            for (int r = 1; r <= grows; ++r) {
                const auto it = model.find({c, r});
                const Keyed want = it == model.end() ? Keyed{0, 0} : it->second;
                const int cell = cellIndex(c, r);
                EXPECT_EQ(chMatrix[2 * cell], want.flags) << "column " << c << ", row " << r;
                EXPECT_EQ(chMatrix[2 * cell + 1], want.key) << "column " << c << ", row " << r;
            }
    }

    std::map<Place, Keyed> model;
};

const std::map<Place, Keyed> kCorners3x4 = {
    {{1, 1}, {kModCtrl, 30}}, {{4, 1}, {0, 31}}, {{1, 3}, {kModAlt, 32}}, {{4, 3}, {kModShift, 33}}};

}  // namespace

TEST_F(MatrixLayout, CornersOfA3x4MatrixStayPutThroughEveryCountChange)
{
    start(3, 4, kCorners3x4);
    struct Step {
        const char* name;
        bool (*rule)();
        int rows, cols;
    };
    const Step steps[] = {
        {"+ rows", raiseRows, 4, 4},
        {"+ columns", raiseCols, 4, 5},
        {"- rows", lowerRows, 3, 5},
        {"- rows hides row 3", lowerRows, 2, 5},
        {"- columns", lowerCols, 2, 4},
        {"- columns hides column 4", lowerCols, 2, 3},
        {"+ rows brings row 3 back", raiseRows, 3, 3},
        {"+ columns brings column 4 back", raiseCols, 3, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.rule());
        ASSERT_EQ(grows, s.rows);
        ASSERT_EQ(gcols, s.cols);
        expectShownAsModel();
    }
}

TEST_F(MatrixLayout, ColumnTakenByRaisingRowsComesBackWithItsKeys)
{
    start(12, 12, {{{2, 1}, {0, 40}}, {{12, 5}, {kModCtrl | kModAlt, 41}}, {{12, 12}, {0, 42}}});
    ASSERT_TRUE(raiseRows());  // 13 rows, 11 columns: column 12 goes
    // Packed by row count, column 2, row 1 would be the 13th cell of a 12-row matrix, and with 13
    // rows that same cell would read as column 1, row 13.
    EXPECT_EQ(chMatrix[2 * cellIndex(2, 1) + 1], 40) << "not at column 1, row 13";
    EXPECT_EQ(chMatrix[2 * cellIndex(1, 13) + 1], 0);
    model.erase({12, 5});
    model.erase({12, 12});
    expectShownAsModel();
    ASSERT_TRUE(lowerRows());
    ASSERT_TRUE(raiseCols());
    ASSERT_EQ(gcols, 12);
    model = {{{2, 1}, {0, 40}}, {{12, 5}, {kModCtrl | kModAlt, 41}}, {{12, 12}, {0, 42}}};
    expectShownAsModel();
}

TEST_F(MatrixLayout, ALoadForgetsTheHiddenCells)
{
    start(3, 4, kCorners3x4);
    ASSERT_TRUE(lowerRows());  // row 3 hidden
    std::memset(gEEPROM, 0, kImageSize);
    gEEPROM[kRowsAt] = 2;
    gEEPROM[kColsAt] = 4;
    // Two rows and four columns need six pins, here 1 to 6.
    for (int i = 0; i < 6; ++i) gEEPROM[kPinListAt + i] = uint8_t(i + 1);
    readEEPROMarray();
    ASSERT_TRUE(raiseRows());
    // The loaded image has no keys, so row 3 must come back empty, without the 32 and 33 it held
    // when hidden.
    model.clear();
    expectShownAsModel();
}

TEST_F(MatrixLayout, SaveAfterCountChangesStoresTheShownMatrix)
{
    start(3, 4, kCorners3x4);
    ASSERT_TRUE(raiseRows());
    ASSERT_TRUE(raiseCols());  // 4 rows, 5 columns, the default pins in ascending order
    loadEEPROMarray();
    for (int slot = 0; slot < kCells; ++slot) {
        // The image holds four rows to a column: slot 14 is column 4, row 3 (14 / 4 + 1, 14 % 4 +
        // 1), so key 33. Five columns fill slots 0 to 19, and the rest must be zero.
        const int c = slot / 4 + 1, r = slot % 4 + 1;
        const auto it = slot < 20 ? model.find({c, r}) : model.end();
        const Keyed want = it == model.end() ? Keyed{0, 0} : it->second;
        EXPECT_EQ(gEEPROM[2 * slot], want.flags) << "slot " << slot;
        EXPECT_EQ(gEEPROM[2 * slot + 1], want.key) << "slot " << slot;
    }
}
