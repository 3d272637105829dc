#include "device/transfers.h"

#include "config/device_image.h"
#include "device/kbc_link.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "ui/dialog_box.h"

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
const char SAVEDONE[] = "       VEX8 Loaded ...    (press any key)";
const char READCFGTITLE[] = "<< Reading VEX8 CFG  >>";
const char READDATATITLE[] = "<< Reading VEX8 Data >>";
const char READERROR[] = "  ERROR %d %d - DATA NOT LOADED (press any key)";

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

// Box, prompt and probe; true when Enter was pressed and the encoder answered.
bool openDialog(const char* firstTitle)
{
    openDialogBox();
    dialogTitle(37, firstTitle);
    writeAt(23, 18, kYellow, kBlack, PROMPT);
    // Only the first code is read: an extended key's second code stays behind.
    const int k = getch();
    blankPromptLine();
    if (k != key::Enter) return false;
    con::setMouseIgnored(true);  // up to the outcome's wait: clicks are never answers
    if (!probeVEX8()) {
        writeAt(23, 18, kYellow, kBlack, NOTFOUND);
        readKeystroke();
        return false;
    }
    return true;
}

void saveFailed()
{
    dialogMessage(23, SAVEERROR);
    readKeystroke();
}

void loadFailed(int address, int result)
{
    char text[sizeof READERROR + 24];
    std::snprintf(text, sizeof text, READERROR, address, result);
    dialogMessage(23, text);
    readKeystroke();
}

bool saveToVEX8()
{
    gEEPROM[kMarkerAt] = 'O';
    gEEPROM[kMarkerAt + 1] = 'K';
    loadEEPROMarray();
    drawBar();
    dialogTitle(34, SAVEDATATITLE);
    barCursor();
    const int length = transferLength();
    int filled = 0;
    for (int j = 0; j < length; ++j) {
        fillTo(filled, j, length);
        if (kbstoredat(uint16_t(j), gEEPROM[j]) != 0) return false;
    }
    closingFill(filled);
    blankPromptLine();
    drawBar();
    dialogTitle(34, SAVECFGTITLE);
    barCursor();
    for (int j = kPinListAt; j < kImageSize; ++j) {
        fillCell();
        if (kbstoredat(uint16_t(j), gEEPROM[j]) != 0) return false;
    }
    return true;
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
    dialogTitle(34, READCFGTITLE);
    drawBar();
    barCursor();
    for (int j = kPinListAt; j < kImageSize; ++j) {
        fillCell();
        if (!readByte(j)) return;
    }
    // Counts the configuration cannot hold: refuse the image before reading
    // any of its data area.
    if (const int fault = imageCountsFault(gEEPROM)) {
        loadFailed(fault, int8_t(gEEPROM[fault]));
        return;
    }
    dialogTitle(34, READDATATITLE);
    blankPromptLine();
    drawBar();
    barCursor();
    const int length = transferLength();
    int filled = 0;
    for (int j = 0; j < length; ++j) {
        fillTo(filled, j, length);
        if (!readByte(j)) return;
    }
    closingFill(filled);
    readEEPROMarray();
}

}  // namespace

void writeCFGtoVEX8()
{
    if (openDialog(SAVETITLE)) {
        if (saveToVEX8()) {
            dialogMessage(23, SAVEDONE);
            readKeystroke();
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
