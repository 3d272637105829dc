/*
 * Runs the save, load and verify dialogs against a simulated encoder, with keys scripted
 * beforehand and a simulated clock. A test sets the shared configuration globals, queues its keys,
 * calls writeCFGtoVEX8 or readCFGfromVEX8, then checks the screen, the encoder's memory and the
 * commands it received. Running out of scripted keys throws ScriptExhausted, which is how a test
 * stops at a screen that waits for input. Hooks on the encoder's commands inspect the screen or
 * inject input in mid-transfer. The image gEEPROM mirrors the encoder: matrix data from address 0,
 * the configuration block from 480 to 511.
 */
#include "core/config_model.h"
#include "core/device_image.h"
#include "core/editing_state.h"
#include "core/kbc_link.h"
#include "core/saved_state.h"
#include "editor/cursor.h"
#include "editor/encoder_dialogs.h"
#include "support/encoder_fixture.h"
#include "support/paste_during_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Options = SimulatedEncoder::Options;

// The leading blanks belong to the texts: they are compared from column 23 on, and their colours
// are checked as well.
const char PROMPT[] = "  Press <Enter> begin, any other key to exit";
const char NOTFOUND[] = " ERROR - VEX8 NOT FOUND ! (press any key)";
const char SAVEERROR[] = "  ERROR - DATA NOT LOADED (press any key)";
const char SAVEDONE[] = "  VEX8 Loaded. Press V to verify, any other key";

// Gives the screen a known state, blank on background 1, which is also what a closed dialog has to
// leave behind.
void paintBlue()
{
    textbackground(1);
    textcolor(7);
    clrscr();
}

// The box, its shadow and the message line; the title on row 17.
void expectDialog(const std::string& title, int titleCol)
{
    for (int row = 17; row <= 19; ++row) {
        EXPECT_EQ(Editor::bg(20, row), 3) << "box left edge, row " << row;
        EXPECT_EQ(Editor::bg(70, row), 3) << "box right edge, row " << row;
    }
    // The shadow is the box moved one column right and one row down. It therefore begins at row 18
    // on the right and at column 21 below, and the two corners next to it keep the blue
    // background.
    EXPECT_EQ(Editor::bg(71, 17), 1) << "no shadow beside the title row";
    EXPECT_EQ(Editor::bg(71, 18), 0);
    EXPECT_EQ(Editor::bg(71, 20), 0);
    EXPECT_EQ(Editor::bg(20, 20), 1) << "no shadow below the box's left end";
    for (int col = 21; col <= 71; ++col) EXPECT_EQ(Editor::bg(col, 20), 0) << "shadow, column " << col;
    // On the message line the box keeps a border two columns wide on the left, 20 and 21; the
    // black strip runs from 22 to 69.
    EXPECT_EQ(Editor::bg(21, 18), 3);
    EXPECT_EQ(Editor::bg(22, 18), 0);
    EXPECT_EQ(Editor::bg(69, 18), 0);
    EXPECT_EQ(Editor::text(titleCol, 17, int(title.size())), title);
    EXPECT_TRUE(Editor::colours(titleCol, 17, int(title.size()), 4, 3));
}

void expectRow18(int col, const std::string& text, int fg)
{
    EXPECT_EQ(Editor::text(col, 18, int(text.size())), text);
    EXPECT_TRUE(Editor::colours(col, 18, int(text.size()), fg, 0));
}

// The dialog's area, (20,17)-(71,20), blank on blue.
void expectDialogGone()
{
    for (int row = 17; row <= 20; ++row) {
        EXPECT_EQ(Editor::text(20, row, 52), std::string(52, ' ')) << "row " << row;
        // The assertion leaves just this helper at the first wrong cell, which avoids a flood of
        // messages; the calling test goes on.
        for (int col = 20; col <= 71; ++col) ASSERT_EQ(Editor::bg(col, row), 1) << col << "," << row;
    }
}

// A configuration unlike the defaults: 3 rows, 4 columns (24 bytes of data),
// pins out of order, keys, marks, typematic.
void smallConfiguration()
{
    grows = 3;
    gcols = 4;
    gtypematic = 1;
    // With pins out of ascending order the image's cell order differs from the matrix's. Column 4
    // on pin 2 ranks second and row 2 on pin 7 ranks first, so that cell, number 10 in the matrix
    // with key 40, lands in image slot 3, at byte 7.
    const int8_t cols[] = {4, 1, 9, 2}, rows[] = {10, 7, 24};
    std::memcpy(ColDefines, cols, sizeof cols);
    std::memcpy(RowDefines, rows, sizeof rows);
    for (int cell = 0; cell < 12; ++cell) {
        chMatrix[2 * cell] = int8_t(cell % 3 == 0 ? kModCtrl | kModAlt : 0);
        chMatrix[2 * cell + 1] = int8_t(30 + cell);
    }
}

struct Snapshot {
    int16_t rows, cols, typematic;
    int8_t colPins[kPins], rowPins[kPins], matrix[2 * kCells];
    bool operator==(const Snapshot& o) const
    {
        // Typematic is compared as on or off, because a load may bring back another nonzero value
        // than the one saved. Pins count only as far as they are in use, and a negative count is
        // taken as 0 so that it cannot turn into a huge size. The matrix is compared whole, unused
        // cells included.
        return rows == o.rows && cols == o.cols && (typematic != 0) == (o.typematic != 0)
            && std::memcmp(colPins, o.colPins, size_t(cols > 0 ? cols : 0)) == 0
            && std::memcmp(rowPins, o.rowPins, size_t(rows > 0 ? rows : 0)) == 0
            && std::memcmp(matrix, o.matrix, sizeof matrix) == 0;
    }
};

Snapshot configuration()
{
    Snapshot s{grows, gcols, gtypematic, {}, {}, {}};
    std::memcpy(s.colPins, ColDefines, sizeof s.colPins);
    std::memcpy(s.rowPins, RowDefines, sizeof s.rowPins);
    std::memcpy(s.matrix, chMatrix, sizeof s.matrix);
    return s;
}

