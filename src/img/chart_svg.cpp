#include "img/chart_svg.h"

#include "core/config_state.h"
#include "core/first_clash.h"
#include "img/chart.h"
#include "img/image_problems.h"
#include "img/names.h"
#include "img/wrap.h"
#include "platform/console/cp437.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

constexpr double kWidth = kSvgPageWidthMm * kSvgUnitsPerMm;
constexpr double kHeight = kSvgPageHeightMm * kSvgUnitsPerMm;
constexpr double kLineHeight = 1.2;  // in font sizes
constexpr double kPad = 6;  // between a box's edge and its text
constexpr double kThin = 2, kHeavy = 8;  // line widths
const char* const kFonts = "DejaVu Sans, Verdana, Arial, Helvetica, sans-serif";

// Title, grid and strip from the top of the page down.
constexpr double kTitleFont = 40, kSmallestTitleFont = 20;
constexpr double kGridTop = 90;
constexpr double kHeaderRowHeight = 96, kHeaderColumnWidth = 150;
constexpr double kWidestCell = 420, kTallestCell = 220, kTallestTurnedCell = 700;
constexpr double kLargestCellFont = 40, kLargestHeaderFont = 32, kSmallestFont = 12;
constexpr double kCaptionFont = 26;
constexpr double kPinLetterFont = 40, kCarrierFont = 24, kCarrierNumberFont = 30;
constexpr double kPinLetterHeight = 52, kCarrierHeight = 62;  // the letter's line; a carrier's two lines
constexpr size_t kCarriersShown = 3;  // a pin with more shows two and how many more
constexpr double kNoticeBaseline = 76, kNoticeFont = 26, kSmallestNoticeFont = 16;
constexpr double kStripGap = 60;  // between the grid and the strip, its caption in it
// Before a pin that more than one column or row is on, and before a cell whose
// key and modifiers another cell has too; the line under the title says why.
const char kMark[] = "! ";

// "12", "107.5": a coordinate with one decimal at most.
std::string num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

struct Box {
    double x, y, w, h;
};

struct Style {
    double size;
    bool bold = false, italic = false;
    const char* fill = "#000000";
};

class Picture {
public:
    std::string out;

    // ` name="value"` on the element being written.
    void attribute(const char* name, const std::string& value)
    {
        out += ' ';
        out += name;
        out += "=\"";
        out += value;
        out += '"';
    }

    void rect(const Box& b, const char* fill, double stroke)
    {
        out += "<rect";
        attribute("x", num(b.x));
        attribute("y", num(b.y));
        attribute("width", num(b.w));
        attribute("height", num(b.h));
        attribute("fill", fill);
        if (stroke > 0) {
            attribute("stroke", "#000000");
            attribute("stroke-width", num(stroke));
        }
        out += "/>\n";
    }

    // One line of text; `anchor` start, middle or end at x; turned a quarter
    // to the left round `pivot`, if given.
    void text(double x, double baseline, const Style& style, const char* anchor, const std::string& content,
              const Box* pivot = nullptr)
    {
        out += "<text";
        attribute("x", num(x));
        attribute("y", num(baseline));
        attribute("font-size", num(style.size));
        if (style.bold) attribute("font-weight", "bold");
        if (style.italic) attribute("font-style", "italic");
        if (std::string_view(style.fill) != "#000000") attribute("fill", style.fill);
        if (std::string_view(anchor) != "start") attribute("text-anchor", anchor);
        if (pivot) attribute("transform", "rotate(-90 " + num(pivot->x) + " " + num(pivot->y) + ")");
        out += '>';
        out += svgEscaped(content);
        out += "</text>\n";
    }

    // Lines centred in the box, across and down; or, turned, up the box.
    void centred(const Box& b, const std::vector<std::string>& lines, const std::vector<Style>& styles,
                 bool turned = false)
    {
        const Box centre{b.x + b.w / 2, b.y + b.h / 2, 0, 0};
        const double height = turned ? b.w : b.h;
        double total = 0;
        for (size_t i = 0; i < lines.size(); ++i) total += styles[i].size * kLineHeight;
        double top = centre.y - height / 2 + (height - total) / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            const double line = styles[i].size * kLineHeight;
            // The middle of a capital letter is about 0.36 of the size above the baseline.
            text(centre.x, top + line / 2 + styles[i].size * 0.36, styles[i], "middle", lines[i],
                 turned ? &centre : nullptr);
            top += line;
        }
    }
};

