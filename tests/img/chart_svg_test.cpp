#include "img/chart_svg.h"
#include "img_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// One element of the chart as it writes them, one a line.
struct Element {
    std::string tag;
    std::map<std::string, std::string> attributes;
    std::string content;  // of a text, its tags and entities taken out
    bool bold = false;  // all or part of it
    // Throws when the attribute is missing, which fails the test. Only the leading number counts,
    // so a unit after it is ignored.
    double number(const char* name) const { return std::stod(attributes.at(name)); }
};

std::vector<Element> elementsOf(const std::string& svg)
{
    // The groups are tag, attributes, content and closing tag. The content is matched as short as
    // possible, so the last closing tag stays out of it while inner tags remain. A line that holds
    // only a closing tag does not match and is skipped.
    static const std::regex element(R"(^<(\w+)([^>]*?)/?>(.*?)(</\w+>)?$)");
    static const std::regex attribute(R"re(([\w-]+)="([^"]*)")re");
    static const std::regex tags("<[^>]*>");
    std::vector<Element> out;
    std::istringstream in(svg);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, element)) continue;
        // Inner tags go before the entities are decoded. The other way round, an escaped < in a
        // name would look like the start of a tag and take text with it.
        Element e{m[1], {}, std::regex_replace(std::string(m[3]), tags, "")};
        const std::string attrs = m[2];
        // Looks at the whole line, so one bold part marks the whole text, which areaOfText then
        // measures as bold throughout.
        e.bold = line.find("font-weight=\"bold\"") != std::string::npos;
        for (std::sregex_iterator a(attrs.begin(), attrs.end(), attribute), end; a != end; ++a)
            e.attributes[(*a)[1]] = (*a)[2];
        // The ampersand comes last: decoded first, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        for (const auto& [entity, ch] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t at; (at = e.content.find(entity)) != std::string::npos;)
                e.content.replace(at, std::string_view(entity).size(), ch);
        out.push_back(e);
    }
    return out;
}

struct Area {
    double x0, y0, x1, y1;
    bool holds(const Area& a) const
    {
        // Half a unit is 0.05 mm, as the page has 10 units to the millimetre.
        constexpr double slack = 0.5;
        return a.x0 >= x0 - slack && a.x1 <= x1 + slack && a.y0 >= y0 - slack && a.y1 <= y1 + slack;
    }
};

// Where a text's letters lie on the page, by the chart's own measure of them.
Area areaOfText(const Element& t)
{
    const double size = t.number("font-size"), x = t.number("x"), y = t.number("y");
    // The measure is for a font size of 1, so it is scaled by the size.
    const double w = svgTextWidth(t.content, t.bold) * size;
    const std::string anchor = t.attributes.count("text-anchor") ? t.attributes.at("text-anchor") : "start";
    // With x = 100 and a width of 40, the left edge is 80 for middle, 60 for end and 100 for
    // start.
    const double left = anchor == "middle" ? x - w / 2 : anchor == "end" ? x - w : x;
    // y is the baseline: at size 40 and y = 100 the letters are taken to reach from 68 to 110.
    Area a{left, y - 0.8 * size, left + w, y + 0.25 * size};
    if (t.attributes.count("transform")) {  // rotate(-90 cx cy)
        double cx = 0, cy = 0;
        // A transform of another form fails here, since the turned area below holds only for a
        // quarter turn to the left.
        EXPECT_EQ(std::sscanf(t.attributes.at("transform").c_str(), "rotate(-90 %lf %lf)", &cx, &cy), 2);
        // The turn takes x, y to cx + y - cy, cy - (x - cx), so the old right edge becomes the
        // top. Round 100, 100 the area 80, 68 - 120, 110 becomes 68, 80 - 110, 120.
        a = {cx + a.y0 - cy, cy - (a.x1 - cx), cx + a.y1 - cy, cy - (a.x0 - cx)};
    }
    return a;
}

Area areaOfRect(const Element& r)
{
    return {r.number("x"), r.number("y"), r.number("x") + r.number("width"),
            r.number("y") + r.number("height")};
}

// The longest texts a cell can show, all three modifiers and unnamed keys
// among them, and empty cells, over the whole matrix.
void fillWithLongTexts(int cols, int rows)
{
    const CellSpec kinds[] = {{0, 0, kModCtrl | kModAlt, 108},
                              {0, 0, kModAlt | kModShift, 124},
                              {0, 0, kModCtrl | kModShift, 125},
                              {0, 0, kModShift, 15},
                              {0, 0, 7 | 0x38, 57},
                              {0, 0, kModCtrl, 255},
                              {0, 0, 0, 0}};
    std::string colPins, rowPins;
    for (int i = 0; i < cols; ++i) colPins += char('A' + i);
    for (int j = 0; j < rows; ++j) rowPins += char('A' + cols + j);
    setUp(colPins.c_str(), rowPins.c_str(), {}, true);
    int n = 0;
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r, ++n) {
            const CellSpec& k = kinds[n % std::size(kinds)];
            putCell(c, r, k.flags, k.key);
        }
}

}  // namespace