// Puts a configuration into the encoder's memory as a save would.
void storeInEncoder(SimulatedEncoder& sim)
{
    // The program's own image is put back afterwards, so a later load cannot find the expected
    // bytes there already. All kImageSize bytes go to the encoder, including those that
    // loadEEPROMarray does not set, which come from the image as it stood.
    uint8_t saved[kImageSize];
    std::memcpy(saved, gEEPROM, sizeof saved);
    loadEEPROMarray();
    std::memcpy(sim.memory(), gEEPROM, kImageSize);
    std::memcpy(gEEPROM, saved, sizeof saved);
}

}  // namespace

TEST(DeviceTransfers, PromptDialogs)
{
    const struct {
        bool (*run)();
        const char* title;
    } cases[] = {{writeCFGtoVEX8, "<< SAVING TO VEX8 >>"}, {readCFGfromVEX8, "<<  READ  VEX8  >>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Device d;
        paintBlue();
        // No key is scripted, so the call stops at the prompt with the dialog still on the screen.
        // The status count of 0 below shows that the port is left alone until the user agrees.
        EXPECT_THROW(c.run(), ScriptExhausted);
        expectDialog(c.title, 37);
        expectRow18(23, PROMPT, 14);
        EXPECT_EQ(d.sim.statusReads(), 0);
    }
}

TEST(DeviceTransfers, AnyKeyButEnterLeavesWithoutPortAccess)
{
    struct Case {
        const char* name;
        bool save;
        int first, second;  // second < 0: a plain key
    };
    const Case cases[] = {
        {"Esc on F3", true, key::Esc, -1},
        {"a letter on F5", false, 'y', -1},
        {"Up on F5 is read whole", false, 0, key::Up},
        {"Up on F3 is read whole", true, 0, key::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        paintBlue();
        if (c.second >= 0)
            d.ed.keys.ext(c.second);
        else
            d.ed.keys.key(c.first);
        c.save ? writeCFGtoVEX8() : readCFGfromVEX8();
        EXPECT_EQ(d.sim.statusReads(), 0);
        EXPECT_TRUE(d.sim.received().empty());
        expectDialogGone();
        // The second code of an extended key must not stay in the buffer, where the next reader
        // would take it for a key of its own.
        EXPECT_FALSE(kbhit());
    }
}

TEST(DeviceTransfers, AnAltChordAtThePromptDoesNothingElse)
{
    // F5, then an Alt chord to leave: its second code must not reach the main
    // screen, where those codes are Esc, '-', '+' and Ctrl-Z.
    const int chords[] = {key::AltRightBracket, key::AltLetter('X'), key::AltBackslash, key::AltLeftBracket};
    for (int chord : chords) {
        SCOPED_TRACE(chord);
        Device d;
        d.ed.keys.key('+');  // 13 rows, a change that undo would take back
        d.ed.keys.ext(key::F5);
        d.ed.keys.ext(chord);
        ASSERT_FALSE(d.ed.runFromCurrentState().has_value());
        // A leaked code would show in the row count: '-' or an undo gives 12 and '+' gives 14. The
        // search for the quit box covers Esc.
        EXPECT_EQ(grows, 13);
        EXPECT_EQ(Editor::text(18, 3, 6), "< 13 >");
        EXPECT_EQ(Editor::row(16).find("Quit"), std::string::npos) << "no quit box";
        EXPECT_EQ(d.sim.statusReads(), 0);
    }
}

TEST(DeviceTransfers, EncoderNotFound)
{
    struct Case {
        const char* name;
        Options options;
    };
    const Case cases[] = {
        {"absent", {.absent = true}},
        {"wrong answer", {.probeAnswer = 'x'}},
        {"controller busy", {.stuckBusy = true}},
    };
    for (const auto& c : cases) {
        for (bool save : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (save ? ", save" : ", load"));
            bool (*run)() = save ? writeCFGtoVEX8 : readCFGfromVEX8;
            {
                // This device gets no key after Enter, so the run stops with the message up. The
                // second one below gets a key and has to close the dialog and leave everything as
                // it was.
                Device d(c.options);
                paintBlue();
                d.ed.keys.key(key::Enter);
                EXPECT_THROW(run(), ScriptExhausted);
                expectDialog(save ? "<< SAVING TO VEX8 >>" : "<<  READ  VEX8  >>", 37);
                expectRow18(23, NOTFOUND, 14);
            }
            Device d(c.options);
            paintBlue();
            // Recognisable values in the image: a save that succeeds writes 0x4F and 0x4B at 510
            // and 511, so any change here would mean that the image was prepared although no
            // encoder answered.
            gEEPROM[510] = 0x11;
            gEEPROM[511] = 0x22;
            gEEPROM[480] = 0x33;
            smallConfiguration();
            const Snapshot before = configuration();
            d.ed.keys.key(key::Enter);
            d.ed.keys.ext(key::Up);  // any key, an extended one read whole
            run();
            expectDialogGone();
            EXPECT_FALSE(kbhit());
            EXPECT_EQ(gEEPROM[510], 0x11) << "marker bytes untouched";
            EXPECT_EQ(gEEPROM[511], 0x22);
            EXPECT_EQ(gEEPROM[480], 0x33);
            EXPECT_TRUE(configuration() == before);
            EXPECT_TRUE(d.sim.commands.empty());
            // The probe is a single byte. A controller that stays busy does not accept even that
            // one.
            EXPECT_EQ(d.sim.received().size(), c.options.stuckBusy ? 0u : 1u);
        }
    }
}

TEST(DeviceTransfers, SaveScreens)
{
    Device d;
    paintBlue();
    std::string dataRow, cfgRow;
    bool dataColours = false, cfgColours = false, titles = false;
    // The screens of a running transfer are gone by the time the call ends, so they are copied as
    // a command goes out: address 0 for the data phase, 481 for the configuration phase. The
    // copied row is 7 columns of lead, 32 of bar and 5 blanks, 44 in all.
    d.sim.onCommand = [&](const WatchedEncoder::Command& c) {
        if (c.address == 0) {
            dataRow = Editor::text(23, 18, 44);
            dataColours = Editor::colours(23, 18, 39, 14, 0);
            titles =
                Editor::text(34, 17, 25) == "<< SAVING DATA TO VEX8 >>" && Editor::colours(34, 17, 25, 4, 3);
        }
        if (c.address == 481) {
            cfgRow = Editor::text(23, 18, 44);
            cfgColours = Editor::colours(23, 18, 39, 14, 0);
            titles = titles && Editor::text(34, 17, 25) == "<< SAVING CFG  TO VEX8 >>";
        }
    };
    d.ed.keys.key(key::Enter);
    EXPECT_THROW(writeCFGtoVEX8(), ScriptExhausted);
    const std::string empty(32, char(177));
    EXPECT_EQ(dataRow, "    >> " + empty + "     ");
    // A configuration cell is drawn before its byte goes out, so address 481, the second of the
    // block, already has two cells filled.
    EXPECT_EQ(cfgRow, "    >> " + std::string(2, char(178)) + std::string(30, char(177)) + "     ");
    EXPECT_TRUE(dataColours);
    EXPECT_TRUE(cfgColours);
    EXPECT_TRUE(titles);
    expectDialog("<< SAVING CFG  TO VEX8 >>", 34);
    expectRow18(23, SAVEDONE, 7);
}

TEST(DeviceTransfers, SaveWritesImageAndMarkers)
{
    Device d;
    smallConfiguration();
    // Cleared first, so that finding the marker there later proves that the save wrote it.
    d.sim.memory()[510] = d.sim.memory()[511] = 0;
    d.sim.memory()[100] = 0x77;  // beyond the used data area: left alone
    d.ed.keys.key(key::Enter);
    d.ed.keys.key(' ');
    writeCFGtoVEX8();
    EXPECT_EQ(gEEPROM[510], 0x4F);
    EXPECT_EQ(gEEPROM[511], 0x4B);
    EXPECT_EQ(d.sim.memory()[510], 0x4F);
    EXPECT_EQ(d.sim.memory()[511], 0x4B);
    EXPECT_EQ(d.sim.memory()[100], 0x77);
    EXPECT_EQ(std::memcmp(d.sim.memory(), gEEPROM, 24), 0);
    EXPECT_EQ(std::memcmp(d.sim.memory() + 480, gEEPROM + 480, 32), 0);

    std::vector<int> order;
    // Twelve cells of two bytes make addresses 0 to 23. As the block follows in rising order, the
    // marker at 510 and 511 goes out last, and a save that stops early has not reached it.
    for (int a = 0; a < 24; ++a) order.push_back(a);
    for (int a = 480; a < 512; ++a) order.push_back(a);
    EXPECT_EQ(d.sim.addresses(0xD9), order) << "data area first, then the configuration block";
    expectDialogGone();
}

TEST(DeviceTransfers, KeysTypedDuringASave)
{
    // None of them answers the closing message, not even a V, nor a key that
    // comes just after the last byte; the message waits for a key typed after
    // it, and the flush leaves nothing behind.
    const auto typeDuringTheSave = [](const WatchedEncoder::Command& c) {
        if (c.address == 3) con::pushKey('q');
        if (c.address == 100) {
            con::pushKey(0);
            con::pushKey(key::Up);
        }
        if (c.address == 490) con::pushKey('v');
        // 150 ms after the last command still falls within the 210 ms quiet window that precedes
        // the closing message, so this key has to be dropped too.
        if (c.address == 511) con::scheduleKey(con::clock().nowUs() + 150000, 'w');
    };
    {
        Device d;
        paintBlue();
        d.sim.onCommand = typeDuringTheSave;
        d.ed.keys.key(key::Enter);
        // Had one of the injected keys answered the message, the dialog would have closed and the
        // call returned instead of running out of keys.
        EXPECT_THROW(writeCFGtoVEX8(), ScriptExhausted);
        expectRow18(23, SAVEDONE, 7);
        EXPECT_EQ(d.sim.memory()[511], 0x4B);
    }
    Device d;
    paintBlue();
    d.sim.onCommand = typeDuringTheSave;
    d.ed.keys.key(key::Enter);
    d.ed.keys.key(' ');
    writeCFGtoVEX8();
    expectDialogGone();
    EXPECT_FALSE(kbhit());
    EXPECT_TRUE(d.sim.addresses(0xDA).empty()) << "no verification";
    EXPECT_EQ(d.ed.keys.scriptLeft(), 0u);
}

TEST(DeviceTransfers, AKeyTypedAsSoonAsAnOutcomeShowsIsItsAnswer)
{
    // The user types the moment the outcome appears: the link has gone quiet
    // before it was drawn, so that key is the answer and nothing drops it.
    struct Case {
        const char* outcome;
        Options options;
        bool save;
        int key;
    };
    const Case cases[] = {
        {SAVEDONE, {}, true, 'V'},
        {NOTFOUND, {.absent = true}, true, ' '},
        {SAVEERROR, {.failWriteAt = 5}, true, ' '},
        {"  ERROR 3 -1 - DATA NOT LOADED (press any key)", {.failReadAt = 3}, false, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Device d(c.options);
        paintBlue();
        const std::string text = c.outcome;
        bool typed = false;
        // Pushes the key straight into the input buffer as soon as the outcome is on the screen,
        // and once only, since the hook runs again on later updates. The script itself holds
        // nothing but the Enter, so a dialog that closes must have taken this key.
        d.ed.keys.onShow = [&] {
            if (typed || Editor::text(23, 18, int(text.size())) != text) return;
            con::pushKey(uint8_t(c.key));
            typed = true;
        };
        d.ed.keys.key(key::Enter);
        const bool closed = untilKeysRunOut([&] { c.save ? writeCFGtoVEX8() : readCFGfromVEX8(); });
        ASSERT_TRUE(typed);
        if (c.key == 'V') {
            EXPECT_FALSE(closed) << "waits at the verification's outcome";
            // The default matrix is 12 x 12, which makes 288 data bytes besides the 32 of the
            // block.
            EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u + 288u) << "the V started the verification";
        } else {
            EXPECT_TRUE(closed) << "the key closed the dialog";
            expectDialogGone();
        }
    }
}

TEST(DeviceTransfers, SaveWriteFailures)
{
    struct Case {
        int failAt;
        std::vector<int> written;  // addresses whose write command went out
    };
    smallConfiguration();
    // What goes out before a failure at 500: the 24 data bytes, then 480 to 499 of the block.
    std::vector<int> throughCfg;
    for (int a = 0; a < 24; ++a) throughCfg.push_back(a);
    for (int a = 480; a < 500; ++a) throughCfg.push_back(a);
    const Case cases[] = {{0, {}}, {5, {0, 1, 2, 3, 4}}, {500, throughCfg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        Device d(Options{.failWriteAt = c.failAt});
        paintBlue();
        smallConfiguration();
        d.ed.keys.key(key::Enter);
        EXPECT_THROW(writeCFGtoVEX8(), ScriptExhausted);
        expectRow18(23, SAVEERROR, 7);
        // The error text is 41 columns wide; the five after it would still show the end of a
        // longer row if the strip were not cleared.
        EXPECT_EQ(Editor::text(23 + 41, 18, 5), "     ");
        EXPECT_EQ(d.sim.addresses(0xD9), c.written) << "the failed write's data byte never went out";
        const bool cfgPhase = c.failAt >= 480;
        EXPECT_EQ(filledCells(), 0) << "the bar is gone";
        EXPECT_NE(Editor::ch(30, 18), 177);
        EXPECT_EQ(cfgPhase, Editor::text(34, 17, 25) == "<< SAVING CFG  TO VEX8 >>");
    }
    {
        // Any key then closes the dialog, and no closing fill or message came before.
        Device d(Options{.failWriteAt = 0});
        paintBlue();
        d.ed.keys.key(key::Enter);
        d.ed.keys.key('z');
        writeCFGtoVEX8();
        expectDialogGone();
        // The simulated clock makes this exact, 652 ms in all. A closing fill would add 35 ms for
        // each cell it drew.
        EXPECT_EQ(d.ms(), 210 + 30 + 202 + 210)
            << "probe, three bytes, the failed wait and the quiet window; no closing fill";
    }
}

TEST(DeviceTransfers, FillFigures)
{
    struct Case {
        int rows, cols;
        int filledAtLastData;  // cells full when the last data byte goes out
        int closingFill;
        int fullAt;  // first address at which all 32 are full, or -1
    };
    // The number of cells drawn depends on the data length. With 46 bytes a cell comes every
    // second address, so 22 are full when address 45 goes out and the closing fill draws the other
    // 10. With 40 bytes a cell comes at each address after 0, so address 31 sees 31 cells, address
    // 32 sees 32, and nothing is left to fill.
    const Case cases[] = {
        {12, 12, 23, 9, -1}, {1, 1, 1, 31, -1}, {4, 5, 32, 0, 32}, {23, 1, 22, 10, -1},  // 46 bytes, step 2
    };
    for (bool save : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols)
                         + (save ? " save" : " load"));
            Device d;
            grows = int16_t(c.rows);
            gcols = int16_t(c.cols);
            const int length = 2 * c.rows * c.cols;
            // A load takes the row and column counts from the encoder, not from the globals, so
            // the encoder must hold this size for the load to read the expected number of bytes.
            if (!save) storeInEncoder(d.sim);
            std::vector<int> filled;  // cells full as each data byte goes out
            d.sim.onCommand = [&](const WatchedEncoder::Command& cmd) {
                // Addresses from 480 on are left out because the configuration phase has a bar of
                // its own.
                if (cmd.address < 480) filled.push_back(filledCells());
            };
            d.ed.keys.key(key::Enter);
            d.ed.keys.key(' ');
            save ? writeCFGtoVEX8() : readCFGfromVEX8();
            ASSERT_EQ(int(filled.size()), length);
            EXPECT_EQ(filled.back(), c.filledAtLastData);
            if (c.fullAt >= 0) {
                EXPECT_EQ(filled[size_t(c.fullAt)], 32);
                EXPECT_EQ(filled[size_t(c.fullAt - 1)], 31);
            }
            // Probe, 50 ms a byte, the closing fill's 35 ms pauses, and for the
            // save the quiet window before its closing message takes a key.
            EXPECT_EQ(d.ms(), 210 + 50 * (length + 32) + 35 * c.closingFill + (save ? 210 : 0));
        }
    }
}

