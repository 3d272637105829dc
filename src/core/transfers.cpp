#include "core/transfers.h"

#include "core/device_image.h"
#include "core/kbc_link.h"
#include "core/saved_state.h"

namespace {

// Bytes of the data area that a transfer moves, from the image's counts.
int transferLength()
{
    const int length = int8_t(gEEPROM[kColsAt]) * int8_t(gEEPROM[kRowsAt]) * 2;
    return length < 0 ? 0 : (length > kDataBytes ? kDataBytes : length);
}

constexpr int kConfigBytes = kImageSize - kPinListAt;

// The encoder's byte at `address` into `byte`; false when its read was not
// answered, which `result` then records.
bool readByte(int address, uint8_t& byte, TransferResult& result)
{
    const uint16_t value = kbreaddat(uint16_t(address));
    if (value == kReadFailed) {
        result = {TransferResult::ReadFailed, address};
        return false;
    }
    byte = uint8_t(value);
    return true;
}

// Moves the configuration block byte by byte; false as soon as `move` fails.
template <typename Move>
bool moveConfigBlock(const TransferProgress& progress, TransferPhase phase, Move move)
{
    progress.begin(phase);
    for (int j = kPinListAt; j < kImageSize; ++j) {
        progress.step(j - kPinListAt, kConfigBytes);
        if (!move(j)) return false;
    }
    return true;
}

// Moves the data area in use byte by byte; false as soon as `move` fails.
template <typename Move>
bool moveDataArea(const TransferProgress& progress, TransferPhase phase, Move move)
{
    progress.begin(phase);
    const int length = transferLength();
    for (int j = 0; j < length; ++j) {
        progress.step(j, length);
        if (!move(j)) return false;
    }
    progress.dataDone();
    return true;
}

}  // namespace

TransferResult saveToVEX8(const TransferProgress& progress)
{
    if (!probeVEX8()) return {TransferResult::NotFound};
    gEEPROM[kMarkerAt] = 'O';
    gEEPROM[kMarkerAt + 1] = 'K';
    loadEEPROMarray();
    const auto store = [](int address) { return kbstoredat(uint16_t(address), gEEPROM[address]) == 0; };
    if (!moveDataArea(progress, TransferPhase::SaveData, store)
        || !moveConfigBlock(progress, TransferPhase::SaveConfig, store))
        return {TransferResult::WriteFailed};
    markSaved();
    return {TransferResult::Done, 0, 0, 0, 0, transferLength() + kConfigBytes};
}

TransferResult loadFromVEX8(const TransferProgress& progress)
{
    if (!probeVEX8()) return {TransferResult::NotFound};
    TransferResult result{TransferResult::Done};
    const auto read = [&result](int address) { return readByte(address, gEEPROM[address], result); };
    if (!moveConfigBlock(progress, TransferPhase::ReadConfig, read)) return result;
    // An image the configuration cannot hold is refused before any of its
    // data area is read.
    const std::vector<ImageFault> faults = imageFaults(gEEPROM);
    if (!faults.empty()) return {TransferResult::Refused, faults[0].address, faults[0].value};
    if (!moveDataArea(progress, TransferPhase::ReadData, read)) return result;
    readEEPROMarray();
    result.bytes = transferLength() + kConfigBytes;
    return result;
}

TransferResult verifyVEX8(const TransferProgress& progress)
{
    if (!probeVEX8()) return {TransferResult::NotFound};
    TransferResult result{TransferResult::Done};
    const auto check = [&result](int address) {
        uint8_t value;
        if (!readByte(address, value, result)) return false;
        if (value != gEEPROM[address]) {
            // The encoder does not hold what was written: the save did not take.
            withdrawSave();
            result = {TransferResult::Differs, address, 0, gEEPROM[address], int(value)};
            return false;
        }
        return true;
    };
    if (!moveConfigBlock(progress, TransferPhase::VerifyConfig, check)
        || !moveDataArea(progress, TransferPhase::VerifyData, check))
        return result;
    result.bytes = transferLength() + kConfigBytes;
    return result;
}