TEST(ChartSvg, EscapesWhatTheNameMayHold)
{
    // U+FFFD, the replacement character. A well-formed character that may not stand in the chart
    // becomes one of these, but malformed input becomes one for each byte: U+FFFE gives one and
    // the four bytes after it give four, five in all.
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        std::string text, want;
    } cases[] = {
        {"panel.cfg", "panel.cfg"},
        {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
        {"caf\xC3\xA9 \xE2\x98\xBA.cfg", "caf\xC3\xA9 \xE2\x98\xBA.cfg"},
        {"\x1B[2J\t\n", bad + "[2J" + bad + bad},
        {"\x7F\xC2\x85", bad + bad},  // DEL and a C1 control
        {"\xC3", bad},  // cut short
        {"\xC0\xAF\xE0\x80\xAF", bad + bad + bad + bad + bad},  // overlong
        {"\xED\xA0\x80", bad + bad + bad},  // a surrogate
        {"\xEF\xBF\xBE\xF4\x90\x80\x80", bad + bad + bad + bad + bad},  // U+FFFE, beyond U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(svgEscaped(c.text), c.want) << c.text;
}

// The three largest shapes of matrix, every cell holding one of the longest
// texts: one page, every text inside the box it belongs to, every cell's text
// there, unused cells marked, the 24 pins with what they carry.
TEST(ChartSvg, LargestMatricesFitThePage)
{
    for (const auto& [cols, rows] : {std::pair{23, 1}, {12, 12}, {1, 23}}) {
        SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
        fillWithLongTexts(cols, rows);
        const std::string svg = chartSvg(fixture().config, "panels/arcade.cfg");
        const std::vector<Element> elements = elementsOf(svg);
        ASSERT_FALSE(elements.empty());
        const Element& root = elements[0];
        ASSERT_EQ(root.tag, "svg");
        EXPECT_EQ(root.attributes.at("width"), "257mm");
        EXPECT_EQ(root.attributes.at("height"), "180mm");
        EXPECT_EQ(root.attributes.at("viewBox"), "0 0 2570 1800");
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

        std::vector<Area> boxes;
        for (const Element& e : elements)
            if (e.tag == "rect") boxes.push_back(areaOfRect(e));
        ASSERT_FALSE(boxes.empty());
        const Area page = boxes[0];
        EXPECT_TRUE(Area({0, 0, 2570, 1800}).holds(page));
        std::map<std::string, int> texts;
        std::string all;
        for (const Element& e : elements) {
            if (e.tag == "rect") {
                EXPECT_TRUE(page.holds(areaOfRect(e))) << e.attributes.at("x");
            }
            if (e.tag != "text") continue;
            ++texts[e.content];
            all += e.content + " ";
            // The smallest box round the text's middle must hold all of it.
            const Area a = areaOfText(e);
            const double mx = (a.x0 + a.x1) / 2, my = (a.y0 + a.y1) / 2;
            const Area* in = &page;
            for (const Area& b : boxes)
                if (b.x0 <= mx && mx <= b.x1 && b.y0 <= my && my <= b.y1
                    && (b.x1 - b.x0) * (b.y1 - b.y0) < (in->x1 - in->x0) * (in->y1 - in->y0))
                    in = &b;
            EXPECT_TRUE(in->holds(a))
                << "\"" << e.content << "\" at " << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1
                << " leaves its box " << in->x0 << "," << in->y0 << " - " << in->x1 << "," << in->y1;
            EXPECT_GE(e.number("font-size"), 14) << e.content << ": too small to read";
        }
        const int cells = cols * rows, unused = cells / 7;
        EXPECT_EQ(texts["unused"], unused);
        for (const char* key : {"Keypad", "Print", "Scroll", "Backspace", "Right", "key 255"}) {
            size_t n = 0;
            for (size_t at = all.find(key); at != std::string::npos; at = all.find(key, at + 1)) ++n;
            EXPECT_GE(n, size_t(cells / 7)) << key;
        }
        EXPECT_NE(all.find("arcade.cfg"), std::string::npos);
        EXPECT_NE(all.find(std::to_string(rows) + (rows == 1 ? " row, " : " rows, ") + std::to_string(cols)),
                  std::string::npos);
        EXPECT_NE(all.find("typematic on"), std::string::npos);
        EXPECT_EQ(texts["free"], 24 - cols - rows);
        EXPECT_EQ(texts["column"], cols + 1) << "one a pin, and the corner of the grid";
        EXPECT_EQ(texts["row"], rows + 1);
        for (char pin = 'A'; pin <= 'X'; ++pin) EXPECT_EQ(texts[std::string(1, pin)], 1) << pin;
    }
}

// Pins that collide: the strip lists every column and row on the pin, up to
// three, and draws the pin with a heavy border.
TEST(ChartSvg, PinsTakenTwiceStandOut)
{
    setUp("AAAAB", "A", {{1, 1, 0, 112}});
    const std::vector<Element> elements = elementsOf(chartSvg(fixture().config, "x.cfg"));
    int heavy = 0;
    std::vector<std::string> underA;
    bool inA = false;
    for (const Element& e : elements) {
        if (e.tag == "rect" && e.attributes.count("stroke-width") && e.attributes.at("stroke-width") == "8"
            && e.attributes.at("fill") != "none")
            ++heavy;
        if (e.tag != "text") continue;
        if (e.content == "A" || e.content == "B")
            inA = e.content == "A";
        else if (inA)
            underA.push_back(e.content);
    }
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(underA, (std::vector<std::string>{"column", "1", "column", "2", "and", "3 more"}));
}

// A name longer than the line keeps its end, and the title fits.
TEST(ChartSvg, LongNamesKeepTheirEnd)
{
    loadImage(smallFixture());
    const std::string name = std::string(300, 'd') + "/panel&co.cfg";
    const std::vector<Element> elements = elementsOf(chartSvg(fixture().config, name));
    const auto title =
        std::find_if(elements.begin(), elements.end(), [](const Element& e) { return e.tag == "text"; });
    ASSERT_NE(title, elements.end());
    EXPECT_EQ(title->content.substr(0, 3), "\xE2\x80\xA6");
    EXPECT_NE(title->content.find("panel&co.cfg: 3 rows, 4 columns, typematic off"), std::string::npos);
    // Its name in bold, the rest not.
    const std::string rest = title->content.substr(title->content.find(": "));
    const double width = (svgTextWidth(title->content.substr(0, title->content.size() - rest.size()), true)
                          + svgTextWidth(rest))
        * title->number("font-size");
    EXPECT_LE(title->number("x") + width, 2570);
}

namespace {

std::vector<std::string> textsOf(const std::vector<Element>& elements)
{
    std::vector<std::string> out;
    for (const Element& e : elements)
        if (e.tag == "text") out.push_back(e.content);
    return out;
}

}  // namespace

// A pin taken twice and a key given twice: named in a line under the title,
// and marked where they are, on the pin's headers and in both cells.
TEST(ChartSvg, ClashesAndRepeatedKeysAreNamedAndMarked)
{
    setUp("ABA", "MN", {{2, 1, kModCtrl, 112}, {2, 2, kModCtrl, 112}, {3, 2, 0, 60}});
    const std::vector<std::string> texts = textsOf(elementsOf(chartSvg(fixture().config, "x.cfg")));
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1],
              "! column 1 and column 3 are on the same pin, A; column 2, row 2 has the same key as column 2, "
              "row 1: Ctrl+F1")
        << "right under the title";
    auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
    EXPECT_EQ(count("! pin A"), 2);
    EXPECT_EQ(count("pin B"), 1);
    EXPECT_EQ(count("! Ctrl+F1"), 2);
    EXPECT_EQ(count("Left Alt"), 1) << "no mark on a key given once";

    // Three of them: each item, commas and all, apart from the next by "; ".
    setUp("ABA", "MN", {{2, 1, kModCtrl, 112}, {2, 2, kModCtrl, 112}, {3, 1, 0, 60}, {3, 2, 0, 60}});
    EXPECT_EQ(textsOf(elementsOf(chartSvg(fixture().config, "x.cfg")))[1],
              "! column 1 and column 3 are on the same pin, A; column 2, row 2 has the same key as column 2, "
              "row 1: Ctrl+F1; column 3, row 2 has the same key as column 3, row 1: Left Alt");

    setUp("AB", "MN", {{1, 1, 0, 112}, {2, 2, 0, 113}});
    for (const std::string& t : textsOf(elementsOf(chartSvg(fixture().config, "x.cfg"))))
        EXPECT_NE(t.rfind("! ", 0), 0u) << t;
}