TEST(DeviceTransfers, LoadScreens)
{
    Device d;
    paintBlue();
    smallConfiguration();
    storeInEncoder(d.sim);
    // Moves the globals away from what the encoder holds, so the sizes seen below come from the
    // encoder: with the default matrix, the data bar would advance at another pace.
    DataDefault();
    std::string cfgRow, dataRow, cfgTitle, dataTitle;
    bool colours = true;
    d.sim.onCommand = [&](const WatchedEncoder::Command& c) {
        if (c.address == 480) {
            cfgRow = Editor::text(23, 18, 44);
            cfgTitle = Editor::text(34, 17, 23);
            colours = colours && Editor::colours(23, 18, 39, 14, 0) && Editor::colours(34, 17, 23, 4, 3);
        }
        if (c.address == 1) {
            dataRow = Editor::text(23, 18, 44);
            dataTitle = Editor::text(34, 17, 23);
            colours = colours && Editor::colours(23, 18, 39, 14, 0) && Editor::colours(34, 17, 23, 4, 3);
        }
    };
    d.ed.keys.key(key::Enter);
    // Returning without ScriptExhausted is itself a check: after a successful load the dialog
    // closes on its own, with the Enter as the only key given.
    readCFGfromVEX8();
    EXPECT_EQ(cfgTitle, "<< Reading VEX8 CFG  >>");
    EXPECT_EQ(dataTitle, "<< Reading VEX8 Data >>");
    EXPECT_EQ(cfgRow, "    >> " + std::string(1, char(178)) + std::string(31, char(177)) + "     ");
    // 24 bytes, step 1: address 1 has one cell drawn before its read.
    EXPECT_EQ(dataRow, "    >> " + std::string(1, char(178)) + std::string(31, char(177)) + "     ");
    EXPECT_TRUE(colours);
    expectDialogGone();
    EXPECT_EQ(d.ed.keys.scriptLeft(), 0u);
    EXPECT_FALSE(kbhit()) << "no closing message waits for a key";
}

