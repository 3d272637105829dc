// Breaking a cell's text into lines, for the charts of vex8img.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width of a piece of text, in whatever unit the chart lays out in.
using TextWidth = std::function<double(std::string_view)>;

// Breaks a text into lines no wider than `width`, after a "+" or at a blank
// where it can (the blank dropped), inside a word only when a word alone is too
// wide. By default a character is one unit wide.
std::vector<std::string> wrapped(const std::string& text, double width, const TextWidth& measure = {});
