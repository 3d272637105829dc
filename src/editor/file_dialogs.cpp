#include "editor/file_dialogs.h"

#include "core/cell_labels.h"
#include "core/current_file.h"
#include "core/image_file.h"
#include "core/labels_file.h"
#include "core/saved_state.h"
#include "editor/dialog_box.h"
#include "editor/name_field.h"
#include "editor/resize_redraw.h"
#include "editor/text_field.h"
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
const char* const LABELSWRITEERRMSG = "Error writing labels (press any key)";
const char* const LABELSREADERRMSG = " Error reading labels (press any key)";
const char SAVEDTO[] = "Saved to ";
// Why Ctrl-S asks for the name after all.
const char NOFILEYET[] = "no file yet";
const char CHANGEDONDISK[] = "changed on disk since it was read";

// The open dialog's title, and the note under its message line (none: null).
const char* gOpenTitle = "";
const char* gOpenNote = nullptr;

void openFileDialog(const char* title)
{
    gOpenTitle = title;
    gOpenNote = nullptr;
    openDialogBox();
    dialogTitle(dialogX(kTitleX), title);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(dialogTextX(), dialogLineY());
    cprintf("%s", PROMPT);
    textcolor(kLightGrey);
    _setcursortype(2);
}

// A message in the open dialog, waiting for a key: the whole keystroke. The
// dialog is drawn again with it after a resize.
int ask(const char* text)
{
    dialogMessage(kMessageX, text);
    const ResizeRedraw followsResize([text, shape = con::cursorShape()] {
        openDialogBox();
        dialogTitle(dialogX(kTitleX), gOpenTitle);
        if (gOpenNote) dialogNote(gOpenNote);
        dialogMessage(kMessageX, text);
        _setcursortype(shape);
    });
    return readKeystroke();
}

void report(const char* text) { ask(text); }

// A labels file that was there but could not be read at the last load.
std::string gUnreadLabels;

// The labels beside a configuration file just loaded become the labels: none
// where there is no labels file. One that cannot be read, and the first line
// of it that cannot, are reported in the open dialog.
void loadLabelsBeside(const std::string& name)
{
    const LabelsRead read = readLabelsFile(labelsPathFor(name).c_str());
    gLabels = read.text.labels;
    markLabelsSaved();
    const bool unread = read.status == LabelsRead::CannotOpen || read.status == LabelsRead::CannotRead;
    gUnreadLabels = unread ? labelsPathFor(name) : std::string();
    if (unread) {
        report(LABELSREADERRMSG);
    } else if (!read.text.warnings.empty()) {
        const std::string message =
            " Bad label on line " + std::to_string(read.text.warnings[0].line) + "  (press any key)";
        report(message.c_str());
    }
}

// Writes the labels in use beside a configuration file just saved (removing
// a labels file that would be empty); true when they are on disk.
bool saveLabelsBeside(const std::string& name)
{
    const std::string path = labelsPathFor(name);
    const Labels labels = labelsInUse();
    // No labels where a labels file could not be read: that file stays.
    const bool keep = labels.empty() && path == gUnreadLabels;
    if (!keep && writeLabelsFile(path.c_str(), labels).result != SaveResult::Saved) return false;
    markLabelsSaved();
    return true;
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
    if (load.loaded()) {
        setCurrentFile(name, before);
        loadLabelsBeside(name);
    }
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
        const int answer = ask(EXISTSMSG);
        if (answer == 'y' || answer == 'Y') result = saveFile(name.c_str(), gEEPROM, kImageSize, true).result;
    }
    const bool saved = afterSave(name, result);
    if (saved && !saveLabelsBeside(name)) report(LABELSWRITEERRMSG);
    return saved;
}

// The file dialog with its title and, when given, a note on why it asks,
// reading the name (drawn again on a resize while it does).
bool enterNameIn(const char* title, const char* why)
{
    const auto draw = [title, why] {
        openFileDialog(title);
        if (why) {
            gOpenNote = why;
            dialogNote(why);
            textcolor(kLightGrey);  // the typing's colours again
            textbackground(kBlack);
        }
    };
    draw();
    const ResizeRedraw followsResize(draw);
    return enterName();
}

// The save dialog as F2 opens it, with a note on why when Ctrl-S opened it.
bool saveDialog(const char* why)
{
    const bool saved = enterNameIn(FILESAVETITLE, why) && saveNamedFile(nameFromField());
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
    const bool loaded = enterNameIn(FILEREADTITLE, nullptr) && loadNamedFile(nameFromField());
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
    if (result == SaveResult::Saved && afterSave(name, result) && saveLabelsBeside(name)) return true;
    // A failure, of the file or of its labels, is told in the save dialog.
    openFileDialog(FILESAVETITLE);
    _setcursortype(0);
    if (result == SaveResult::Saved)
        report(LABELSWRITEERRMSG);
    else
        afterSave(name, result);
    closeDialogBox();
    return false;
}

void showSaveConfirmation()
{
    openDialogBox();
    dialogTitle(dialogX(kTitleX), FILESAVETITLE);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(dialogTextX(), dialogLineY());
    cprintf("%s", SAVEDTO);
    // Cell by cell: every code is its glyph, none moves the cursor.
    const int x = wherex();
    const std::string name = shownName(currentFileName(), size_t(dialogLineRight() - x + 1));
    putCells(x, dialogLineY(), name, 0x07);  // light grey on black
}
