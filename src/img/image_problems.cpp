#include "img/image_problems.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "img/names.h"

namespace {

bool countInRange(int count) { return count >= 1 && count <= kMaxCount; }

// "column 1 and row 2", "column 1, column 3 and row 2".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> loadProblems(const uint8_t* image)
{
    std::vector<std::string> problems;
    const int rows = int8_t(image[kRowsAt]), cols = int8_t(image[kColsAt]);
    const std::string limits = ", out of limits (1 to " + std::to_string(kMaxCount) + ")";
    if (!countInRange(cols)) problems.push_back(std::to_string(cols) + " columns" + limits);
    if (!countInRange(rows)) problems.push_back(std::to_string(rows) + " rows" + limits);
    if (problems.empty() && rows + cols > kPins)
        problems.push_back(std::to_string(rows) + " rows and " + std::to_string(cols)
                           + " columns, more than the " + std::to_string(kPins) + " pins of the header");
    if (!problems.empty()) return problems;
    for (int i = 0; i < cols + rows; ++i) {
        const int pin = image[kPinListAt + i];
        if (pin >= 1 && pin <= kPins) continue;
        const std::string who =
            i < cols ? "column " + std::to_string(i + 1) : "row " + std::to_string(i - cols + 1);
        problems.push_back(who + " is on pin byte " + std::to_string(pin) + ", off the header (A to X)");
    }
    return problems;
}

std::vector<std::string> pinProblems()
{
    std::vector<std::string> problems;
    for (int pin = 1; pin <= kPins; ++pin) {
        std::vector<std::string> users;
        for (int i = 0; i < withinPinTables(gcols); ++i)
            if (ColDefines[i] == pin) users.push_back("column " + std::to_string(i + 1));
        for (int j = 0; j < withinPinTables(grows); ++j)
            if (RowDefines[j] == pin) users.push_back("row " + std::to_string(j + 1));
        if (users.size() > 1) problems.push_back(listed(users) + " are on the same pin, " + pinText(pin));
    }
    return problems;
}
