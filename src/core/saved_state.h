// Whether the configuration holds unsaved changes: it counts as saved while it
// equals, in what is in use, the state last saved or loaded, and its labels in
// use those last written beside a file or read from one.
#pragma once

// The configuration as it stands is now the saved one: the defaults at
// start-up, a successful save to a file or the encoder, a load.
void markSaved();
// The labels in use as they stand are now those on disk: the none of a start,
// a save to a file, a load from one. The encoder holds no labels: its saves
// and loads leave this alone.
void markLabelsSaved();
bool configSaved();
// The save last marked is known not to have taken (the encoder was found to
// hold something else): the state saved before it counts again.
void withdrawSave();
