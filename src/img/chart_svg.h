// A configuration as a wiring chart to print (vex8img show --format svg): an
// SVG picture for one landscape page, A4 or Letter.
#pragma once
#include "core/config_state.h"
#include "core/labels.h"

#include <string>
#include <string_view>

// The page, in millimetres: within A4 (297 x 210) and Letter (279.4 x 215.9)
// landscape, with a margin of more than 11 mm on every side of either.
constexpr int kSvgPageWidthMm = 257;
constexpr int kSvgPageHeightMm = 180;
// Drawing units per millimetre (the picture is laid out in tenths of a millimetre).
constexpr int kSvgUnitsPerMm = 10;

// A title line (the file's name, the counts, typematic); the matrix as a grid,
// every column headed by its number and pin, every row led by its number and
// pin, every cell its key and modifiers or "unused"; and the 24 pins of the
// header, A to X, as a strip right under the grid, each with what it carries
// (column n, row n, or free; a pin that carries more than one is drawn with a
// heavy border). Under the title a line names each pin taken twice and each
// key given twice, which a "!" marks in their headers and cells. Black on
// white, in one sans-serif font. A cell with a label has it above its key, in
// bold.
std::string chartSvg(const ConfigState& config, const std::string& fileName, const Labels& labels = Labels());

// Text made safe for an SVG's text and attribute values: the five XML
// characters escaped, control characters and bytes that are not UTF-8 shown
// as U+FFFD.
std::string svgEscaped(std::string_view text);

// How wide a text is in the chart's sans-serif font, in units of its font
// size; erring on the wide side.
double svgTextWidth(std::string_view text, bool bold = false);
