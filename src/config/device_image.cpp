/*
 * Provides the zero-initialised image buffer, which the functions here never touch.
 */
#include "config/device_image.h"

uint8_t gEEPROM[kImageSize];

int colpos(int) { return 0; }
int rowpos(int) { return 0; }
void loadEEPROMarray() {}
void readEEPROMarray() {}
