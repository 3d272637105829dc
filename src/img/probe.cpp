/*
 * Builds a matrix configuration whose filled cells each carry a keystroke of their own, from
 * counts and pin letters given as text. The key list is made once, in rounds of modifiers, with a
 * set of keystrokes already taken weeding out repeats. A configuration starts from the defaults,
 * then takes the columns, the rows, the checks that need both sides, and last the cells. The first
 * problem found ends the work and comes back as a message, with the configuration possibly half
 * changed.
 */
#include "img/probe.h"

#include "core/config_model.h"
#include "core/key_catalogue.h"

#include <cctype>
#include <set>

namespace {

constexpr int kF7 = 118;

bool isLetter(const CatalogueKey& k) { return k.sends.kind == Sends::Character && std::isalpha(k.sends.ch); }

// Which keys the probe takes with which modifiers, in turn.
struct Round {
    int flags;
    bool (*takes)(const CatalogueKey&);
};
// The order matters: a keystroke taken in an earlier round is not handed out again in a later one.
const Round kRounds[] = {
    {0, [](const CatalogueKey& k) { return k.number != kF7; }},
    {kModShift, [](const CatalogueKey& k) { return k.sends.kind == Sends::Character; }},
    {kModCtrl, isLetter},
    {kModAlt, isLetter},
};

// Adds the key with these flags unless it sends nothing through a terminal or
// what one already taken sends.
void take(int flags, int keyNumber, std::set<int>& sent, std::vector<KeyCandidate>& keys)
{
    int keystrokes[2];
    const int n = keystrokesOf(flags, keyNumber, keystrokes);
    // Checks all the keystrokes before inserting one, so a key refused for its second keystroke
    // leaves `sent` as it was.
    for (int i = 0; i < n; ++i)
        if (sent.count(keystrokes[i])) return;
    if (n == 0) return;
    sent.insert(keystrokes, keystrokes + n);
    keys.push_back({flags, keyNumber});
}

// A count of the command line, 1 to 23; false for anything else.
bool countOf(const std::string& text, int& count)
{
    // At most two characters, all digits, keep stoi clear of signs and overflow. For "24" `count`
    // is set to 24 before false comes back, so it must not be used then.
    if (text.empty() || text.size() > 2) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    count = std::stoi(text);
    return count >= 1 && count <= kMaxCount;
}

// The pins of one side: from the letters given, else the defaults; the count
// from the letters where it was not given. Returns what is wrong, or empty.
std::string sidePins(const std::string& what, const std::string& countText, const std::string& letters,
                     const int8_t (&defaults)[kPins], int16_t& count, int8_t (&pins)[kPins])
{
    int n = letters.empty() ? 12 : int(letters.size());
    if (!countText.empty() && !countOf(countText, n)) return "--" + what + " is 1 to 23, not " + countText;
    // A count of 5 with the letters "abc" stops here, as 3 is not 5.
    if (!letters.empty() && int(letters.size()) != n)
        return "--" + what + " " + countText + " takes " + countText + " pin letters, not " + letters;
    // Fails for letters without a count, since countOf has already bounded a given one. It also
    // keeps the loop over the letters inside `pins`.
    if (n > kMaxCount) return "more than 23 " + what;
    // Three letters replace pins[0] to pins[2]; the rest keep these defaults.
    for (int i = 0; i < kPins; ++i) pins[i] = defaults[i];
    for (size_t i = 0; i < letters.size(); ++i) {
        const int letter = std::toupper(static_cast<unsigned char>(letters[i]));
        if (letter < 'A' || letter > 'X') return "pin letters are A to X, not " + std::string(1, letters[i]);
        pins[i] = int8_t(pinOfLetter(letter));
    }
    count = int16_t(n);
    return "";
}

}  // namespace

const std::vector<KeyCandidate>& probeKeys()
{
    static const std::vector<KeyCandidate> keys = [] {
        std::vector<KeyCandidate> taken;
        std::set<int> sent;
        for (const Round& r : kRounds)
            for (int n = 1; n <= kLastKey; ++n)
                if (const CatalogueKey* k = catalogueKey(n);
                    k && k->sends.kind != Sends::Modifier && r.takes(*k))
                    take(r.flags, n, sent, taken);
        return taken;
    }();
    return keys;
}

std::string probeConfig(const ProbeShape& shape, ConfigState& config)
{
    config = defaultConfigState();
    int8_t colDefaults[kPins], rowDefaults[kPins];
    defaultPins(colDefaults, rowDefaults);
    if (std::string wrong =
            sidePins("columns", shape.columns, shape.columnPins, colDefaults, config.cols, config.colPins);
        !wrong.empty())
        return wrong;
    if (std::string wrong =
            sidePins("rows", shape.rows, shape.rowPins, rowDefaults, config.rows, config.rowPins);
        !wrong.empty())
        return wrong;
    if (config.cols + config.rows > kPins)
        return std::to_string(config.cols) + " columns and " + std::to_string(config.rows)
            + " rows are more than the header's 24 pins";
    // Letters given for one side can fall on a default pin of the other, so this waits until both
    // sides are set.
    if (const std::vector<PinClash> clashes = pinClashes(config); !clashes.empty())
        return "pin " + std::string(1, char(pinLetter(clashes[0].pin))) + " is given twice";
    const std::vector<KeyCandidate>& keys = probeKeys();
    // Runs on across columns: with 3 rows, column 2 row 1 gets keys[3].
    size_t next = 0;
    for (int col = 1; col <= config.cols; ++col)
        for (int row = 1; row <= config.rows && next < keys.size(); ++row) {
            const int cell = cellIndex(config, col, row);
            config.cells[2 * cell] = int8_t(keys[next].flags);
            config.cells[2 * cell + 1] = int8_t(keys[next].keyNumber);
            ++next;
        }
    return "";
}
