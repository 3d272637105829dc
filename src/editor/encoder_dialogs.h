// Saving the configuration into the encoder and loading it back.
#pragma once

void writeCFGtoVEX8();
void readCFGfromVEX8();
