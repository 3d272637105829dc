// A test's tool for a Linux virtual console, which the end-to-end tests may
// use where the machine has one: its keyboard mode, keys put into its input
// queue as if typed, its screen read back.
//   vt_tool mode TTY              the keyboard mode (KDGKBMODE): 0 raw, 1 xlate,
//                                 2 medium-raw, 3 unicode, 4 off; fails on no console
//   vt_tool setmode TTY MODE      sets it (KDSKBMODE)
//   vt_tool type TTY HEX...       puts these bytes into the input queue (TIOCSTI)
//   vt_tool hangup TTY            hangs the terminal up (TIOCVHANGUP): every
//                                 descriptor open on it answers EIO from then on
//   vt_tool screen N              the text of console N (/dev/vcsuN), row by row, in UTF-8
//   vt_tool colours N COL ROW     the foreground and background (0-15, 0-7) of a
//                                 cell (1-based, from /dev/vcsaN)
//   vt_tool cursor N              the cursor's column and row (1-based, from /dev/vcsaN)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/kd.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

int fail(const char* what)
{
    std::perror(what);
    return 1;
}

int openTty(const char* path, int flags)
{
    const int fd = ::open(path, flags | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) std::perror(path);
    return fd;
}

std::vector<unsigned char> readAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    unsigned char buf[8192];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    ::close(fd);
    return bytes;
}

void putUtf8(unsigned cp)
{
    char out[4];
    int n = 0;
    if (cp < 0x80) {
        out[n++] = char(cp);
    } else if (cp < 0x800) {
        out[n++] = char(0xC0 | cp >> 6);
        out[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[n++] = char(0xE0 | cp >> 12);
        out[n++] = char(0x80 | (cp >> 6 & 0x3F));
        out[n++] = char(0x80 | (cp & 0x3F));
    } else {
        out[n++] = '?';
    }
    std::fwrite(out, 1, size_t(n), stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 2 ? argv[1] : "";
    if (what == "hangup") {
        const int fd = openTty(argv[2], O_RDWR);
        if (fd < 0) return 1;
        return ioctl(fd, TIOCVHANGUP) == 0 ? 0 : fail("TIOCVHANGUP");
    }
    if (what == "mode" || what == "setmode" || what == "type") {
        const int fd = openTty(argv[2], what == "mode" ? O_RDONLY : O_RDWR);
        if (fd < 0) return 1;
        if (what == "mode") {
            int mode = 0;
            if (ioctl(fd, KDGKBMODE, &mode) != 0) return fail("KDGKBMODE");
            std::printf("%d\n", mode);
            return 0;
        }
        if (what == "setmode") {
            if (argc != 4 || ioctl(fd, KDSKBMODE, std::atoi(argv[3])) != 0) return fail("KDSKBMODE");
            return 0;
        }
        for (int i = 3; i < argc; ++i) {
            const char c = char(std::strtol(argv[i], nullptr, 16));
            if (ioctl(fd, TIOCSTI, &c) != 0) return fail("TIOCSTI");
        }
        return 0;
    }
    if (what == "screen" || what == "colours" || what == "cursor") {
        const std::string n = argv[2];
        const std::vector<unsigned char> header = readAll("/dev/vcsa" + n);
        if (header.size() < 4) return fail("/dev/vcsa");
        const int rows = header[0], cols = header[1];
        if (what == "cursor") {
            std::printf("%d %d\n", header[2] + 1, header[3] + 1);
            return 0;
        }
        if (what == "colours") {
            if (argc != 5) return 1;
            const int col = std::atoi(argv[3]), row = std::atoi(argv[4]);
            if (col < 1 || col > cols || row < 1 || row > rows) return 1;
            const unsigned attr = header[4 + 2 * size_t((row - 1) * cols + col - 1) + 1];
            std::printf("%u %u\n", attr & 0x0F, (attr >> 4) & 0x07);
            return 0;
        }
        const std::vector<unsigned char> text = readAll("/dev/vcsu" + n);
        if (text.size() < size_t(rows * cols * 4)) return fail("/dev/vcsu");
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const unsigned char* p = &text[size_t(r * cols + c) * 4];
                putUtf8(unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24);
            }
            std::putchar('\n');
        }
        return 0;
    }
    std::fprintf(stderr, "usage: vt_tool mode|setmode|type|hangup TTY ... | screen|colours|cursor N ...\n");
    return 2;
}
