// A private working directory for the files the program writes under a fuzz
// target.
#pragma once

namespace fuzz {

// Creates a fresh directory under $TMPDIR (or else /dev/shm, in memory, where
// it can be written, or /tmp) and makes it the working directory of the
// process; it is removed with its files when the process exits normally.
// Call once, from LLVMFuzzerInitialize, with its arguments: the relative
// paths among them (inputs, corpora, -artifact_prefix= and the like) are made
// absolute first, so that they still name what they named.
void enterScratchDir(int* argc, char*** argv);
// Removes every file in the scratch directory, so that no input sees the
// files of another.
void clearScratchDir();

}  // namespace fuzz
