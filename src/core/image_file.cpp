/*
 * Reads a 512-byte configuration image from a path or an open handle, checks and decodes it, and
 * writes files through the file services. The path forms open a handle and share the handle forms'
 * reading. Each load passes through three stages: read, fault check with decoding over a base
 * configuration, and, for the load functions alone, the replacement of gEEPROM and the
 * configuration in memory.
 */
#include "core/image_file.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// The image from a file whose length says nothing: up to one byte beyond it.
ImageRead readUnmeasured(int handle, uint8_t* image)
{
    // The extra byte tells an exact image from a longer source: 512 bytes read is accepted, 513
    // sets `moreThan`, and 100 is a plain wrong length.
    uint8_t bytes[kImageSize + 1];
    const int got = fileRead(handle, bytes, int(sizeof bytes));
    if (got < 0) return {ImageRead::CannotRead};
    if (got != kImageSize) return {ImageRead::WrongLength, 0, got, got > kImageSize};
    std::memcpy(image, bytes, kImageSize);
    return {ImageRead::Read};
}

// Checks the image read and, when it has no faults, decodes it over `base`.
void decodeRead(ImageLoad& load, const ConfigState& base)
{
    if (load.read.status != ImageRead::Read) return;
    load.faults = imageFaults(load.image.data());
    if (!load.faults.empty()) return;
    // The base goes in first because decoding leaves pins beyond the image's counts as they were.
    load.config = base;
    decodeImage(load.image.data(), load.config);
}

// A load that went through becomes gEEPROM and the configuration in memory.
ImageLoad taken(ImageLoad load)
{
    if (load.loaded()) {
        putImage(load.image.data());
        restoreConfig(load.config);
    }
    return load;
}

}  // namespace

ImageRead readImageHandle(int handle, uint8_t* image, Unmeasured unmeasured)
{
    const int64_t length = fileLength(handle);
    ImageRead result{ImageRead::Read};
    // A negative length must be caught first, and zero before the general mismatch, or a pipe
    // would be refused even with Unmeasured::Read.
    if (length < 0)
        result.status = ImageRead::NoLength;
    else if (length == 0 && unmeasured == Unmeasured::Read)
        result = readUnmeasured(handle, image);
    else if (length != kImageSize)
        result = {ImageRead::WrongLength, 0, length};
    else if (fileRead(handle, image, kImageSize) != kImageSize)
        result.status = ImageRead::CannotRead;
    return result;
}

ImageRead readImageFile(const char* path, uint8_t* image, Unmeasured unmeasured)
{
    const int handle = fileOpenRead(path);
    if (handle < 0) return {ImageRead::CannotOpen, errno};
    const ImageRead result = readImageHandle(handle, image, unmeasured);
    fileClose(handle);
    return result;
}

ImageLoad decodeImageFile(const char* path, const ConfigState& base, Unmeasured unmeasured)
{
    ImageLoad load;
    load.read = readImageFile(path, load.image.data(), unmeasured);
    decodeRead(load, base);
    return load;
}

ImageLoad decodeImageHandle(int handle, const ConfigState& base, Unmeasured unmeasured)
{
    ImageLoad load;
    load.read = readImageHandle(handle, load.image.data(), unmeasured);
    decodeRead(load, base);
    return load;
}

ImageLoad loadImageFile(const char* path, Unmeasured unmeasured)
{
    return taken(decodeImageFile(path, captureConfig(), unmeasured));
}

ImageLoad loadImageHandle(int handle, Unmeasured unmeasured)
{
    return taken(decodeImageHandle(handle, captureConfig(), unmeasured));
}

FileSave saveFile(const char* path, const void* data, size_t n, bool replace)
{
    // Checked before the cast to int below, which could not hold a larger count.
    if (n > size_t(INT_MAX)) return {SaveResult::WriteFailed, EFBIG};
    // Cleared so that a failure that sets no errno reports 0, not a leftover value.
    errno = 0;
    const SaveResult result = fileServices().save(path, data, int(n), replace);
    return {result, result == SaveResult::Saved ? 0 : errno};
}
