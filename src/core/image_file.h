// Configuration files for vex8img: loaded the way the editor's F4 loads them,
// written so that no partial or half-replaced file is ever left under the name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

enum class ReadResult { read, unreadable, wrongLength };
// Reads the 512 bytes of a configuration file; otherwise the reason in `why`:
// it cannot be opened or read, or it is not exactly 512 bytes long.
ReadResult readImageFile(const char* path, uint8_t* image, std::string& why);
// Reads a file and, when the editor would load it, makes it the image and the
// configuration in memory; false with every reason, "; " between them, in `why`.
bool loadConfigurationFile(const char* path, std::string& why);

enum class WriteResult { written, exists, failed };
// Writes n bytes as the file `path` the way the editor's save does (a synced
// temporary file beside it, renamed over the name). Without `overwrite` an
// existing file stays as it is (exists). On a failure the reason is in `why`
// and the old file, if any, stays as it was.
WriteResult writeFileSafely(const char* path, const void* data, size_t n, bool overwrite, std::string& why);
