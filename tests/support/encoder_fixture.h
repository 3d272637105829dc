// A simulated encoder attached to an Editor (see encoder_rig.h), and the
// progress bar of the encoder dialogs.
#pragma once
#include "support/encoder_rig.h"
#include "support/harness.h"

using Device = EncoderOn<Editor>;

// Cells of the progress bar drawn full (character 178), columns 30 to 61 of row 18.
inline int filledCells()
{
    int n = 0;
    for (int col = 30; col <= 61; ++col) n += Editor::ch(col, 18) == 178;
    return n;
}
