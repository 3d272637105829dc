// JSON text made by vex8img export (or by hand) back into an image (vex8img import).
#pragma once
#include "core/labels.h"

#include <cstdint>
#include <string>
#include <vector>

// Checks the whole text and, when all of it is valid, builds its 512-byte
// image into `image`. Returns one message per fault, each naming the field (a
// cell's by its column and row and the line it begins on), with `image`
// untouched; none when it imported. A key is given by name ("F1", in
// any case), by number, or both. What the editor loads but refuses to save
// (a pin taken by two columns or rows) imports, with one line for each in
// `warnings`.
// The cells' labels go to `labels` when given (a label longer than a label
// may be is cut, with a warning).
std::vector<std::string> importJson(const std::string& text, uint8_t* image,
                                    std::vector<std::string>* warnings = nullptr, Labels* labels = nullptr);
