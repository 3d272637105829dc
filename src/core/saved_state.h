// Whether the configuration holds unsaved changes: it counts as saved while it
// equals, in what is in use, the state last saved or loaded.
#pragma once

// The configuration as it stands is now the saved one: the defaults at
// start-up, a successful save to a file or the encoder, a load.
void markSaved();
bool configSaved();
// The save last marked is known not to have taken (the encoder was found to
// hold something else): the state saved before it counts again.
void withdrawSave();