// The pieces of a text that a line break never splits: broken after a "+"
// and at a blank, as wrapped() breaks it.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '+' || text[i] == ' ') {
            out.push_back(text.substr(from, i + 1 - from));
            from = i + 1;
        }
    out.push_back(text.substr(from));
    return out;
}

// The largest font size, from `largest` down to `smallest`, at which every
// text fits lines `length` long, as many as fit `across`, without breaking a
// word; `smallest` if none.
double fittingSize(const std::vector<std::string>& texts, double length, double across, double largest,
                   double smallest)
{
    for (double size = largest; size > smallest; size -= 1) {
        const TextWidth measure = [&](std::string_view t) { return svgTextWidth(t) * size; };
        bool fits = true;
        for (const std::string& t : texts) {
            for (const auto word : words(t))
                fits = fits && measure(word) <= length + svgTextWidth(" ") * size;
            fits = fits && wrapped(t, length, measure).size() * size * kLineHeight <= across;
            if (!fits) break;
        }
        if (fits) return size;
    }
    return smallest;
}

// What one pin of the header carries: "column" and its number, "row" and its number.
std::vector<std::pair<std::string, int>> carriers(const ConfigState& config, int pin, int cols, int rows)
{
    std::vector<std::pair<std::string, int>> out;
    for (int c = 1; c <= cols; ++c)
        if (config.colPins[c - 1] == pin) out.emplace_back("column", c);
    for (int r = 1; r <= rows; ++r)
        if (config.rowPins[r - 1] == pin) out.emplace_back("row", r);
    return out;
}

void title(Picture& pic, const ConfigState& config, const std::string& fileName)
{
    const std::string rest = ": " + countsLine(config);
    std::string name = fileName;
    double size = kTitleFont;
    auto width = [&] { return (svgTextWidth(name, true) + svgTextWidth(rest)) * size; };
    while (width() > kWidth - kHeavy && size > kSmallestTitleFont) size -= 1;
    // A name too long even then keeps its end, where the file's own name is.
    const std::string cut = "\xE2\x80\xA6";  // an ellipsis
    while (width() > kWidth - kHeavy && name.size() > cut.size()) {
        if (name.compare(0, cut.size(), cut) == 0) name.erase(0, cut.size());
        size_t drop = 1;  // a whole UTF-8 character
        while (drop < name.size() && (uint8_t(name[drop]) & 0xC0) == 0x80) ++drop;
        name = cut + name.substr(drop);
    }
    pic.out += "<text";
    pic.attribute("x", num(kHeavy / 2));
    pic.attribute("y", num(kTitleFont));
    pic.attribute("font-size", num(size));
    pic.out += "><tspan font-weight=\"bold\">";
    pic.out += svgEscaped(name);
    pic.out += "</tspan>";
    pic.out += svgEscaped(rest);
    pic.out += "</text>\n";
}

// How many carriers a pin of the strip shows, at most: as many lines as the
// pin that carries most needs.
size_t carrierLines(const ConfigState& config, int cols, int rows)
{
    size_t most = 1;
    for (int pin = 1; pin <= kPins; ++pin) most = std::max(most, carriers(config, pin, cols, rows).size());
    return std::min(most, kCarriersShown);
}

double stripHeight(const ConfigState& config, int cols, int rows)
{
    return kPinLetterHeight + double(carrierLines(config, cols, rows)) * kCarrierHeight + kPad;
}

