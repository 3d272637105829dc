#include "editor/name_field.h"

#include "core/name_completion.h"
#include "editor/screen_geometry.h"
#include "editor/text_field.h"
#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/console/key_codes.h"

#include <cstring>
#include <vector>

char g_buf[80];

namespace {

// Columns 35 to 68 of the dialog's message line, after the prompt "File Name : ".
constexpr int kFieldWidth = 34;
TextField nameField() { return {dialogTextX() + 12, dialogLineY(), kFieldWidth}; }

char lastName[kFieldWidth + 1];  // code page 437

// Tab: the longest common prefix of the names that match; while several do,
// each further Tab (with `cycle` holding them) shows the next one.
void complete(std::vector<std::string>& cycle, size_t& next)
{
    if (!cycle.empty()) {
        showFieldText(nameField(), cycle[next]);
        next = (next + 1) % cycle.size();
        return;
    }
    const std::vector<std::string> names = matchingNames(fieldText(nameField()), kFieldWidth);
    if (names.empty()) return;
    const std::string prefix = commonPrefix(names);
    showFieldText(nameField(), prefix);
    if (names.size() > 1) {
        cycle = names;
        // A prefix that is itself one of the names is on show already: the
        // next Tab goes on to the one after it.
        next = cycle[0] == prefix ? 1 : 0;
    }
}

}  // namespace

void getScreenText(int xpos, int ypos, int width)
{
    if (width > 79) width = 79;
    if (width > con::cols() - xpos + 1) width = con::cols() - xpos + 1;
    const std::string text = screenText(xpos, ypos, width);
    std::memcpy(g_buf, text.c_str(), text.size() + 1);
}

void forgetFileName()
{
    lastName[0] = 0;
    std::memset(g_buf, 0, sizeof g_buf);
}

void offerFileName(const char* utf8)
{
    std::string name;
    if (!utf8ToCp437(utf8, name) || name.size() > size_t(kFieldWidth)) name.clear();
    std::memcpy(lastName, name.c_str(), name.size() + 1);
}

bool enterName()
{
    std::vector<std::string> cycle;
    size_t next = 0;
    return editField(nameField, lastName, [&](int code) {
        if (code == key::Tab)
            complete(cycle, next);
        else
            cycle.clear();  // any other key ends a round of completions
    });
}

std::string nameFromField()
{
    const std::string name = fieldText(nameField());
    std::memcpy(g_buf, name.c_str(), name.size() + 1);
    std::memcpy(lastName, name.c_str(), name.size() + 1);
    return cp437ToUtf8(name);
}
