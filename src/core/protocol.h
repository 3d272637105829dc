// The VEX8's protocol on the keyboard line: the command bytes it takes through
// the PC's keyboard controller, and the characters it types back. The
// controller's own ports and status bit are in platform/os/kbc.h.
#pragma once
#include "platform/os/kbc.h"

#include <cstdint>

constexpr uint8_t kCmdProbe = 0xD8;  // answered by kProbeAnswer
constexpr uint8_t kCmdWrite = 0xD9;  // address high, address low, data
constexpr uint8_t kCmdRead = 0xDA;  // address high, address low; answered by two hex digits
constexpr char kProbeAnswer = '*';
// What the encoder types for the digit values 0 to 15 (high digit first), and
// what arrives for 0 to 9 instead while Shift is held on the keyboard line.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kShiftedDigits[] = ")!@#$%^&*(";