// The strip of the header's pins from `top` down.
void strip(Picture& pic, const ConfigState& config, int cols, int rows, double top)
{
    const size_t shown = carrierLines(config, cols, rows);
    const double height = stripHeight(config, cols, rows), width = (kWidth - kHeavy) / kPins;
    pic.text(kHeavy / 2, top - 14, {kCaptionFont}, "start",
             "The I/O header: what each of its 24 pins carries");
    for (int pin = 1; pin <= kPins; ++pin) {
        const auto carried = carriers(config, pin, cols, rows);
        const Box box{kHeavy / 2 + (pin - 1) * width, top, width, height};
        pic.rect(box, carried.empty() ? "#eeeeee" : "#ffffff", carried.size() > 1 ? kHeavy : kThin);
        const double middle = box.x + width / 2;
        pic.text(middle, top + kPinLetterFont, {kPinLetterFont, true}, "middle", pinText(pin));
        double y = top + kPinLetterHeight;
        if (carried.empty())
            pic.text(middle, y + kCarrierFont, {kCarrierFont, false, true}, "middle", "free");
        for (size_t i = 0; i < carried.size() && i < shown; ++i, y += kCarrierHeight) {
            if (i + 1 == shown && carried.size() > shown) {
                pic.text(middle, y + kCarrierFont, {kCarrierFont}, "middle", "and");
                pic.text(middle, y + kCarrierHeight - 4, {kCarrierFont}, "middle",
                         std::to_string(carried.size() - i) + " more");
                break;
            }
            pic.text(middle, y + kCarrierFont, {kCarrierFont}, "middle", carried[i].first);
            pic.text(middle, y + kCarrierHeight - 4, {kCarrierNumberFont, true}, "middle",
                     std::to_string(carried[i].second));
        }
    }
}

// What the marks stand for, in a line under the title: every pin taken twice
// and every repeated key, as many as fit (the font shrinking first), and how
// many more there are. Nothing when there is nothing to say.
void notice(Picture& pic, const ConfigState& config)
{
    std::vector<std::string> items = pinProblems(config);
    for (const std::string& w : sameKeyWarnings(config)) items.push_back(w);
    const size_t all = items.size();
    auto line = [&] {
        // Each item may hold commas of its own: "; " between all of them.
        std::string text = kMark + listed(items, "; ", "; ");
        if (items.size() < all)
            text += "; and " + std::to_string(all - items.size()) + " more (vex8img check)";
        return text;
    };
    double size = kNoticeFont;
    while (!items.empty()) {
        while (svgTextWidth(line()) * size > kWidth - kHeavy && size > kSmallestNoticeFont) size -= 1;
        if (svgTextWidth(line()) * size <= kWidth - kHeavy || items.size() == 1) break;
        items.pop_back();
    }
    if (!items.empty()) pic.text(kHeavy / 2, kNoticeBaseline, {size}, "start", line());
}

// What the cells of the grid show, column by column: each one's key (or
// "unused"), marked where another cell has the same key; its label (UTF-8),
// empty where it has none; and both on one line, to find the font size by.
struct CellTexts {
    std::vector<std::string> keys, labels, fitted;
};
CellTexts textsOfCells(const ConfigState& config, const Labels& labels, int cols, int rows)
{
    std::set<std::pair<int, int>> repeated;  // both cells of every key that another has too
    for (const SameKey& k : sameKeys(config)) {
        repeated.insert({k.col, k.row});
        repeated.insert({k.firstCol, k.firstRow});
    }
    CellTexts out;
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
            const int cell = cellIndex(config, c, r);
            const std::string text = cellText(cellFlagsIn(config.cells, cell), cellKeyIn(config.cells, cell));
            out.keys.push_back(text.empty() ? "unused" : (repeated.count({c, r}) ? kMark : "") + text);
            out.labels.push_back(cp437ToUtf8(labels.label({c, r})));
            out.fitted.push_back(out.labels.back().empty() ? out.keys.back()
                                                           : out.labels.back() + " " + out.keys.back());
        }
    return out;
}

