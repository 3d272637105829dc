// The transfers between the configuration and the encoder: a save of the whole
// image, a load of it, and a verification of what a save wrote. They draw
// nothing: where they stand is reported to the caller's progress functions.
#pragma once

// The phases of the transfers, each moving one part of the image byte by byte.
enum class TransferPhase { SaveData, SaveConfig, ReadConfig, ReadData, VerifyConfig, VerifyData };

// What the caller hears of a transfer: a phase begins; byte `index` of the
// phase's `length` is about to move; the data area has moved its last byte.
struct TransferProgress {
    void (*begin)(TransferPhase phase);
    void (*step)(int index, int length);
    void (*dataDone)();
};

// How a transfer ended.
struct TransferResult {
    enum Status {
        Done,
        NotFound,  // the encoder did not answer the probe
        WriteFailed,  // the controller took no byte in time
        ReadFailed,  // a read at `address` was not answered
        Refused,  // a load found an image it cannot hold: byte `address` is `value`
        Differs,  // a verification found `read` at `address` where the save wrote `wrote`
    } status;
    int address = 0;
    int value = 0;
    int wrote = 0, read = 0;
    int bytes = 0;  // Done: how many bytes were moved or compared
};

// The encoder probed, then the data area in use and the configuration block
// written from the configuration's image, marked "OK". Done makes the
// configuration the saved one.
TransferResult saveToVEX8(const TransferProgress& progress);
// The encoder probed, then its configuration block read; an image whose counts
// break the limits or that puts a pin in use off the header is refused before
// its data area is read. Done makes the image the configuration.
TransferResult loadFromVEX8(const TransferProgress& progress);
// The encoder probed, then every byte that the last save wrote read back and
// compared, the configuration block first, up to the first that differs. The
// image and the configuration do not change; a byte that differs means the save
// did not take (the state saved before it counts again).
TransferResult verifyVEX8(const TransferProgress& progress);
