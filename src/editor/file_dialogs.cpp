#include "editor/file_dialogs.h"

#include "core/device_image.h"
#include "core/saved_state.h"
#include "editor/name_field.h"
#include "platform/console/console.h"
#include "platform/os/file_services.h"
#include "editor/dialog_box.h"

#include <cstring>
#include <string>

char g_buf[80];

namespace {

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

// Loads the named file (UTF-8) into the image and the configuration; reports a
// failure in the open dialog.
void loadFile(const std::string& name)
{
    const int handle = fileOpenRead(name.c_str());
    if (handle < 0) {
        report(OPENERRMSG);
        return;
    }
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
    fileClose(handle);
}

}  // namespace

void getScreenText(int xpos, int ypos, int width)
{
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
            if (answer == 'y' || answer == 'Y') result = fileReplace(name.c_str(), gEEPROM, kImageSize);
        }
        if (result == SaveResult::Saved)
            markSaved();
        else if (result == SaveResult::CannotCreate)
            report(CREATEERRMSG);
        else if (result == SaveResult::WriteFailed)
            report(WRITEERRMSG);
    }
    closeDialogBox();
}

void readCFGfromFile()
{
    openDialog(READTITLE);
    if (enterName()) loadFile(nameFromField());
    closeDialogBox();
}

void readCFGatStart(const char* name)
{
    if (fileMissing(name)) return;
    openDialog(READTITLE);
    _setcursortype(0);
    loadFile(name);
    closeDialogBox();
}
