#include "editor/encoder_dialogs.h"

#include "core/kbc_link.h"
#include "core/transfers.h"
#include "editor/dialog_box.h"
#include "editor/resize_redraw.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"
#include "platform/os/kbc.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTitleX = 37;  // the dialog's title, on the classic screen
constexpr int kBarTitleX = 34;  // a phase's title
const char BARSTART[] = "    >> ";
int barX() { return dialogTextX() + int(sizeof BARSTART) - 1; }  // the bar's first cell
constexpr int kBarCells = 32;
constexpr int kFillSteps = 23;
constexpr unsigned kClosingFillMs = 35;
constexpr uint8_t kBarEmpty = 177;
constexpr uint8_t kBarFull = 178;

const char VEX8SAVETITLE[] = "<< SAVING TO VEX8 >>";
const char VEX8READTITLE[] = "<<  READ  VEX8  >>";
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

void writeAt(int x, int y, int fg, int bg, const char* text)
{
    textcolor(fg);
    textbackground(bg);
    gotoxy(x, y);
    cprintf("%s", text);
}

void blankPromptLine()
{
    writeAt(dialogTextX(), dialogLineY(), kYellow, kBlack, "");
    cprintf("%44s", "");
    gotoxy(dialogTextX(), dialogLineY());
}

// The bar of the phase under way: its title, and how many of its cells are full.
struct Bar {
    TransferPhase phase;
    int filled;
};
Bar bar;

// What the box shows on its top line: the dialog's title, and over it the
// title of the phase under way or last run (null before the first).
const char* gDialogTitle = "";
const char* gPhaseTitle = nullptr;

void drawBox()
{
    openDialogBox();
    dialogTitle(dialogX(kTitleX), gDialogTitle);
    if (gPhaseTitle) dialogTitle(dialogX(kBarTitleX), gPhaseTitle);
}

bool dataPhase(TransferPhase p)
{
    return p == TransferPhase::SaveData || p == TransferPhase::ReadData || p == TransferPhase::VerifyData;
}

const char* phaseTitle(TransferPhase p)
{
    switch (p) {
    case TransferPhase::SaveData: return SAVEDATATITLE;
    case TransferPhase::SaveConfig: return SAVECFGTITLE;
    case TransferPhase::ReadConfig: return READCFGTITLE;
    case TransferPhase::ReadData: return READDATATITLE;
    case TransferPhase::VerifyConfig: return VERIFYCFGTITLE;
    case TransferPhase::VerifyData: return VERIFYDATATITLE;
    }
    return "";
}

void fillCell()
{
    cprintf("%c", kBarFull);
    ++bar.filled;
}

// A phase begins: the empty bar under its title, the cursor on its first cell.
void beginBar(TransferPhase phase)
{
    bar = {phase, 0};
    blankPromptLine();
    gPhaseTitle = phaseTitle(phase);
    dialogTitle(dialogX(kBarTitleX), gPhaseTitle);
    writeAt(dialogTextX(), dialogLineY(), kYellow, kBlack, BARSTART);
    for (int i = 0; i < kBarCells; ++i) cprintf("%c", kBarEmpty);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(barX(), dialogLineY());
}

// Before each byte: the configuration block fills a cell a byte, the data area
// in step with the address, 23 steps over its whole length.
void stepBar(int index, int length)
{
    if (!dataPhase(bar.phase)) {
        fillCell();
        return;
    }
    const int step = length / kFillSteps > 0 ? length / kFillSteps : 1;
    while (bar.filled < kBarCells && bar.filled < index / step) fillCell();
}

// After the data area's last byte the bar fills to its end.
void finishBar()
{
    while (bar.filled < kBarCells) {
        fillCell();
        delay(kClosingFillMs);
    }
}

constexpr TransferProgress kBarProgress{beginBar, stepBar, finishBar};

// An outcome on the message line, numbered where it has numbers. The link goes
// quiet first (a late answer of the encoder, a key typed during the transfer
// are dropped), and only then is the outcome drawn: every key typed once it
// shows is the user's answer to it. The whole keystroke.
template <typename... Numbers>
int outcome(const char* format, Numbers... numbers)
{
    char text[64];
    if constexpr (sizeof...(numbers) == 0)
        std::snprintf(text, sizeof text, "%s", format);
    else
        std::snprintf(text, sizeof text, format, numbers...);
    settleLink();
    dialogMessage(dialogTextX(), text);
    const ResizeRedraw followsResize([&text] {
        drawBox();
        dialogMessage(dialogTextX(), text);
    });
    return readKeystroke();
}

// The classic message, and below it what the system said where the
// controller could not be reached at all ("could not open /dev/port:
// Permission denied").
void notFound()
{
    settleLink();
    const KeyboardController* controller = kbc();
    const std::string why = controller ? controller->diagnostic() : std::string();
    const auto draw = [&why] {
        if (!why.empty()) dialogNote(why);
        writeAt(dialogTextX(), dialogLineY(), kYellow, kBlack, NOTFOUND);
    };
    draw();
    const ResizeRedraw followsResize([&draw] {
        drawBox();
        draw();
    });
    readKeystroke();
}

// Box and prompt; true when Enter was pressed.
bool openEncoderDialog(const char* title)
{
    gDialogTitle = title;
    gPhaseTitle = nullptr;
    const auto draw = [] {
        drawBox();
        writeAt(dialogTextX(), dialogLineY(), kYellow, kBlack, PROMPT);
    };
    draw();
    const ResizeRedraw followsResize(draw);
    // The whole keystroke: an extended key's second code left behind would
    // reach the main screen as a plain key (Alt+] as Esc, Alt+X as '-').
    const int k = readKeystroke();
    blankPromptLine();
    return k == key::Enter;
}

// V after a save; true when every byte read back as written.
bool verify()
{
    clearDialogLine();
    const TransferResult r = verifyVEX8(kBarProgress);
    switch (r.status) {
    case TransferResult::NotFound: notFound(); break;
    case TransferResult::ReadFailed: outcome(VERIFYFAILED, r.address, -1); break;
    case TransferResult::Differs: outcome(VERIFYDIFFERS, r.address, r.wrote, r.read); break;
    default: outcome(VERIFIED, r.bytes); break;
    }
    return r.status == TransferResult::Done;
}

}  // namespace

bool writeCFGtoVEX8()
{
    bool saved = false;
    if (openEncoderDialog(VEX8SAVETITLE)) {
        const TransferResult r = saveToVEX8(kBarProgress);
        if (r.status == TransferResult::NotFound) {
            notFound();
        } else if (r.status == TransferResult::Done) {
            saved = true;
            const int k = outcome(SAVEDONE);
            if (k == 'V' || k == 'v') saved = verify();
        } else {
            outcome(SAVEERROR);
        }
    }
    closeDialogBox();
    flushKeys();
    return saved;
}

bool readCFGfromVEX8()
{
    TransferResult r{TransferResult::NotFound};
    if (openEncoderDialog(VEX8READTITLE)) {
        r = loadFromVEX8(kBarProgress);
        switch (r.status) {
        case TransferResult::NotFound: notFound(); break;
        case TransferResult::ReadFailed: outcome(READERROR, r.address, -1); break;
        case TransferResult::Refused: outcome(READERROR, r.address, r.value); break;
        default: break;
        }
    }
    closeDialogBox();
    return r.status == TransferResult::Done;
}
