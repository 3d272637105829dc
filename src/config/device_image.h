// The 512-byte device image (the encoder's memory, and a configuration file's
// content) and its conversion to and from the configuration.
#pragma once
#include <cstdint>

constexpr int kImageSize = 512;
extern uint8_t gEEPROM[kImageSize];

int colpos(int cpos);
int rowpos(int rpos);
void loadEEPROMarray();
void readEEPROMarray();
