#include "editor/pin_error_message.h"

#include "editor/view_size.h"
#include "platform/console/console.h"

#include <cstring>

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

}  // namespace

void showCFGerrorMsg(int errVal)
{
    textcolor(kLightGrey);
    textbackground(kRed);
    if (const ErrorMessage* m = findMessage(errVal)) {
        gotoxy(m->col + boxShift(BoxAnchor::Top).x, m->row);
        cprintf("%s", m->text);
    }
}

void clearCFGerrorMsg(int errVal)
{
    textbackground(kBlue);
    if (const ErrorMessage* m = findMessage(errVal)) {
        gotoxy(m->col + boxShift(BoxAnchor::Top).x, m->row);
        cprintf("%*s", int(std::strlen(m->text)), "");
    }
}