TEST(DeviceTransfers, SaveThenLoadGivesTheConfigurationBack)
{
    Device d;
    smallConfiguration();
    const Snapshot saved = configuration();
    d.ed.keys.key(key::Enter);
    d.ed.keys.key(' ');
    writeCFGtoVEX8();

    DataDefault();
    // With the globals at their defaults and the image zeroed, the encoder is the one place the
    // saved configuration can come back from.
    std::memset(gEEPROM, 0, sizeof gEEPROM);
    d.ed.keys.key(key::Enter);
    readCFGfromVEX8();
    EXPECT_TRUE(configuration() == saved);
    EXPECT_NE(gtypematic, 0);
    EXPECT_EQ(gEEPROM[510], 0x4F);
    EXPECT_EQ(gEEPROM[511], 0x4B);
    EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u + 24u);
}

TEST(DeviceTransfers, LoadReadFailures)
{
    struct Case {
        int failAt;
        const char* message;
        size_t reads;  // read commands sent
    };
    // The failing read is itself counted: a failure at 17 follows the 32 block reads and makes 18
    // data reads, 0 to 17. A failure at 490 ends the block after 11, and the data area is not
    // started.
    const Case cases[] = {
        {17, "  ERROR 17 -1 - DATA NOT LOADED (press any key)", 32 + 18},
        {0, "  ERROR 0 -1 - DATA NOT LOADED (press any key)", 32 + 1},
        {490, "  ERROR 490 -1 - DATA NOT LOADED (press any key)", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        Device d(Options{.failReadAt = c.failAt});
        paintBlue();
        smallConfiguration();
        storeInEncoder(d.sim);
        // Two recognisable bytes on either side of address 17: when that read fails, 10 has
        // reached the image and 20 has not.
        d.sim.memory()[10] = 0x5C;
        d.sim.memory()[20] = 0x5D;
        DataDefault();
        const Snapshot before = configuration();
        d.ed.keys.key(key::Enter);
        EXPECT_THROW(readCFGfromVEX8(), ScriptExhausted);
        expectRow18(23, c.message, 7);
        EXPECT_EQ(d.sim.addresses(0xDA).size(), c.reads);
        const bool inCfg = c.failAt >= 480;
        EXPECT_EQ(Editor::text(34, 17, 23), inCfg ? "<< Reading VEX8 CFG  >>" : "<< Reading VEX8 Data >>");
        for (int a : d.sim.addresses(0xDA)) EXPECT_TRUE(!inCfg || a >= 480) << "no data phase";
        // The image is filled byte by byte, but the configuration is taken from it only when the
        // whole load has succeeded, so a failure leaves the user's matrix as it was.
        EXPECT_TRUE(configuration() == before);
        // The image keeps what was read before the failure.
        EXPECT_EQ(gEEPROM[481], d.sim.memory()[481]);
        EXPECT_EQ(gEEPROM[504], inCfg ? 0 : 76);
        EXPECT_EQ(gEEPROM[10], c.failAt == 17 ? 0x5C : 0);
        EXPECT_EQ(gEEPROM[20], 0);
    }
    {
        // Any key closes the dialog; nothing is filled in after the failure.
        Device d(Options{.failReadAt = 17});
        paintBlue();
        d.ed.keys.key(key::Enter);
        d.ed.keys.ext(key::Down);
        const Snapshot before = configuration();
        readCFGfromVEX8();
        expectDialogGone();
        EXPECT_FALSE(kbhit());
        EXPECT_TRUE(configuration() == before);
        // The probe, 49 completed reads at 50 ms each, the 50 and 400 ms of the failed read, and
        // the quiet window: 3320 ms. Drawing the rest of the bar would lengthen it.
        EXPECT_EQ(d.ms(), 210 + 50 * (32 + 17) + 50 + 400 + 210);
    }
}

TEST(DeviceTransfers, LoadRefusesCountsOutOfLimits)
{
    struct Case {
        int rows, cols;  // bytes 508 and 509
        const char* message;
    };
    // The column count at 509 is judged before the row count at 508, so 0 and 0 names 509. Values
    // are shown as signed bytes: 0x90 is 144 - 256 = -112. Counts that pass alone can still fail
    // together: 12 + 13 is 25, more than the 24 pins, and that is reported at 508.
    const Case cases[] = {
        {0, 5, "  ERROR 508 0 - DATA NOT LOADED (press any key)"},
        {0xFF, 5, "  ERROR 508 -1 - DATA NOT LOADED (press any key)"},
        {5, 24, "  ERROR 509 24 - DATA NOT LOADED (press any key)"},
        {0, 0, "  ERROR 509 0 - DATA NOT LOADED (press any key)"},
        {0x80, 0x90, "  ERROR 509 -112 - DATA NOT LOADED (press any key)"},
        {12, 13, "  ERROR 508 12 - DATA NOT LOADED (press any key)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Device d;
        paintBlue();
        d.sim.memory()[508] = uint8_t(c.rows);
        d.sim.memory()[509] = uint8_t(c.cols);
        smallConfiguration();
        const Snapshot before = configuration();
        d.ed.keys.key(key::Enter);
        EXPECT_THROW(readCFGfromVEX8(), ScriptExhausted);
        expectRow18(23, c.message, 7);
        for (int a : d.sim.addresses(0xDA)) EXPECT_GE(a, 480) << "nothing below the configuration block";
        // The counts stand near the end of the block, and the whole block is read before they are
        // judged.
        EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u);
        EXPECT_TRUE(configuration() == before);
    }
}

TEST(DeviceTransfers, F3AndF5FromTheMainScreen)
{
    {
        // F3 on two columns sharing a pin: the validation message, no dialog, no port access.
        Device d;
        ColDefines[1] = ColDefines[0];
        d.ed.keys.ext(key::F3);
        d.ed.keys.key(' ');
        ASSERT_FALSE(d.ed.runFromCurrentState().has_value());
        EXPECT_EQ(d.sim.statusReads(), 0);
        for (int row = 17; row <= 19; ++row)
            for (int col = 20; col <= 70; ++col) EXPECT_NE(Editor::bg(col, row), 3) << "no dialog";
    }
    // A valid small matrix saved with F3, edited, then brought back with F5.
    Device e;
    grows = 2;
    gcols = 2;
    chMatrix[1] = 30;
    e.ed.keys.ext(key::F3);
    e.ed.keys.key(key::Enter);
    e.ed.keys.key(' ');
    // The cursor starts on the rows field, so this makes 3 rows. Two steps right reach typematic,
    // where the next '+' switches it on. The load then has to undo both changes.
    e.ed.keys.key('+');  // rows field: 3 rows
    e.ed.keys.ext(key::Right);
    e.ed.keys.ext(key::Right);
    e.ed.keys.key('+');  // typematic on
    e.ed.keys.ext(key::F5);
    e.ed.keys.key(key::Enter);
    ASSERT_FALSE(e.ed.runFromCurrentState().has_value());
    EXPECT_EQ(grows, 2);
    EXPECT_EQ(gcols, 2);
    EXPECT_EQ(gtypematic, 0);
    EXPECT_EQ(chMatrix[1], 30);
    EXPECT_EQ(Editor::text(18, 3, 6), "<  2 >");
    // The cursor stood on the typematic field when F5 was pressed; a load puts it back on the rows
    // field.
    EXPECT_EQ(gcusx, 1);
    EXPECT_EQ(gcusy, 1);
    for (int col = 20; col <= 71; ++col) EXPECT_NE(Editor::bg(col, 18), 3) << "dialog gone";
}

TEST(DeviceTransfers, ClicksDuringATransferAreNeverAnswersNorLeftBehind)
{
    // Clicks while the encoder is asked, up to the last read: every answer
    // digit and the image stay exact, and none of the clicks waits in the
    // buffer afterwards.
    Device d;
    smallConfiguration();
    storeInEncoder(d.sim);
    const Snapshot stored = configuration();
    uint8_t image[kImageSize];
    std::memcpy(image, d.sim.memory(), sizeof image);
    DataDefault();
    std::memset(gEEPROM, 0, sizeof gEEPROM);
    d.sim.onCommand = [](const WatchedEncoder::Command& c) {
        // Every fifth address puts clicks in both phases, and 23 is the last byte read, after
        // which no further read could clear a click away.
        if (c.address % 5 == 0 || c.address == 23) con::pushMouse(con::MouseKind::Press, 0, 40, 18);
    };
    d.ed.keys.key(key::Enter);
    readCFGfromVEX8();
    EXPECT_TRUE(configuration() == stored);
    EXPECT_EQ(std::memcmp(gEEPROM + 480, image + 480, 32), 0);
    EXPECT_EQ(std::memcmp(gEEPROM, image, 24), 0);
    EXPECT_FALSE(kbhit());

    // Clicks during a save do not answer the closing message; a click
    // after it does.
    d.ed.keys.key(key::Enter);
    // The hook is still in place, so clicks arrive during this save as well. If one of them had
    // closed the message, this scripted click would be left over and the script count below would
    // not be 0.
    d.ed.keys.click(40, 18);
    writeCFGtoVEX8();
    EXPECT_EQ(d.ed.keys.scriptLeft(), 0u);
    EXPECT_EQ(d.sim.memory()[511], 0x4B);
}

TEST(DeviceTransfers, DoubleEnterAtThePrompt)
{
    // F3 or F5 and Enter pressed twice, all typed at once from the main screen.
    // The second Enter either comes before the probe byte goes out and is
    // dropped, so the transfer runs; or it comes in the probe's answer window
    // and is read as the answer, and the encoder's '*' after it must not then
    // dismiss the not-found message.
    struct Case {
        const char* name;
        bool save;
        int64_t secondEnterUs;  // -1: typed ahead with the rest
        bool transfers;
    };
    const Case cases[] = {
        {"F3, typed ahead", true, -1, true},
        {"F5, typed ahead", false, -1, true},
        {"F3, in the answer window", true, 2000, false},
        {"F5, in the answer window", false, 2000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        smallConfiguration();
        const Snapshot small = configuration();
        if (!c.save) {
            storeInEncoder(d.sim);
            DataDefault();
        }
        const Snapshot before = configuration();
        // Timed keys are used instead of the script because the moment of arrival decides the
        // outcome. At time 0 the function key's two codes and the first Enter are waiting before
        // the editor starts; the second Enter joins them or comes 2 ms later, while the probe's
        // answer is awaited.
        for (int k : {0, c.save ? key::F3 : key::F5, key::Enter}) con::scheduleKey(0, uint8_t(k));
        con::scheduleKey(c.secondEnterUs < 0 ? 0 : c.secondEnterUs, key::Enter);
        ASSERT_FALSE(d.ed.runFromCurrentState().has_value());
        EXPECT_FALSE(kbhit());
        if (!c.transfers) {
            expectRow18(23, NOTFOUND, 14);
            EXPECT_TRUE(d.sim.commands.empty());
            EXPECT_TRUE(configuration() == before);
        } else if (c.save) {
            // The save is waiting at its closing message, which shows that the second Enter was
            // dropped and did not answer it.
            expectRow18(23, SAVEDONE, 7);
            EXPECT_EQ(d.sim.addresses(0xD9).size(), 24u + 32u);
            EXPECT_EQ(std::memcmp(d.sim.memory(), gEEPROM, 24), 0);
            EXPECT_EQ(std::memcmp(d.sim.memory() + 480, gEEPROM + 480, 32), 0);
        } else {
            EXPECT_TRUE(configuration() == small) << "loaded";
            EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u + 24u);
        }
    }
}

TEST(DeviceTransfers, LoadRefusesPinsOffTheHeader)
{
    // The default 12 x 12 image with pin bytes changed; the first pin in use
    // off the header is named with its byte, read unsigned.
    struct Case {
        std::vector<std::pair<int, int>> pins;  // address, byte
        const char* message;  // nullptr: loads
    };
    // Pins 1 to 24 exist, so 0 and 25 are the nearest refused values on either side. If two are
    // wrong the lower address is named, 495 before 499. Unlike the counts at 508 and 509, pin
    // bytes are printed unsigned, so 255 does not become -1.
    const Case cases[] = {
        {{{480, 0}}, "  ERROR 480 0 - DATA NOT LOADED (press any key)"},
        {{{503, 25}}, "  ERROR 503 25 - DATA NOT LOADED (press any key)"},
        {{{495, 200}, {499, 0}}, "  ERROR 495 200 - DATA NOT LOADED (press any key)"},
        {{{491, 7}, {492, 255}}, "  ERROR 492 255 - DATA NOT LOADED (press any key)"},
        {{{503, 24}, {502, 1}}, nullptr},  // on the header, if doubled: loads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "loads");
        Device d;
        paintBlue();
        for (auto [at, byte] : c.pins) d.sim.memory()[at] = uint8_t(byte);
        smallConfiguration();
        const Snapshot before = configuration();
        d.ed.keys.key(key::Enter);
        if (!c.message) {
            readCFGfromVEX8();
            EXPECT_EQ(grows, 12);
            // In this image the twelve column pins take 480 to 491 and the row pins follow from
            // 492, so byte 502 belongs to row index 10.
            EXPECT_EQ(RowDefines[10], 1);
            EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u + 288u);
            continue;
        }
        EXPECT_THROW(readCFGfromVEX8(), ScriptExhausted);
        expectRow18(23, c.message, 7);
        EXPECT_EQ(Editor::text(34, 17, 23), "<< Reading VEX8 CFG  >>");
        EXPECT_EQ(d.sim.addresses(0xDA).size(), 32u) << "the data area is not read";
        EXPECT_TRUE(configuration() == before);
    }
}

