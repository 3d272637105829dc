// The encoder commands' dialogs (F3, F5): the prompt, the progress bars and the
// outcomes of the transfers, over the lower middle of the main screen.
#pragma once

// F3: after Enter, the configuration saved into the encoder; after a finished
// save, V verifies it. True when the save finished (and V, if pressed, found
// every byte as written).
bool writeCFGtoVEX8();
// F5: after Enter, the configuration loaded from the encoder. True when the
// load replaced the configuration.
bool readCFGfromVEX8();
