// Configuration files: the one rule by which the editor (F2, F4) and vex8img
// read, check, load and write them.
#pragma once
#include "core/device_image.h"
#include "platform/os/file_services.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What reading a configuration file came to.
struct ImageRead {
    enum Status {
        Read,  // all 512 bytes
        CannotOpen,  // `error` says why (an errno value)
        NoLength,  // its length cannot be found
        WrongLength,  // not 512 bytes long: `length`
        CannotRead,  // the bytes could not all be read
    } status = Read;
    int error = 0;
    int64_t length = 0;
    // WrongLength of a file whose length says nothing: longer than an image,
    // by how much is not known (`length` is what was read of it).
    bool moreThan = false;
};

// A file whose length says nothing (a pipe, a FIFO, a terminal: its length
// reads as 0): the editor refuses it as not 512 bytes long; vex8img reads it,
// one byte beyond an image at most, so that a longer one is refused unread.
enum class Unmeasured { Refuse, Read };

// Reads the 512 bytes of a configuration file into `image`.
ImageRead readImageFile(const char* path, uint8_t* image, Unmeasured unmeasured = Unmeasured::Refuse);
// The same from an open handle (standard input), which stays open.
ImageRead readImageHandle(int handle, uint8_t* image, Unmeasured unmeasured);

// What loading a file as the editor loads it came to: read, then refused when
// the image has faults; when neither, the file is the image and the
// configuration.
struct ImageLoad {
    ImageRead read;
    std::array<uint8_t, kImageSize> image{};  // as read
    std::vector<ImageFault> faults;
    ConfigState config{};  // the image decoded, when it loaded
    bool loaded() const { return read.status == ImageRead::Read && faults.empty(); }
};
// Reads and checks the file and, when it loads, decodes it over `base` (the
// pins beyond its counts are those of `base`). Touches nothing else.
ImageLoad decodeImageFile(const char* path, const ConfigState& base, Unmeasured unmeasured);
// The same from an open handle.
ImageLoad decodeImageHandle(int handle, const ConfigState& base, Unmeasured unmeasured);
// The same over the configuration in memory; only a file without faults then
// replaces gEEPROM and the configuration.
ImageLoad loadImageFile(const char* path, Unmeasured unmeasured = Unmeasured::Refuse);
ImageLoad loadImageHandle(int handle, Unmeasured unmeasured);

// What saving a file came to.
struct FileSave {
    SaveResult result = SaveResult::Saved;
    int error = 0;  // why it failed: an errno value, 0 when it did not or none is known
};
// Makes the n bytes (an image, or a text of vex8img's) the whole content of the
// file, the safe way of the file services; unless `replace`, a name that is
// taken is left alone (SaveResult::Exists).
FileSave saveFile(const char* path, const void* data, size_t n, bool replace);