namespace {

// A save of the small configuration that ends at its closing message, with the
// image as the save left it.
struct SavedDevice : Device {
    explicit SavedDevice(const Options& o = {}) : Device(o)
    {
        paintBlue();
        smallConfiguration();
        // The save uses just 24 data bytes, so this one has to survive. It is part of the
        // comparison in expectUnchanged and gives away a verification that stores what it reads.
        gEEPROM[300] = 0x3C;  // beyond what a save builds
        saved = configuration();
    }
    // Runs the save with the keys given after its closing message.
    void save(const std::vector<int>& keys)
    {
        ed.keys.key(key::Enter);
        for (int k : keys) ed.keys.key(k);
        // stopped means that the dialog was still waiting when the keys ran out; it stays false
        // when the dialog closed by itself or on a given key.
        if (!untilKeysRunOut(writeCFGtoVEX8)) stopped = true;
    }
    // The image and configuration as the save left them.
    void expectUnchanged(const uint8_t (&image)[kImageSize])
    {
        EXPECT_TRUE(configuration() == saved);
        EXPECT_EQ(std::memcmp(gEEPROM, image, kImageSize), 0) << "the image is what the save wrote";
    }
    Snapshot saved;
    bool stopped = false;
};

// What a save of the small configuration leaves in the image.
void imageOfASave(uint8_t (&image)[kImageSize])
{
    // Builds the expected bytes in the live image and then restores it, so the save under test
    // still has to do its own work. Call it after the configuration is set and before the save.
    // Bytes that a save does not build, such as the one at 300, carry over into the expected copy.
    uint8_t keep[kImageSize];
    std::memcpy(keep, gEEPROM, kImageSize);
    gEEPROM[510] = 'O';
    gEEPROM[511] = 'K';
    loadEEPROMarray();
    std::memcpy(image, gEEPROM, kImageSize);
    std::memcpy(gEEPROM, keep, kImageSize);
}

// The end is not included: range(480, 512) stops at 511, and equal bounds give an empty list.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int a = from; a < to; ++a) out.push_back(a);
    return out;
}

}  // namespace

