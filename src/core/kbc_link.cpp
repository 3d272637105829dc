#include "core/kbc_link.h"

#include "platform/console/key_input.h"
#include "platform/os/kbc.h"

namespace {

constexpr unsigned kStatusPollMs = 2;
constexpr unsigned kByteMs = 10;
constexpr unsigned kWriteDoneMs = 10;
constexpr unsigned kReadCommandMs = 20;
constexpr unsigned kDigitPollMs = 2;
constexpr unsigned kProbeAnswerMs = 200;
constexpr unsigned kQuietPollMs = 2;

// No controller at all behaves as one whose input buffer never empties.
uint8_t status()
{
    KeyboardController* c = kbc();
    return c ? c->readStatus() : kStatusInputFull;
}

bool ready() { return wait_controller(kControllerBudget) >= 0; }

// Writes the byte to the data port and pauses 10 ms; the caller waits first.
void send_code(uint8_t command)
{
    if (KeyboardController* c = kbc()) c->writeData(command);
    delay(kByteMs);
}

// Sends the address high byte first, each after the controller is ready.
bool sendAddress(uint16_t addr)
{
    if (!ready()) return false;
    send_code(uint8_t(addr >> 8));
    if (!ready()) return false;
    send_code(uint8_t(addr & 0xFF));
    return true;
}

// Waits for one typed answer character; -1 when none came within the polls.
int awaitDigit(int polls)
{
    for (int n = 0; !kbhit(); ++n) {
        if (n == polls) return -1;
        delay(kDigitPollMs);
    }
    return getch();
}

}  // namespace

int16_t wait_controller(int16_t timeout)
{
    if (!(status() & kStatusInputFull)) return timeout;
    bool full;
    do {
        full = status() & kStatusInputFull;
        delay(kStatusPollMs);
        --timeout;
    } while (full && timeout >= 0);
    return timeout;
}

int16_t write_eeprom(uint16_t addr, uint8_t dat)
{
    if (!ready()) return -1;
    send_code(kCmdWrite);
    if (!sendAddress(addr)) return -1;
    if (!ready()) return -1;
    send_code(dat);
    if (!ready()) return -1;
    delay(kWriteDoneMs);
    return 0;
}

int16_t read_eeprom(uint16_t addr)
{
    if (!ready()) return -1;
    send_code(kCmdRead);
    if (!sendAddress(addr)) return -1;
    delay(kReadCommandMs);
    return 0;
}

uint16_t hexcnv(char tocon)
{
    const unsigned char c = static_cast<unsigned char>(tocon);
    if (c >= '0' && c <= '9') return uint16_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint16_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return uint16_t(c - 'a' + 10);
    for (uint16_t v = 0; v < 10; ++v)
        if (c == static_cast<unsigned char>(kShiftedDigits[v])) return v;
    return 0;
}

uint16_t kbreaddat(uint16_t kbaddr)
{
    flushKeys();
    if (read_eeprom(kbaddr) < 0) return kReadFailed;
    const int high = awaitDigit(kDigitPolls);
    if (high < 0) return kReadFailed;
    const int low = awaitDigit(kDigitPolls);
    if (low < 0) return kReadFailed;
    return uint16_t(hexcnv(char(high)) * 16 + hexcnv(char(low)));
}

uint16_t kbstoredat(uint16_t kbaddr, uint8_t data) { return write_eeprom(kbaddr, data) >= 0 ? 0 : 1; }

int probeVEX8()
{
    // Every exchange with the encoder starts here: from now until the next wait
    // for a whole keystroke (the outcome's), clicks are dropped, never answers.
    con::setMouseIgnored(true);
    if (!ready()) return 0;
    // Only a key that comes after the probe byte can be its answer: one typed
    // ahead (the second press of a double Enter) is dropped here.
    flushKeys();
    send_code(kCmdProbe);
    delay(kProbeAnswerMs);
    if (!kbhit()) return 0;
    return getch() == kProbeAnswer ? 1 : 0;
}

void settleLink()
{
    unsigned quiet = 0, waited = 0;
    while (quiet < kQuietMs && waited < kSettleLimitMs) {
        if (kbhit()) {
            flushKeys();  // all that waits at once: a paste is no slower to drop
            quiet = 0;
            continue;
        }
        delay(kQuietPollMs);
        quiet += kQuietPollMs;
        waited += kQuietPollMs;
    }
}
