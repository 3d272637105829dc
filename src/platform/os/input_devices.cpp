#include "platform/os/input_devices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

bool readInputKeys(int fd, std::string& carry, std::vector<InputKey>& out)
{
    for (;;) {
        char buf[64 * sizeof(input_event)];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return false;
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        carry.append(buf, size_t(n));
        size_t used = 0;
        for (; carry.size() - used >= sizeof(input_event); used += sizeof(input_event)) {
            input_event e;
            std::memcpy(&e, carry.data() + used, sizeof e);
            if (e.type == EV_KEY && e.value >= 0 && e.value <= 2) out.push_back({e.code, e.value});
        }
        carry.erase(0, used);
        if (size_t(n) < sizeof buf) return true;
    }
}

bool isKeyboard(int fd)
{
    unsigned long types = 0;
    if (ioctl(fd, EVIOCGBIT(0, sizeof types), &types) < 0 || !(types & (1UL << EV_KEY))) return false;
    unsigned char keys[KEY_MAX / 8 + 1] = {};
    if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys) < 0) return false;
    for (int code = 1; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8))) return true;
    return false;
}

int InputDevices::open(const std::string& dir)
{
    close();
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    while (const dirent* entry = readdir(d)) {
        if (std::strncmp(entry->d_name, "event", 5) != 0) continue;
        const std::string path = dir + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        if (isKeyboard(fd))
            devices_.push_back({fd, {}});
        else
            ::close(fd);
    }
    closedir(d);
    return count();
}

void InputDevices::close()
{
    for (const Device& d : devices_) ::close(d.fd);
    devices_.clear();
}

void InputDevices::addPollFds(std::vector<pollfd>& fds) const
{
    for (const Device& d : devices_) fds.push_back({d.fd, POLLIN, 0});
}

void InputDevices::read(std::vector<InputKey>& out)
{
    auto gone = [&](Device& d) {
        if (readInputKeys(d.fd, d.carry, out)) return false;
        ::close(d.fd);
        return true;
    };
    devices_.erase(std::remove_if(devices_.begin(), devices_.end(), gone), devices_.end());
}