TEST(DeviceVerify, GoodWriteReadsBackEveryByteWritten)
{
    for (int v : {'V', 'v'}) {
        SCOPED_TRACE(char(v));
        SavedDevice d;
        uint8_t image[kImageSize];
        imageOfASave(image);
        std::string cfgRow, dataRow, cfgTitle, dataTitle;
        d.sim.onCommand = [&](const WatchedEncoder::Command& c) {
            // The hook also sees the save's writes to the same addresses, code 0xD9; without this
            // test their screens would be recorded too.
            if (c.code != 0xDA) return;
            if (c.address == 481) {
                cfgRow = Editor::text(23, 18, 47);
                cfgTitle = Editor::text(34, 17, 25);
            }
            if (c.address == 1) {
                dataRow = Editor::text(23, 18, 47);
                dataTitle = Editor::text(34, 17, 25);
            }
        };
        d.save({v});
        ASSERT_TRUE(d.stopped);
        // 56 is the 32 bytes of the block and the 24 of the matrix. Bytes that the save did not
        // write are not compared.
        expectRow18(23, "  VERIFIED - 56 BYTES EQUAL (press any key)", 7);
        std::vector<int> reads = range(480, 512);
        for (int a : range(0, 24)) reads.push_back(a);
        EXPECT_EQ(d.sim.addresses(0xDA), reads)
            << "configuration block first, then what was written of the data area";
        EXPECT_EQ(cfgTitle, "<< Verifying VEX8 CFG  >>");
        EXPECT_EQ(dataTitle, "<< Verifying VEX8 Data >>");
        const std::string bar = "    >> " + std::string(2, char(178)) + std::string(30, char(177));
        EXPECT_EQ(cfgRow, bar + std::string(8, ' '));
        EXPECT_EQ(dataRow,
                  "    >> " + std::string(1, char(178)) + std::string(31, char(177)) + std::string(8, ' '));
        EXPECT_EQ(filledCells(), 0) << "the outcome replaced the bar";
        d.expectUnchanged(image);
        EXPECT_TRUE(configSaved());
    }
    // The outcome waits for any key, then the dialog closes.
    SavedDevice d;
    // The V starts the verification; 0 and the code after it are one extended keystroke, which has
    // to be read whole to leave the buffer empty.
    d.save({'V', 0, key::Down});
    EXPECT_FALSE(d.stopped);
    expectDialogGone();
    EXPECT_FALSE(kbhit());
}

