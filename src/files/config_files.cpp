#include "files/config_files.h"

char g_buf[80];

void writeCFGtoFile() {}
void readCFGfromFile() {}
void getScreenText(int, int, int) {}