// Far more repeats than a line holds: as many as fit, and how many more.
TEST(ChartSvg, TheNoticeFitsItsLine)
{
    fillWithLongTexts(12, 12);
    const std::vector<Element> elements = elementsOf(chartSvg(fixture().config, "x.cfg"));
    const auto notice = std::find_if(elements.begin(), elements.end(),
                                     [](const Element& e) { return e.content.rfind("! ", 0) == 0; });
    ASSERT_NE(notice, elements.end());
    EXPECT_NE(notice->content.find(" more (vex8img check)"), std::string::npos) << notice->content;
    EXPECT_LE(areaOfText(*notice).x1, 2570);
    EXPECT_GE(notice->number("font-size"), 16);
}

// However small the matrix, the strip of pins comes right under the grid.
TEST(ChartSvg, TheStripFollowsTheGrid)
{
    for (const auto& [colPins, rowPins] : {std::pair{"A", "B"}, {"ABCDEFGHIJKL", "MNOPQRSTUVWX"}}) {
        SCOPED_TRACE(colPins);
        setUp(colPins, rowPins, {});
        const std::vector<Element> elements = elementsOf(chartSvg(fixture().config, "x.cfg"));
        double gridBottom = 0, stripTop = 0;
        for (const Element& e : elements) {
            if (e.tag == "rect" && e.attributes.at("fill") == "none") gridBottom = areaOfRect(e).y1;
            if (e.tag == "text" && e.content == "A" && e.bold) stripTop = e.number("y") - 40;
        }
        ASSERT_GT(gridBottom, 0);
        EXPECT_NEAR(stripTop - gridBottom, 60, 1);
    }
}