TEST(DeviceVerify, ReportsTheFirstByteThatDiffersOrCannotBeRead)
{
    struct Case {
        const char* name;
        Options options;
        int corruptAt;  // the encoder's memory changes there after the save, or -1
        const char* message;
        int lastRead;
        bool saved;  // the configuration still counts as saved (for the quit box)
    };
    // The small configuration's image: byte 7 is 40 (the key of column 4, row 2:
    // pin ranks 1 and 0, slot 3), byte 500 is 0.
    const Case cases[] = {
        {"a data byte changed", {}, 7, "  ERROR 7 WROTE 40 READ 215 (press any key)", 7, false},
        {"a configuration byte changed", {}, 500, "  ERROR 500 WROTE 0 READ 255 (press any key)", 500, false},
        {"the marker changed", {}, 511, "  ERROR 511 WROTE 75 READ 180 (press any key)", 511, false},
        {"a data read never answered",
         {.failReadAt = 10},
         -1,
         "  ERROR 10 -1 - NOT VERIFIED (press any key)",
         10,
         true},
        {"a block read never answered",
         {.failReadAt = 480},
         -1,
         "  ERROR 480 -1 - NOT VERIFIED (press any key)",
         480,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedDevice d(c.options);
        uint8_t image[kImageSize];
        imageOfASave(image);
        d.sim.onCommand = [&](const WatchedEncoder::Command& cmd) {
            // Flips all bits once the byte has been written, so the value read is 255 minus the
            // one written: 40 gives 215 and 75 gives 180. Reacting to reads as well would flip the
            // byte a second time and hide the change.
            if (cmd.code == 0xD9 && cmd.address == c.corruptAt) d.sim.memory()[cmd.address] ^= 0xFF;
        };
        d.save({'V'});
        ASSERT_TRUE(d.stopped);
        expectRow18(23, c.message, 7);
        const std::vector<int> reads = d.sim.addresses(0xDA);
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(reads.back(), c.lastRead) << "nothing is read after it";
        d.expectUnchanged(image);
        // A read without an answer says nothing about the stored byte, so the save still counts
        // then; only a proven difference takes that back.
        EXPECT_EQ(configSaved(), c.saved) << "a byte found different withdraws the save";
    }
}

TEST(DeviceVerify, EncoderGoneBeforeTheVerification)
{
    SavedDevice d;
    d.sim.onCommand = [&](const WatchedEncoder::Command& c) {
        // The encoder disappears as the last byte is written, so the save still ends normally. The
        // V then has to probe again, and that finds nothing, so no read command goes out.
        if (c.address == 511) d.sim.options().absent = true;
    };
    d.save({'v'});
    ASSERT_TRUE(d.stopped);
    expectRow18(23, NOTFOUND, 14);
    // The closing message is 47 columns wide and this one 41, so without clearing, its last six
    // characters, "er key", would remain.
    EXPECT_EQ(Editor::text(23 + 41, 18, 6), std::string(6, ' ')) << "the closing message is gone";
    EXPECT_TRUE(d.sim.addresses(0xDA).empty());
}

TEST(DeviceVerify, AnyOtherKeyClosesAsBefore)
{
    // Alt+V reads as an extended code: not a V.
    for (std::vector<int> keys :
         {std::vector<int>{' '}, {key::Esc}, {key::Enter}, {'x'}, {0, key::AltLetter('V')}, {0, key::Up}}) {
        SCOPED_TRACE(keys.back());
        SavedDevice d;
        d.save(keys);
        EXPECT_FALSE(d.stopped) << "the dialog waits for no further key";
        expectDialogGone();
        EXPECT_FALSE(kbhit()) << "the whole keystroke is read";
        EXPECT_TRUE(d.sim.addresses(0xDA).empty());
        // A write takes four bytes on the port, so 24 + 32 writes and the one probe byte make 225.
        // Any more would mean that the key had started something.
        EXPECT_EQ(d.sim.received().size(), 1u + 4u * 56u) << "the probe and the writes only";
    }
}

TEST(DeviceTransfers, APasteDuringALoadIsDroppedInTimeInProportionToItsLength)
{
    // Four times the backlog may cost about four times as much, never the
    // sixteen times of dropping it key by key with the whole buffer scanned
    // each time. The best of three runs, against a busy machine.
    auto cost = [](size_t keys) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const double spent = cpuSecondsAfterPasteDuringLoad(keys);
            // A negative figure is how the helper reports that keys were left in the buffer; a
            // time measured in that case would mean nothing.
            EXPECT_GE(spent, 0) << "keys of the paste still waited after the load";
            best = std::min(best, spent);
        }
        return best;
    };
    const double quarter = cost(256 * 1024), whole = cost(1024 * 1024);
    // Four times the keys cost about 4 times as much when the work is proportional and about 16
    // times when it is quadratic. A limit of 6 tells the two apart and leaves room for noise.
    EXPECT_LT(whole, 6 * quarter) << "256 KiB: " << quarter << " s, 1 MiB: " << whole << " s";
}

