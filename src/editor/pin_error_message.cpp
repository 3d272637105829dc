/*
 * Paints and erases the two-row notice for a failed pin check, inside the matrix area. The result
 * code selects an entry in a constant table that holds the place and fixed text of the first row,
 * while the second row is worked out from the configuration each time it is shown. Showing and
 * clearing use the same entry and the same horizontal shift, so the blanks land where the text was
 * as long as the view has not changed in between.
 */
#include "editor/pin_error_message.h"

#include "editor/view_size.h"
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/first_clash.h"
#include "platform/console/console.h"

#include <cstring>
#include <string>

namespace {

struct ErrorMessage {
    int code;
    int col, row;
    const char* text;
};

constexpr ErrorMessage kMessages[] = {
    {-3, 15, 8, " ERROR - Same Pin Defined to more than one Column! "},
    {-4, 15, 12, " ERROR - Same Pin Defined to more than one Row! "},
    {-5, 15, 10, " ERROR - A Row and a Column are Defined to the same Pin! "},
};

const ErrorMessage* findMessage(int code)
{
    for (const auto& m : kMessages)
        if (m.code == code) return &m;
    return nullptr;
}

std::string userText(const PinUser& u) { return (u.row ? "row " : "column ") + std::to_string(u.number); }

// " column 7 and row 1 on pin G ", or nothing when the pins are apart.
std::string clashText()
{
    const std::optional<PinPair> pair = firstClash(captureConfig());
    if (!pair) return "";
    return std::string(1, ' ')
        .append(userText(pair->first))
        .append(" and ")
        .append(userText(pair->second))
        .append(" on pin ")
        .append(1, char(pinLetter(pair->pin)))
        .append(1, ' ');
}

}  // namespace

void showCFGerrorMsg(int errVal)
{
    textcolor(kLightGrey);
    textbackground(kRed);
    if (const ErrorMessage* m = findMessage(errVal)) {
        gotoxy(m->col + boxShift(BoxAnchor::Top).x, m->row);
        cprintf("%s", m->text);
        gotoxy(m->col + boxShift(BoxAnchor::Top).x, m->row + 1);
        cprintf("%s", clashText().c_str());
    }
}

void clearCFGerrorMsg(int errVal)
{
    textbackground(kBlue);
    if (const ErrorMessage* m = findMessage(errVal)) {
        // The first row's length serves for both: a clash between two columns with two-digit
        // numbers takes 34 characters, and the shortest message is 48.
        const int width = int(std::strlen(m->text));
        for (int row = m->row; row <= m->row + 1; ++row) {
            gotoxy(m->col + boxShift(BoxAnchor::Top).x, row);
            cprintf("%*s", width, "");
        }
    }
}
