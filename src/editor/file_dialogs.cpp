#include "editor/file_dialogs.h"

#include "core/image_file.h"
#include "core/saved_state.h"
#include "editor/dialog_box.h"
#include "editor/name_field.h"
#include "platform/console/console.h"

#include <string>

namespace {

constexpr int kTitleX = 37;
constexpr int kMessageX = 28;

const char* const FILESAVETITLE = "<< SAVE FILE >>";
const char* const FILEREADTITLE = "<< READ FILE >>";
const char* const PROMPT = "File Name : ";
const char* const EXISTSMSG = "File Exists, Overwrite ? (Y/N) >> ";
const char* const CREATEERRMSG = "Error opening file!  (press any key)";
const char* const WRITEERRMSG = "Error writing file!  (press any key)";
const char* const OPENERRMSG = " Error opening File (press any key)";
const char* const FORMATERRMSG = " Bad File Format !  (press any key)";
const char* const READERRMSG = " Error reading File (press any key)";

void openFileDialog(const char* title)
{
    openDialogBox();
    dialogTitle(kTitleX, title);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(kDialogTextX, dialogLineY());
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
// failure in the open dialog. True when it loaded.
bool loadNamedFile(const std::string& name)
{
    const ImageLoad load = loadImageFile(name.c_str());
    switch (load.read.status) {
    case ImageRead::CannotOpen: report(OPENERRMSG); break;
    case ImageRead::NoLength:
    case ImageRead::WrongLength: report(FORMATERRMSG); break;
    case ImageRead::CannotRead: report(READERRMSG); break;
    case ImageRead::Read:
        if (!load.loaded()) report(FORMATERRMSG);
        break;
    }
    return load.loaded();
}

// Saves the image of the configuration as the named file (UTF-8), asking
// before it replaces one; reports a failure in the save dialog. True when it saved.
bool saveNamedFile(const std::string& name)
{
    loadEEPROMarray();
    SaveResult result = saveFile(name.c_str(), gEEPROM, kImageSize, false).result;
    if (result == SaveResult::Exists) {
        dialogMessage(kMessageX, EXISTSMSG);
        const int answer = readKeystroke();
        if (answer == 'y' || answer == 'Y') result = saveFile(name.c_str(), gEEPROM, kImageSize, true).result;
    }
    if (result == SaveResult::Saved)
        markSaved();
    else if (result == SaveResult::CannotCreate)
        report(CREATEERRMSG);
    else if (result == SaveResult::WriteFailed)
        report(WRITEERRMSG);
    return result == SaveResult::Saved;
}

}  // namespace

bool writeCFGtoFile()
{
    openFileDialog(FILESAVETITLE);
    const bool saved = enterName() && saveNamedFile(nameFromField());
    closeDialogBox();
    return saved;
}

bool readCFGfromFile()
{
    openFileDialog(FILEREADTITLE);
    const bool loaded = enterName() && loadNamedFile(nameFromField());
    closeDialogBox();
    return loaded;
}

bool readCFGatStart(const char* name)
{
    if (fileMissing(name)) return false;
    openFileDialog(FILEREADTITLE);
    _setcursortype(0);
    const bool loaded = loadNamedFile(name);
    closeDialogBox();
    return loaded;
}
