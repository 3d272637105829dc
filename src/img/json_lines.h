// Where things stand in a JSON text, for messages that point a person at it.
#pragma once
#include <string>
#include <vector>

// The line (from 1) on which each element of the "cells" list of the text's
// top object begins, in order; empty when there is no such list. The text is
// taken to be valid JSON.
std::vector<int> cellLines(const std::string& text);
