#include "editor/main_loop.h"

#include "core/cell_clipboard.h"
#include "core/config_model.h"
#include "core/saved_state.h"
#include "editor/cursor.h"
#include "editor/dialog_box.h"
#include "editor/encoder_dialogs.h"
#include "editor/file_dialogs.h"
#include "editor/help.h"
#include "editor/key_picker.h"
#include "editor/key_test.h"
#include "editor/keys_page.h"
#include "editor/label_box.h"
#include "editor/label_row.h"
#include "editor/main_screen.h"
#include "editor/main_screen_mouse.h"
#include "editor/name_field.h"
#include "editor/pin_error_message.h"
#include "editor/program_state.h"
#include "editor/resize_redraw.h"
#include "editor/screen_geometry.h"
#include "editor/undo_redo.h"
#include "editor/view_fit.h"
#include "editor/view_size.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

namespace {

void fullRedraw()
{
    redrawScreen();
    highlightSelection(1);
}

void afterCountChange(bool changed)
{
    if (!changed) return;
    setView(1, 1);
    fullRedraw();
}

// An arrow key: the highlight off, the cursor moved (the view redrawn when it
// scrolled), the highlight on.
void moveSelection(int code)
{
    highlightSelection(0);
    const int firstRow = gcurrow, firstCol = gcurcol;
    if (moveCursor(code)) {
        if (gcurrow != firstRow) matrixRowsScrolled(gcurrow - firstRow);
        if (gcurcol != firstCol) matrixColumnsScrolled(gcurcol - firstCol);
        redrawView();
    }
    highlightSelection(1);
}

// The matrix area again, after a dialog or a message inside it.
void redrawMatrixArea()
{
    textcolor(kLightGrey);
    textbackground(kBlue);
    drawmatbox();
    highlightSelection(1);
}

// F2, F3 and Ctrl-S: the save runs only when the pins pass the check; true
// when it saved.
bool validationGate(bool (*save)())
{
    const int result = verifyCFG();
    bool saved = false;
    if (result == 1) {
        saved = save();
    } else {
        showCFGerrorMsg(result);
        {
            const ResizeRedraw followsResize([result] { showCFGerrorMsg(result); });
            readKeystroke();
        }
        clearCFGerrorMsg(result);
    }
    redrawMatrixArea();
    return saved;
}

// Ctrl-S; true when it saved and its confirmation shows.
bool quickSave()
{
    if (!validationGate(saveCFGtoCurrentFile)) return false;
    showSaveConfirmation();
    return true;
}

// After a load, whatever its outcome: a loaded configuration counts as saved,
// the cursor and the view go back to the start. Returns `loaded`.
bool afterLoad(bool loaded)
{
    if (loaded) markSaved();
    cursorToStart();
    fullRedraw();
    return loaded;
}

// An extended key; true when it loaded a configuration (F4, F5).
bool extendedKey(int code)
{
    switch (code) {
    case key::Up:
    case key::Down:
    case key::Left:
    case key::Right:
    case key::Home:
    case key::End:
    case key::PgUp:
    case key::PgDn: moveSelection(code); break;
    case key::F1: showHelpMessage(); break;
    case key::F2: validationGate(writeCFGtoFile); break;
    case key::F3: validationGate(writeCFGtoVEX8); break;
    case key::F4: return afterLoad(readCFGfromFile());
    case key::F5: return afterLoad(readCFGfromVEX8());
    case key::F7: runKeyTest(); break;
    case key::Delete:
        if (onCell()) {
            clearCell(cellUnderCursor());
            highlightSelection(1);
        }
        break;
    default: break;
    }
    return false;
}

void pinLetterKey(int code)
{
    if (code >= 'a' && code <= 'x') code -= 'a' - 'A';
    if (code < 'A' || code > 'X') return;
    if (onColumnPinLine())
        setPin(ColDefines, columnUnderCursor() - 1, code);
    else
        setPin(RowDefines, rowUnderCursor() - 1, code);
    // A pin of either kind may make or end a clash on the other's marks.
    labelcols();
    labelrows();
    highlightSelection(1);
}

// A click on the text of the quit box answers Y.
bool clickOnQuitQuestion(const con::Input& answer)
{
    const con::MouseEvent* m = answer.mouse();
    const ScreenPlace s = boxShift(BoxAnchor::Middle);
    return m && m->row == 16 + s.y && m->col >= 32 + s.x && m->col <= 57 + s.x;
}

// The quit box in the middle of the screen, with its question.
void drawQuitBox()
{
    const ScreenPlace s = boxShift(BoxAnchor::Middle);
    textbackground(kBlack);
    window(31 + s.x, 16 + s.y, 60 + s.x, 18 + s.y);
    clrscr();
    textcolor(kYellow);
    textbackground(kCyan);
    window(30 + s.x, 15 + s.y, 59 + s.x, 17 + s.y);
    clrscr();
    window(1, 1, screenCols(), screenRows());
    textbackground(kBlack);
    gotoxy(32 + s.x, 16 + s.y);
    cprintf(configSaved() ? " QUIT - Are you Sure? (Y) " : " Quit WITHOUT SAVING? (Y) ");
}

// Asks whether to quit, in a box in the middle of the screen; true when the
// user confirmed it.
bool quitConfirmed()
{
    drawQuitBox();
    const ResizeRedraw followsResize(drawQuitBox);
    const con::Input input = con::readInput();
    const int answer = input.keystroke();
    if (answer == key::Enter || answer == 'y' || answer == 'Y' || clickOnQuitQuestion(input)) return true;
    fullRedraw();
    return false;
}

void topFieldKey(int code)
{
    if (code != key::Plus && code != key::Minus) return;
    switch (gcusx) {
    case 1: afterCountChange(code == key::Plus ? raiseRows() : lowerRows()); break;
    case 2: afterCountChange(code == key::Plus ? raiseCols() : lowerCols()); break;
    case 3:
        switchTypematic();
        highlightSelection(1);
        break;
    default: break;
    }
}

void cellCommand(int code)
{
    const int cell = cellUnderCursor();
    int flag = 0;
    switch (code) {
    case key::Enter:
        runKeyPicker(cell);
        fullRedraw();
        return;
    case 'A':
    case 'a': flag = kModAlt; break;
    case 'C':
    case 'c': flag = kModCtrl; break;
    case 'S':
    case 's': flag = kModShift; break;
    case 'L':
    case 'l':
        runLabelBox(columnUnderCursor(), rowUnderCursor());
        fullRedraw();
        return;
    case key::CtrlC: copyCell(columnUnderCursor(), rowUnderCursor()); return;
    case key::CtrlX:
        if (cutCell(columnUnderCursor(), rowUnderCursor())) highlightSelection(1);
        return;
    case key::CtrlV:
        if (pasteCell(columnUnderCursor(), rowUnderCursor())) highlightSelection(1);
        return;
    default: return;
    }
    if (switchModifier(cell, flag))
        highlightSelection(1);
    else if (thirdModifier(cell, flag))
        cprintf("\a");  // refused, and heard
}

}  // namespace

