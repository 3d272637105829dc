#include "device/transfers.h"

void writeCFGtoVEX8() {}
void readCFGfromVEX8() {}
void flushKbd() {}
