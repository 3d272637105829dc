#include "ui/cursor.h"

void highlightSelection(int) {}
int moveCursor(int) { return 0; }