// The grid from its top down to `bottom` at most; returns where it ends.
double grid(Picture& pic, const ConfigState& config, const Labels& labels, int cols, int rows, double bottom)
{
    const double cellW = std::min((kWidth - kHeavy - kHeaderColumnWidth) / cols, kWidestCell);
    const double room = (bottom - kGridTop - kHeaderRowHeight) / rows;
    const double left = (kWidth - kHeaderColumnWidth - cols * cellW) / 2;
    const double top = kGridTop;

    const CellTexts cellTexts = textsOfCells(config, labels, cols, rows);
    const std::vector<std::string>&texts = cellTexts.keys, &cellLabels = cellTexts.labels;
    const std::vector<PinClash> clashes = pinClashes(config);
    auto pinLabel = [&](int pin) {
        return (pinInClash(clashes, pin) ? kMark : "") + ("pin " + pinText(pin));
    };
    // Cells much taller than wide (many columns, few rows) read better with
    // their text turned up the cell.
    const double levelH = std::min(room, kTallestCell), upH = std::min(room, kTallestTurnedCell);
    const double level =
        fittingSize(cellTexts.fitted, cellW - 2 * kPad, levelH - 2 * kPad, kLargestCellFont, kSmallestFont);
    const double up =
        fittingSize(cellTexts.fitted, upH - 2 * kPad, cellW - 2 * kPad, kLargestCellFont, kSmallestFont);
    const bool turned = up >= level + 4;
    const double cellH = turned ? upH : levelH, size = turned ? up : level;

    // Headers: a column's number over its pin; a row's the same, or on one
    // line where its row is too low for two.
    double widestPin = 0;
    for (int c = 1; c <= cols; ++c)
        widestPin = std::max(widestPin, svgTextWidth(pinLabel(config.colPins[c - 1])));
    for (int r = 1; r <= rows; ++r)
        widestPin = std::max(widestPin, svgTextWidth(pinLabel(config.rowPins[r - 1])));
    auto headSize = [](double w, double h, double widest, int lines) {
        return std::clamp(std::min((w - 2 * kPad) / widest, (h - 2 * kPad) / (lines * kLineHeight)),
                          kSmallestFont, kLargestHeaderFont);
    };
    const double colHead = headSize(cellW, kHeaderRowHeight, widestPin, 2);
    const double rowHeadTwo = headSize(kHeaderColumnWidth, cellH, widestPin, 2);
    const double rowHeadOne =
        headSize(kHeaderColumnWidth, cellH, svgTextWidth("23", true) + svgTextWidth("  ") + widestPin, 1);
    const bool rowOnOneLine = rowHeadOne > rowHeadTwo + 2;

    pic.rect({left, top, kHeaderColumnWidth, kHeaderRowHeight}, "#ffffff", kThin);
    pic.text(left + kHeaderColumnWidth - kPad, top + 28, {22}, "end", "column");
    pic.text(left + kPad, top + kHeaderRowHeight - kPad - 4, {22}, "start", "row");
    for (int c = 1; c <= cols; ++c) {
        const Box b{left + kHeaderColumnWidth + (c - 1) * cellW, top, cellW, kHeaderRowHeight};
        pic.rect(b, "#ffffff", kThin);
        pic.centred(b, {std::to_string(c), pinLabel(config.colPins[c - 1])}, {{colHead, true}, {colHead}});
    }
    for (int r = 1; r <= rows; ++r) {
        const Box b{left, top + kHeaderRowHeight + (r - 1) * cellH, kHeaderColumnWidth, cellH};
        pic.rect(b, "#ffffff", kThin);
        const std::string number = std::to_string(r), pin = pinLabel(config.rowPins[r - 1]);
        if (rowOnOneLine)
            pic.centred(b, {number + "  " + pin}, {{rowHeadOne, true}});
        else
            pic.centred(b, {number, pin}, {{rowHeadTwo, true}, {rowHeadTwo}});
    }
    const TextWidth measure = [&](std::string_view t) { return svgTextWidth(t) * size; };
    const TextWidth measureBold = [&](std::string_view t) { return svgTextWidth(t, true) * size; };
    size_t i = 0;
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r, ++i) {
            const Box b{left + kHeaderColumnWidth + (c - 1) * cellW, top + kHeaderRowHeight + (r - 1) * cellH,
                        cellW, cellH};
            const int cell = cellIndex(config, c, r);
            const bool unused = cellFlagsIn(config.cells, cell) == 0 && cellKeyIn(config.cells, cell) == 0;
            pic.rect(b, unused ? "#eeeeee" : "#ffffff", kThin);
            const double across = (turned ? cellH : cellW) - 2 * kPad;
            std::vector<std::string> lines;
            if (!cellLabels[i].empty()) lines = wrapped(cellLabels[i], across, measureBold);
            std::vector<Style> styles(lines.size(), Style{size, true});
            for (const auto& line : wrapped(texts[i], across, measure)) {
                lines.push_back(line);
                styles.push_back({size, false, unused, unused ? "#444444" : "#000000"});
            }
            pic.centred(b, lines, styles, turned);
        }
    // A heavy frame round the whole grid.
    pic.out += "<rect";
    pic.attribute("x", num(left));
    pic.attribute("y", num(top));
    pic.attribute("width", num(kHeaderColumnWidth + cols * cellW));
    pic.attribute("height", num(kHeaderRowHeight + rows * cellH));
    pic.attribute("fill", "none");
    pic.attribute("stroke", "#000000");
    pic.attribute("stroke-width", num(kHeavy / 2));
    pic.out += "/>\n";
    return top + kHeaderRowHeight + rows * cellH;
}

}  // namespace

