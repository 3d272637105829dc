// The keyboards' event devices (/dev/input/event*), read beside whoever else
// reads them: they are never grabbed, so the terminal still gets its keys.
#pragma once
#include <poll.h>
#include <string>
#include <vector>

// A key as an event device reports it: its Linux key code, and 1 for a press,
// 2 for a repeat, 0 for a release.
struct InputKey {
    int code;
    int value;
    bool operator==(const InputKey&) const = default;
};

// Reads what `fd` holds of the kernel's struct input_event records and
// appends their key events. A record cut between two reads waits in `carry`.
// False when the device has gone (end of file, or an error other than having
// nothing to read).
bool readInputKeys(int fd, std::string& carry, std::vector<InputKey>& out);

// True when the event device `fd` reports keys of a keyboard (Linux key codes
// 1 to 255), not only buttons.
bool isKeyboard(int fd);

class InputDevices {
public:
    InputDevices() = default;
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;
    ~InputDevices() { close(); }

    // Opens every keyboard among the event devices in `dir` that this
    // process may read (with its effective user's rights); returns how many.
    int open(const std::string& dir = "/dev/input");
    void close();
    int count() const { return int(devices_.size()); }
    // One entry for each device, to poll for input.
    void addPollFds(std::vector<pollfd>& fds) const;
    // Reads what has arrived; a device that has gone is closed and dropped.
    void read(std::vector<InputKey>& out);

private:
    struct Device {
        int fd;
        std::string carry;
    };
    std::vector<Device> devices_;
};
