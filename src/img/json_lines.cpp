/*
 * Walks the text once, character by character, tracking line, nesting depth and string state
 * without building a tree, and notes the line where each element of one list begins.
 */
#include "img/json_lines.h"

std::vector<int> cellLines(const std::string& text)
{
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false, escaped = false, cellsNext = false, inCells = false, done = false, element = false;
    std::string string;
    for (const char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            else
                string += c;
            continue;
        }
        // An element is due after the list's [ or after a comma at its level; it begins at the
        // first character that is not white space. A ] instead means the list is empty.
        if (element && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ']') {
            lines.push_back(line);
            element = false;
        }
        switch (c) {
        case '"':
            inString = true;
            string.clear();
            break;
        case ':':
            // A colon at depth 1 follows a key of the top object, and `string` still holds that
            // key.
            if (depth == 1) cellsNext = string == "cells";
            break;
        case '[':
        case '{':
            ++depth;
            // The list that is the value of the top object's "cells", once.
            if (c == '[' && depth == 2 && cellsNext && !done) inCells = done = element = true;
            break;
        case ']':
        case '}':
            if (inCells && depth == 2) inCells = element = false;
            --depth;
            break;
        case ',':
            if (inCells && depth == 2) element = true;
            if (depth == 1) cellsNext = false;
            break;
        default: break;
        }
    }
    return lines;
}
