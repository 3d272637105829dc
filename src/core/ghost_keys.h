// Phantom presses of a matrix without diodes: with three switches held on
// three corners of a rectangle of the matrix, current flows back through them
// and the encoder sees the fourth corner closed too.
#pragma once
#include <vector>

// A matrix position, column and row from 1.
struct MatrixPlace {
    int col = 0, row = 0;
    bool operator==(const MatrixPlace&) const = default;
};

// Three held cells that make a ghost of a fourth: the one in its column, the
// one in its row, and the one across from it.
struct Ghost {
    bool found = false;
    MatrixPlace sameColumn, sameRow, across;
    bool operator==(const Ghost&) const = default;
};

// The held cells (in any order; `arrived` among them is passed over) that
// `arrived` may be a ghost of; the first such by the across corner's column,
// then row.
Ghost ghostOf(MatrixPlace arrived, const std::vector<MatrixPlace>& held);
