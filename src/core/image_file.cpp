#include "core/image_file.h"

#include "core/device_image.h"
#include "img/image_problems.h"
#include "platform/os/file_services.h"

#include <climits>
#include <cerrno>
#include <cstring>

ReadResult readImageFile(const char* path, uint8_t* image, std::string& why)
{
    const int handle = fileOpenRead(path);
    if (handle < 0) {
        why = std::strerror(errno);
        return ReadResult::unreadable;
    }
    const int32_t length = fileLength(handle);
    ReadResult result = ReadResult::read;
    if (length < 0) {
        why = "its length cannot be read";
        result = ReadResult::unreadable;
    } else if (length != kImageSize) {
        why = std::to_string(length) + " bytes long, not " + std::to_string(kImageSize);
        result = ReadResult::wrongLength;
    } else if (fileRead(handle, image, kImageSize) != kImageSize) {
        why = "cannot be read";
        result = ReadResult::unreadable;
    }
    fileClose(handle);
    return result;
}

bool loadConfigurationFile(const char* path, std::string& why)
{
    uint8_t image[kImageSize];
    if (readImageFile(path, image, why) != ReadResult::read) return false;
    const auto problems = loadProblems(image);
    if (!problems.empty()) {
        why.clear();
        for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
        return false;
    }
    std::memcpy(gEEPROM, image, kImageSize);
    readEEPROMarray();
    return true;
}

WriteResult writeFileSafely(const char* path, const void* data, size_t n, bool overwrite, std::string& why)
{
    if (n > size_t(INT32_MAX)) {
        why = "too long";
        return WriteResult::failed;
    }
    switch (fileServices().save(path, data, int(n), overwrite)) {
    case SaveResult::Saved: return WriteResult::written;
    case SaveResult::Exists: return WriteResult::exists;
    case SaveResult::CannotCreate: why = "cannot be created"; break;
    case SaveResult::WriteFailed: why = "cannot be written (disk full or an I/O error)"; break;
    }
    return WriteResult::failed;
}
