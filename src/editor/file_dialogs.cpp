#include "editor/file_dialogs.h"

#include "core/current_file.h"
#include "core/image_file.h"
#include "core/saved_state.h"
#include "editor/dialog_box.h"
#include "editor/name_field.h"
#include "platform/console/console.h"
#include "platform/console/cp437.h"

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
const char SAVEDTO[] = "Saved to ";
// Why Ctrl-S asks for the name after all.
const char NOFILEYET[] = "no file yet";
const char CHANGEDONDISK[] = "changed on disk since it was read";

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
// failure in the open dialog. True when it loaded; the file is then the
// current one, as it was on disk before it was read.
bool loadNamedFile(const std::string& name)
{
    const std::optional<FileIdentity> before = fileIdentity(name.c_str());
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
    if (load.loaded()) setCurrentFile(name, before);
    return load.loaded();
}

// After a save of the image as the named file: a saved one is the current
// file, as it now is on disk, and the configuration counts as saved; a failure
// is reported in the open save dialog. True when it saved.
bool afterSave(const std::string& name, SaveResult result)
{
    if (result == SaveResult::Saved) {
        markSaved();
        setCurrentFile(name, fileIdentity(name.c_str()));
    } else if (result == SaveResult::CannotCreate) {
        report(CREATEERRMSG);
    } else if (result == SaveResult::WriteFailed) {
        report(WRITEERRMSG);
    }
    return result == SaveResult::Saved;
}

// Saves the image of the configuration as the named file (UTF-8), asking
// before it replaces one. True when it saved.
bool saveNamedFile(const std::string& name)
{
    loadEEPROMarray();
    SaveResult result = saveFile(name.c_str(), gEEPROM, kImageSize, false).result;
    if (result == SaveResult::Exists) {
        dialogMessage(kMessageX, EXISTSMSG);
        const int answer = readKeystroke();
        if (answer == 'y' || answer == 'Y') result = saveFile(name.c_str(), gEEPROM, kImageSize, true).result;
    }
    return afterSave(name, result);
}

// The save dialog as F2 opens it, with a note on why when Ctrl-S opened it.
bool saveDialog(const char* why)
{
    openFileDialog(FILESAVETITLE);
    if (why) {
        dialogNote(why);
        textcolor(kLightGrey);  // the typing's colours again
        textbackground(kBlack);
    }
    const bool saved = enterName() && saveNamedFile(nameFromField());
    closeDialogBox();
    return saved;
}

// Ctrl-S's way into the save dialog, offering `name` (the field stays blank
// for one it cannot show) and saying why it asks.
bool saveOfferingName(const std::string& name, const char* why)
{
    if (!name.empty()) offerFileName(name.c_str());
    return saveDialog(why);
}

// A UTF-8 name as the screen can show it: a character outside code page 437
// as "?", and one too long for `room` cells shortened to "..." and its end.
std::string shownName(const std::string& utf8, size_t room)
{
    std::string text;
    if (!utf8ToCp437(utf8, text)) {
        text.clear();
        for (unsigned char c : utf8)
            if (c < 0x80)
                text += char(c);
            else if (c >= 0xC0)
                text += '?';  // the first byte of a character; the ones after it go
    }
    if (text.size() > room) text = "..." + text.substr(text.size() - (room - 3));
    return text;
}

}  // namespace

bool writeCFGtoFile() { return saveDialog(nullptr); }

bool readCFGfromFile()
{
    openFileDialog(FILEREADTITLE);
    const bool loaded = enterName() && loadNamedFile(nameFromField());
    closeDialogBox();
    return loaded;
}

bool readCFGatStart(const char* name)
{
    // What Ctrl-S saves to, even when it cannot be loaded (it then asks).
    setCurrentFile(name, std::nullopt);
    if (fileMissing(name)) return false;
    openFileDialog(FILEREADTITLE);
    _setcursortype(0);
    const bool loaded = loadNamedFile(name);
    closeDialogBox();
    return loaded;
}

bool saveCFGtoCurrentFile()
{
    const std::string name = currentFileName();
    const CurrentFileState state = currentFileState();
    if (state == CurrentFileState::None) return saveOfferingName(name, NOFILEYET);
    if (state == CurrentFileState::Changed) return saveOfferingName(name, CHANGEDONDISK);
    loadEEPROMarray();
    const SaveResult result =
        saveFile(name.c_str(), gEEPROM, kImageSize, state == CurrentFileState::Same).result;
    if (result == SaveResult::Exists) return saveOfferingName(name, CHANGEDONDISK);  // made there meanwhile
    if (result == SaveResult::Saved) return afterSave(name, result);
    openFileDialog(FILESAVETITLE);
    _setcursortype(0);
    afterSave(name, result);
    closeDialogBox();
    return false;
}

void showSaveConfirmation()
{
    openDialogBox();
    dialogTitle(kTitleX, FILESAVETITLE);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(kDialogTextX, dialogLineY());
    cprintf("%s", SAVEDTO);
    // Cell by cell: every code is its glyph, none moves the cursor.
    const int x = wherex();
    const std::string name = shownName(currentFileName(), size_t(kDialogLineRight - x + 1));
    uint8_t cells[2 * 80];
    for (size_t i = 0; i < name.size(); ++i) {
        cells[2 * i] = uint8_t(name[i]);
        cells[2 * i + 1] = 0x07;  // light grey on black
    }
    if (!name.empty()) puttext(x, dialogLineY(), x + int(name.size()) - 1, dialogLineY(), cells);
}
