// Completing a file name typed into the file dialogs against the file system.
#pragma once
#include <string>
#include <vector>

// Every name the file system holds that begins with `typed` (code page 437
// text, as the field shows it), as the field would show it: the directory part
// as typed, then the entry's name, with '/' after a directory. Sorted; only
// names of at most `width` characters; hidden entries only when the typed part
// of their name begins with '.'; only names the field gives back as they are
// (none holding a control character, none ending in a blank).
std::vector<std::string> matchingNames(const std::string& typed, size_t width);
// The longest text that every one of `names` begins with.
std::string commonPrefix(const std::vector<std::string>& names);