// A controller that cannot be reached: never ready, with what the system said.
class UnreachableController : public KeyboardController {
public:
    explicit UnreachableController(std::string why) : why_(std::move(why)) {}
    // With the input buffer reported full at all times the program can never send its probe, and
    // so ends at the not-found message.
    uint8_t readStatus() override { return kStatusInputFull; }
    void writeData(uint8_t) override {}
    std::string diagnostic() const override { return why_; }

private:
    std::string why_;
};

TEST(DeviceNotFound, TheSystemsReasonShowsUnderTheClassicMessage)
{
    const std::string denied = "could not open /dev/port: Permission denied";
    const struct {
        // The reason is shown from column 23 to 69, which is 47 columns. The long one has 15 + 60
        // = 75 characters, so its first 47 remain, of which 32 are the letter p.
        const char* name;
        std::string why, shown;
    } cases[] = {
        {"the port device refused", denied, denied},
        {"a long reason is cut to the box", "could not open " + std::string(60, 'p'),
         ("could not open " + std::string(60, 'p')).substr(0, 47)},
        {"nothing to say", "", ""},
    };
    for (const auto& c : cases) {
        for (int command : {key::F3, key::F5}) {
            SCOPED_TRACE(std::string(c.name) + (command == key::F3 ? ", F3" : ", F5"));
            Editor ed;
            UnreachableController controller(c.why);
            // Puts this controller behind the port while the scripted keys and the clock stay
            // those of the editor; it has to happen before the run reaches the probe.
            attachPlatform({&ed.keys, &ed.clock, &controller, nullptr});
            ed.keys.ext(command);
            ed.keys.key(key::Enter);
            ed.keys.recording = true;
            ASSERT_FALSE(ed.runFromCurrentState().has_value());
            expectRow18(23, NOTFOUND, 14);
            // Padding to the full width also checks that nothing stands after a short reason, and
            // that the row is blank when there is none.
            EXPECT_EQ(Editor::text(23, 19, 47), c.shown + std::string(47 - c.shown.size(), ' '));
            EXPECT_TRUE(Editor::colours(23, 19, int(c.shown.size()), 4, 3)) << "red on cyan";
            for (int col = 20; col <= 70; ++col)
                EXPECT_EQ(Editor::bg(col, 19), 3) << "inside the box: " << col;
        }
    }
}
