#include "editor/encoder_dialogs.h"

#include "core/device_image.h"
#include "core/saved_state.h"
#include "core/kbc_link.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"
#include "editor/dialog_box.h"

#include <cstdio>

namespace {

constexpr int kBarCells = 32;
constexpr int kFillSteps = 23;
constexpr unsigned kClosingFillMs = 35;
constexpr uint8_t kBarEmpty = 177;
constexpr uint8_t kBarFull = 178;

const char SAVETITLE[] = "<< SAVING TO VEX8 >>";
const char READTITLE[] = "<<  READ  VEX8  >>";
const char PROMPT[] = "  Press <Enter> begin, any other key to exit";
const char NOTFOUND[] = " ERROR - VEX8 NOT FOUND ! (press any key)";
const char SAVEDATATITLE[] = "<< SAVING DATA TO VEX8 >>";
const char SAVECFGTITLE[] = "<< SAVING CFG  TO VEX8 >>";
const char SAVEERROR[] = "  ERROR - DATA NOT LOADED (press any key)";
const char SAVEDONE[] = "  VEX8 Loaded. Press V to verify, any other key";
const char READCFGTITLE[] = "<< Reading VEX8 CFG  >>";
const char READDATATITLE[] = "<< Reading VEX8 Data >>";
const char READERROR[] = "  ERROR %d %d - DATA NOT LOADED (press any key)";
const char VERIFYCFGTITLE[] = "<< Verifying VEX8 CFG  >>";
const char VERIFYDATATITLE[] = "<< Verifying VEX8 Data >>";
const char VERIFIED[] = "  VERIFIED - %d BYTES EQUAL (press any key)";
const char VERIFYDIFFERS[] = "  ERROR %d WROTE %d READ %d (press any key)";
const char VERIFYFAILED[] = "  ERROR %d %d - NOT VERIFIED (press any key)";

// Empties the keyboard buffer.
void flushKbd() { flushKeys(); }

void writeAt(int x, int y, int fg, int bg, const char* text)
{
    textcolor(fg);
    textbackground(bg);
    gotoxy(x, y);
    cprintf("%s", text);
}

void blankPromptLine()
{
    writeAt(23, 18, kYellow, kBlack, "");
    cprintf("%44s", "");
    gotoxy(23, 18);
}

// The empty bar, with the cursor on its first cell for the cells to come.
void drawBar()
{
    writeAt(23, 18, kYellow, kBlack, "    >> ");
    for (int i = 0; i < kBarCells; ++i) cprintf("%c", kBarEmpty);
}

void barCursor()
{
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(30, 18);
}

void fillCell() { cprintf("%c", kBarFull); }

// The empty bar under `title`, ready for its first cell.
void startBar(const char* title)
{
    dialogTitle(34, title);
    drawBar();
    barCursor();
}

// An outcome waits for a key of the user's own, typed after the link has gone
// quiet; the whole keystroke.
int waitAnyKey()
{
    settleLink();
    return readKeystroke();
}

// A numbered outcome on the message line, waiting for a key.
template <typename... Numbers>
void outcome(const char* format, Numbers... numbers)
{
    char text[64];
    std::snprintf(text, sizeof text, format, numbers...);
    dialogMessage(23, text);
    waitAnyKey();
}

// Bytes of the data area that a transfer moves, from the image's counts.
int transferLength()
{
    const int length = int8_t(gEEPROM[kColsAt]) * int8_t(gEEPROM[kRowsAt]) * 2;
    return length < 0 ? 0 : (length > kDataBytes ? kDataBytes : length);
}

// Fills the bar in step with the address, 23 steps over the whole length.
void fillTo(int& filled, int address, int length)
{
    const int step = length / kFillSteps > 0 ? length / kFillSteps : 1;
    while (filled < kBarCells && filled < address / step) {
        fillCell();
        ++filled;
    }
}

void closingFill(int filled)
{
    for (; filled < kBarCells; ++filled) {
        fillCell();
        delay(kClosingFillMs);
    }
}

// Moves the configuration block byte by byte, a bar cell each; false as soon
// as `move` fails on one.
template <typename Move>
bool moveConfigBlock(Move move)
{
    for (int j = kPinListAt; j < kImageSize; ++j) {
        fillCell();
        if (!move(j)) return false;
    }
    return true;
}

// Moves the data area byte by byte, the bar filled in step with the address
// and to its end after the last byte; false as soon as `move` fails on one.
template <typename Move>
bool moveDataArea(Move move)
{
    const int length = transferLength();
    int filled = 0;
    for (int j = 0; j < length; ++j) {
        fillTo(filled, j, length);
        if (!move(j)) return false;
    }
    closingFill(filled);
    return true;
}

// Box, prompt and probe; true when Enter was pressed and the encoder answered.
bool openDialog(const char* firstTitle)
{
    openDialogBox();
    dialogTitle(37, firstTitle);
    writeAt(23, 18, kYellow, kBlack, PROMPT);
    // The whole keystroke: an extended key's second code left behind would
    // reach the main screen as a plain key (Alt+] as Esc, Alt+X as '-').
    const int k = readKeystroke();
    blankPromptLine();
    if (k != key::Enter) return false;
    if (!probeVEX8()) {
        writeAt(23, 18, kYellow, kBlack, NOTFOUND);
        waitAnyKey();
        return false;
    }
    return true;
}

void saveFailed()
{
    dialogMessage(23, SAVEERROR);
    waitAnyKey();
}

void loadFailed(int address, int result) { outcome(READERROR, address, result); }

bool saveToVEX8()
{
    gEEPROM[kMarkerAt] = 'O';
    gEEPROM[kMarkerAt + 1] = 'K';
    loadEEPROMarray();
    const auto store = [](int address) { return kbstoredat(uint16_t(address), gEEPROM[address]) == 0; };
    startBar(SAVEDATATITLE);
    if (!moveDataArea(store)) return false;
    blankPromptLine();
    startBar(SAVECFGTITLE);
    return moveConfigBlock(store);
}

// Reads one byte into the image; false (after the error message) when it failed.
bool readByte(int address)
{
    const uint16_t value = kbreaddat(uint16_t(address));
    if (value == kReadFailed) {
        loadFailed(address, -1);
        return false;
    }
    gEEPROM[address] = uint8_t(value);
    return true;
}

void loadFromVEX8()
{
    startBar(READCFGTITLE);
    if (!moveConfigBlock(readByte)) return;
    // Counts the configuration cannot hold: refuse the image before reading
    // any of its data area.
    if (const int fault = imageCountsFault(gEEPROM)) {
        loadFailed(fault, int8_t(gEEPROM[fault]));
        return;
    }
    // A pin in use off the header is refused the same way; its byte is shown
    // as stored.
    if (const int fault = imagePinsFault(gEEPROM)) {
        loadFailed(fault, gEEPROM[fault]);
        return;
    }
    blankPromptLine();
    startBar(READDATATITLE);
    if (moveDataArea(readByte)) readEEPROMarray();
}

// Reads one byte of what the save wrote back into the scratch image; false
// (after the outcome) when the read failed or the byte differs from the image.
bool verifyByte(uint8_t (&readBack)[kImageSize], int address)
{
    const uint16_t value = kbreaddat(uint16_t(address));
    if (value == kReadFailed) {
        outcome(VERIFYFAILED, address, -1);
        return false;
    }
    readBack[address] = uint8_t(value);
    if (readBack[address] != gEEPROM[address]) {
        // The encoder does not hold what was written: the save did not take.
        withdrawSave();
        outcome(VERIFYDIFFERS, address, int(gEEPROM[address]), int(readBack[address]));
        return false;
    }
    return true;
}

// Reads back every byte the save just wrote, the configuration block first,
// and compares it with the image; stops at the first that differs. Neither the
// image nor the configuration changes.
void verifyVEX8()
{
    uint8_t readBack[kImageSize] = {};
    clearDialogLine();
    if (!probeVEX8()) {
        writeAt(23, 18, kYellow, kBlack, NOTFOUND);
        waitAnyKey();
        return;
    }
    const auto check = [&readBack](int address) { return verifyByte(readBack, address); };
    startBar(VERIFYCFGTITLE);
    if (!moveConfigBlock(check)) return;
    blankPromptLine();
    startBar(VERIFYDATATITLE);
    if (moveDataArea(check)) outcome(VERIFIED, transferLength() + (kImageSize - kPinListAt));
}

}  // namespace

void writeCFGtoVEX8()
{
    if (openDialog(SAVETITLE)) {
        if (saveToVEX8()) {
            dialogMessage(23, SAVEDONE);
            markSaved();
            const int k = waitAnyKey();
            if (k == 'V' || k == 'v') verifyVEX8();
        } else {
            saveFailed();
        }
    }
    closeDialogBox();
    flushKbd();
}

void readCFGfromVEX8()
{
    if (openDialog(READTITLE)) loadFromVEX8();
    closeDialogBox();
}