int editorMain(const char* file)
{
    editorDefaults();
    editorShow();
    if (file != nullptr) {
        offerFileName(file);
        afterLoad(readCFGatStart(file));
    }
    return editorLoop();
}

void editorShow()
{
    fitViewToTerminal();
    mainmenu();
    textcolor(kLightGrey);
    textbackground(kBlue);
    drawmatbox();
    highlightSelection(1);
}

int editorLoop()
{
    int stayprg = 1;
    bool confirmation = false;  // a quick save's, until the next key
    while (stayprg) {
        showLabelRow();
        const con::Input input = con::readInputWithWheel();
        int keystroke = input.keystroke();
        if (keystroke == key::ext(key::Resize)) {
            if (fitViewToTerminal()) {
                fullRedraw();
                confirmation = false;  // its box went with the screen
            }
            continue;
        }
        if (confirmation) {
            closeDialogBox();
            redrawMatrixArea();
            confirmation = false;
        }
        if (const con::MouseEvent* m = input.mouse()) keystroke = mainScreenMouse(*m);
        if (keystroke == key::CtrlS) {
            confirmation = quickSave();
            continue;
        }
        if (keystroke == key::CtrlZ || keystroke == key::CtrlY) {
            undoKey(keystroke == key::CtrlY);
            continue;
        }
        if (keystroke == '?') {
            showKeysPage();
            continue;
        }
        const EditPlace place = editPlaceFor(keystroke);
        beginEdit();
        bool loaded = false;
        if (key::isExtended(keystroke)) {
            loaded = extendedKey(key::second(keystroke));
        } else if (keystroke != key::Esc && (onColumnPinLine() || onRowPin())) {
            pinLetterKey(keystroke);
        } else if (keystroke == key::Esc) {
            if (quitConfirmed()) stayprg = 0;
        } else if (onTopFields()) {
            topFieldKey(keystroke);
        } else if (onCell()) {
            cellCommand(keystroke);
        }
        if (place.kind != EditKind::Load || loaded) endEdit(place);
    }
    resetscreen();
    return 0;
}
