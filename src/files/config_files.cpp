/*
 * Saves and loads the device image through a dialog box in which the screen itself holds the typed
 * name: enterName echoes keys into the field, and nameFromField reads the characters back through
 * g_buf. Saving calls loadEEPROMarray before it writes gEEPROM; loading checks the whole file
 * before it replaces gEEPROM and calls readEEPROMarray. Esc skips the file work, and both commands
 * end by closing the box.
 */
#include "files/config_files.h"

#include "config/device_image.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/file_services.h"
#include "ui/dialog_box.h"

#include <cstring>
#include <string>

char g_buf[80];

namespace {

constexpr int kFieldX = 35, kFieldY = 18, kFieldWidth = 34;  // columns 35..68
constexpr int kMessageX = 28;

const char* const SAVETITLE = "<< SAVE FILE >>";
const char* const READTITLE = "<< READ FILE >>";
const char* const PROMPT = "File Name : ";
const char* const EXISTSMSG = "File Exists, Overwrite ? (Y/N) >> ";
const char* const CREATEERRMSG = "Error opening file!  (press any key)";
const char* const WRITEERRMSG = "Error writing file!  (press any key)";
const char* const OPENERRMSG = " Error opening File (press any key)";
const char* const FORMATERRMSG = " Bad File Format !  (press any key)";
const char* const READERRMSG = " Error reading File (press any key)";

void openDialog(const char* title)
{
    openDialogBox();
    dialogTitle(37, title);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(23, 18);
    cprintf("%s", PROMPT);
    textcolor(kLightGrey);
    _setcursortype(2);
}

void report(const char* text)
{
    dialogMessage(kMessageX, text);
    readKeystroke();
}

// The file-name entry: typing over the field until Enter or Esc. True on Enter.
bool enterName()
{
    int code;
    do {
        if (wherex() < kFieldX) gotoxy(kFieldX, kFieldY);
        code = readKeystroke();
        // Extended keys are not echoed; continue goes to the loop's condition, which they do not
        // end.
        if (key::isExtended(code)) continue;
        cprintf("%c", code);
        // A line feed would take the typing below the field (and, repeated,
        // scroll the whole screen): keep the cursor on the field's row.
        if (wherey() != kFieldY) gotoxy(wherex(), kFieldY);
        // After column 68 the cursor would leave the field, so it steps back and further typing
        // replaces the last character.
        if (wherex() == kFieldX + kFieldWidth) gotoxy(kFieldX + kFieldWidth - 1, kFieldY);
    } while (code != key::Enter && code != key::Esc);
    _setcursortype(0);
    return code == key::Enter;
}

// The typed name, trailing blanks removed, in g_buf; in UTF-8 for the system.
std::string nameFromField()
{
    getScreenText(kFieldX, kFieldY, kFieldWidth);
    for (int n = int(std::strlen(g_buf)); n > 0 && g_buf[n - 1] == ' '; --n) g_buf[n - 1] = 0;
    return cp437ToUtf8(g_buf);
}

}  // namespace

void getScreenText(int xpos, int ypos, int width)
{
    // Two bytes for each place on the screen, the character first; 79 characters and the closing
    // zero just fill g_buf.
    uint8_t cells[2 * 79];
    if (width > 79) width = 79;
    if (width > con::kCols - xpos + 1) width = con::kCols - xpos + 1;
    if (width < 1 || !gettext(xpos, ypos, xpos + width - 1, ypos, cells)) {
        g_buf[0] = 0;
        return;
    }
    int n = 0;
    while (n < width && cells[2 * n] != 0) {
        g_buf[n] = char(cells[2 * n]);
        ++n;
    }
    g_buf[n] = 0;
}

void writeCFGtoFile()
{
    openDialog(SAVETITLE);
    if (enterName()) {
        const std::string name = nameFromField();
        loadEEPROMarray();
        SaveResult result = fileSaveNew(name.c_str(), gEEPROM, kImageSize);
        if (result == SaveResult::Exists) {
            dialogMessage(kMessageX, EXISTSMSG);
            const int answer = readKeystroke();
            // Any other answer leaves the result at Exists, which closes the dialog without a
            // message and without writing.
            if (answer == 'y' || answer == 'Y') result = fileReplace(name.c_str(), gEEPROM, kImageSize);
        }
        if (result == SaveResult::CannotCreate)
            report(CREATEERRMSG);
        else if (result == SaveResult::WriteFailed)
            report(WRITEERRMSG);
    }
    closeDialogBox();
}

void readCFGfromFile()
{
    openDialog(READTITLE);
    if (enterName()) {
        const std::string name = nameFromField();
        const int handle = fileOpenRead(name.c_str());
        if (handle < 0) {
            report(OPENERRMSG);
        } else {
            // The file is read into a local copy, so a short read or a failed check leaves the
            // configuration in gEEPROM as it was.
            uint8_t image[kImageSize];
            if (fileLength(handle) != kImageSize) {
                report(FORMATERRMSG);
            } else if (fileRead(handle, image, kImageSize) != kImageSize) {
                report(READERRMSG);
            } else if (imageCountsFault(image) != 0 || imagePinsFault(image) != 0) {
                report(FORMATERRMSG);
            } else {
                std::memcpy(gEEPROM, image, kImageSize);
                readEEPROMarray();
            }
            // Reached from every branch once the file is open, after any error message has been
            // answered.
            fileClose(handle);
        }
    }
    closeDialogBox();
}
