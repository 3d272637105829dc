#include "core/image_file.h"

#include <cerrno>
#include <climits>

ImageRead readImageFile(const char* path, uint8_t* image)
{
    const int handle = fileOpenRead(path);
    if (handle < 0) return {ImageRead::CannotOpen, errno};
    const int64_t length = fileLength(handle);
    ImageRead result{ImageRead::Read};
    if (length < 0)
        result.status = ImageRead::NoLength;
    else if (length != kImageSize)
        result = {ImageRead::WrongLength, 0, length};
    else if (fileRead(handle, image, kImageSize) != kImageSize)
        result.status = ImageRead::CannotRead;
    fileClose(handle);
    return result;
}

ImageLoad loadImageFile(const char* path)
{
    ImageLoad load;
    load.read = readImageFile(path, load.image.data());
    if (load.read.status != ImageRead::Read) return load;
    load.faults = imageFaults(load.image.data());
    if (!load.faults.empty()) return load;
    putImage(load.image.data());
    readEEPROMarray();
    return load;
}

FileSave saveFile(const char* path, const void* data, size_t n, bool replace)
{
    if (n > size_t(INT_MAX)) return {SaveResult::WriteFailed, EFBIG};
    errno = 0;
    const SaveResult result = fileServices().save(path, data, int(n), replace);
    return {result, result == SaveResult::Saved ? 0 : errno};
}