std::string svgEscaped(std::string_view text)
{
    std::string out;
    const std::string replacement = "\xEF\xBF\xBD";
    for (size_t i = 0; i < text.size();) {
        const auto b = uint8_t(text[i]);
        // The length of a well-formed UTF-8 character starting here, or 0.
        size_t n = b < 0x80          ? 1
            : b >= 0xC2 && b <= 0xDF ? 2
            : b >= 0xE0 && b <= 0xEF ? 3
            : b >= 0xF0 && b <= 0xF4 ? 4
                                     : 0;
        char32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (size_t k = 1; k < n; ++k) {
            const auto c = i + k < text.size() ? uint8_t(text[i + k]) : 0;
            if ((c & 0xC0) != 0x80) {
                n = 0;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and beyond Unicode are not UTF-8: each of
        // their bytes stands for itself. Controls and the two non-characters
        // XML refuses are not text: each stands for one character.
        const bool wellFormed = n > 0 && !(n == 3 && cp < 0x800)
            && !(n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!wellFormed || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF) {
            out += replacement;
            i += wellFormed ? n : 1;
            continue;
        }
        switch (cp) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

double svgTextWidth(std::string_view text, bool bold)
{
    // Widths of the DejaVu Sans glyphs, the widest of the fonts asked for,
    // rounded up by kind.
    double em = 0;
    for (const char ch : text) {
        const auto c = uint8_t(ch);
        if (c >= 0x80 && (c & 0xC0) == 0x80) continue;  // inside a UTF-8 character
        if (c == ' ')
            em += 0.32;
        else if (std::string_view("il.,:;'|!`I").find(char(c)) != std::string_view::npos)
            em += 0.32;
        else if (std::string_view("fjrt()[]{}/\\").find(char(c)) != std::string_view::npos)
            em += 0.44;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
            em += 1.0;
        else if (c >= 'A' && c <= 'Z')
            em += 0.78;
        else
            em += 0.7;  // lower case, digits, "+" (0.84 in bold) and the rest
    }
    return em * (bold ? 1.12 : 1.0);
}

std::string chartSvg(const ConfigState& config, const std::string& fileName, const Labels& labels)
{
    const int cols = std::max(1, withinPinTables(config.cols)),
              rows = std::max(1, withinPinTables(config.rows));
    Picture pic;
    pic.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
    pic.attribute("xmlns", "http://www.w3.org/2000/svg");
    pic.attribute("version", "1.1");
    pic.attribute("width", std::to_string(kSvgPageWidthMm) + "mm");
    pic.attribute("height", std::to_string(kSvgPageHeightMm) + "mm");
    pic.attribute("viewBox", "0 0 " + num(kWidth) + " " + num(kHeight));
    pic.attribute("font-family", kFonts);
    pic.out += ">\n<title>";
    pic.out += svgEscaped(fileName + ": " + countsLine(config));
    pic.out += "</title>\n";
    pic.rect({0, 0, kWidth, kHeight}, "#ffffff", 0);
    title(pic, config, fileName);
    notice(pic, config);
    // The strip right under the grid, however small the matrix.
    const double stripRoom = stripHeight(config, cols, rows) + kHeavy / 2 + kStripGap;
    const double gridBottom = grid(pic, config, labels, cols, rows, kHeight - stripRoom);
    strip(pic, config, cols, rows, gridBottom + kStripGap);
    pic.out += "</svg>\n";
    return pic.out;
}
