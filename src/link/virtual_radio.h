#pragma once
// The radio's side of the clone protocol, for tests and for the vuvaruv-radio program: it
// answers the handshake, the identity request, block requests from its own 4096-byte image,
// stores block data, acknowledges and ends on "E". Faults can be injected at chosen frames.

#include "shell/app_context.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vuvaruv::link {

enum class RadioFaultKind {
    Silent,       // no answer to this frame
    WrongAddress, // a block reply carrying another address
    Junk,         // bytes after the answer
    HangUp,       // no answer to this frame or any later one
};

struct RadioFault {
    RadioFaultKind kind = RadioFaultKind::Silent;
    int atFrame = 1; // the n-th block frame ("R" or "W") the radio receives, counted from 1
};

class VirtualRadio {
  public:
    VirtualRadio();

    // Bytes from the program in, the radio's answer out (possibly empty). Frames may arrive
    // split or several at once.
    std::vector<uint8_t> receive(std::span<const uint8_t> bytes);

    // The programming password (the four bytes at image_address::kPassword; empty = 0xFF).
    void setPassword(const std::string& password);
    // The identity reply: "P", model code (5 bytes), band, identity bytes 7 - 13.
    std::array<uint8_t, 14> identityReply() const;

    MemoryImage image{};
    std::string modelCode = "Z7350";
    uint8_t bandCode = 2;
    std::array<uint8_t, 7> identityTail{0x00, 0x00, 0x56, 0x32, 0x2E, 0x30, 0x31};
    bool ackEndFrame = true;
    int ignoreIdentityRequests = 0; // this many identity requests go unanswered
    std::vector<int> ignoredAcks;   // the n-th acknowledges received (from 1) go unanswered
    std::vector<RadioFault> faults;

    // What happened, for tests and the program's log.
    int blockFrames = 0; // "R" and "W" frames received
    int handshakes = 0;
    int endFrames = 0;
    int acksReceived = 0;
    bool inSession = false;
    bool hungUp = false;
    std::vector<int> writtenAddresses; // "W" frames stored, in order
    std::vector<int> requestedAddresses;

  private:
    std::vector<uint8_t> answer(std::span<const uint8_t> frame);
    const RadioFault* faultFor(int frame) const;
    std::vector<uint8_t> pending_;
};

// An image a radio could hold: the defaults of a new document with a few channels with
// tones, empty password, capability byte 0xFE. Needs the image library.
MemoryImage defaultRadioImage();

} // namespace vuvaruv::link
