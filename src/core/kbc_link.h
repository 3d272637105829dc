// The byte protocol to the encoder through the PC keyboard controller: every
// byte goes out on the data port once the controller is ready, and the encoder
// answers by typing characters into the console's key input.
#pragma once
#include "core/protocol.h"

#include <cstdint>

constexpr int16_t kControllerBudget = 100;
constexpr uint16_t kReadFailed = 0xFFFF;  // kbreaddat's -1
// Polls (2 ms apart) allowed for each answer digit, the first included.
constexpr int kDigitPolls = 200;

// The budget left (0 or more) once the controller is ready, -1 on a timeout.
int16_t wait_controller(int16_t timeout);
// 0 when the controller took all four bytes, -1 when it was not ready in time.
int16_t write_eeprom(uint16_t addr, uint8_t dat);
// 0 when the read command went out, -1 on a controller timeout.
int16_t read_eeprom(uint16_t addr);
// Value 0..15 of one answer digit; anything else decodes as 0.
uint16_t hexcnv(char tocon);
// The encoder byte at the address (0..255), or kReadFailed.
uint16_t kbreaddat(uint16_t kbaddr);
// 0 when the byte was written, 1 when the write failed.
uint16_t kbstoredat(uint16_t kbaddr, uint8_t data);
// 1 when the encoder answered the probe with '*', 0 when it was not found.
// Keys typed before the probe byte goes out are dropped, never taken as the answer.
// From the probe up to the next readKeystroke() clicks are dropped as they
// come, so that none is taken for an answer or left behind by the exchange.
int probeVEX8();

// How long the link must stay quiet before an outcome may wait for a key: the
// probe's answer window (10 ms for the byte, 200 ms for the answer).
constexpr unsigned kQuietMs = 210;
// A key that never stops repeating holds the outcome back no longer than this
// (counting only the quiet polls).
constexpr unsigned kSettleLimitMs = 1000;
// Drops every key until none has come for kQuietMs, or kSettleLimitMs have
// passed: a late answer of the encoder, or a key typed while a transfer ran,
// cannot then take the place of the user's answer to an outcome.
void settleLink();
