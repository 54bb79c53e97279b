/*
 * Plays the radio's side of the clone protocol. receive() buffers incoming bytes, cuts them into
 * frames by their first byte and hands each whole frame to answer(). answer() updates the session
 * state, the counters and the image, and builds the reply. Injected faults are matched against the
 * count of block frames received so far.
 */
#include "link/virtual_radio.h"

#include "link/protocol.h"

#include <algorithm>
#include <cstring>

namespace vuvaruv::link {

VirtualRadio::VirtualRadio() {
    // Every byte no block writes reads back as 0xFF.
    image.fill(0xFF);
}

void VirtualRadio::setPassword(const std::string& password) {
    // The password fills the kPasswordSize bytes from the front, 0xFF pads the rest, and longer
    // text is cut off.
    for (std::size_t i = 0; i < kPasswordSize; ++i)
        image[image_address::kPassword + i] =
            i < password.size() ? static_cast<uint8_t>(password[i]) : 0xFF;
}

std::array<uint8_t, 14> VirtualRadio::identityReply() const {
    std::array<uint8_t, 14> r{};
    r[0] = kIdentityMark;
    for (std::size_t i = 0; i < 5; ++i)
        r[1 + i] = i < modelCode.size() ? static_cast<uint8_t>(modelCode[i]) : 0x00;
    r[6] = bandCode;
    std::copy(identityTail.begin(), identityTail.end(), r.begin() + 7);
    return r;
}

const RadioFault* VirtualRadio::faultFor(int frame) const {
    // The first fault in the list that matches wins; a HangUp matches its own frame and every
    // later one.
    for (const RadioFault& f : faults)
        if (f.atFrame == frame || (f.kind == RadioFaultKind::HangUp && frame >= f.atFrame))
            return &f;
    return nullptr;
}

std::vector<uint8_t> VirtualRadio::receive(std::span<const uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::vector<uint8_t> out;
    std::size_t at = 0;
    while (at < pending_.size()) {
        std::span<const uint8_t> rest(pending_.data() + at, pending_.size() - at);
        std::size_t need = 1;
        switch (rest[0]) {
        case 'P': {
            std::size_t n = std::min(rest.size(), kHandshakeFrame.size());
            // A partial "PROGRAM" at the end of the buffer matches as far as it goes and waits for
            // more bytes; a mismatch drops one byte.
            if (!std::equal(rest.begin(), rest.begin() + n, kHandshakeFrame.begin())) {
                ++at; // not a handshake: line noise
                continue;
            }
            need = kHandshakeFrame.size();
            break;
        }
        case kBlockRequestMark:
            need = 4;
            break;
        case kBlockDataMark:
            // A data frame's length byte sets its size, so length 16 needs 20 bytes; until that
            // byte arrives, four bytes are needed.
            need = rest.size() >= 4 ? 4u + rest[3] : 4;
            break;
        default:
            need = 1;
            break;
        }
        if (rest.size() < need) break; // wait for the rest of the frame
        std::vector<uint8_t> a = answer(rest.first(need));
        out.insert(out.end(), a.begin(), a.end());
        at += need;
    }
    // Only whole frames are consumed; a partial one stays in pending_ for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
}

std::vector<uint8_t> VirtualRadio::answer(std::span<const uint8_t> f) {
    // Once hung up, not even a handshake is answered.
    if (hungUp) return {};
    if (f[0] == 'P') {
        ++handshakes;
        inSession = true;
        return {kAck};
    }
    // Outside a session, which the handshake opens and "E" closes, only the handshake gets a
    // reply.
    if (!inSession) return {};
    switch (f[0]) {
    case kAck:
        ++acksReceived;
        // acksReceived is compared after it is counted, so ignoredAcks {1} leaves the first
        // acknowledge unanswered.
        if (std::find(ignoredAcks.begin(), ignoredAcks.end(), acksReceived) != ignoredAcks.end())
            return {};
        return {kAck};
    case kIdentityRequest: {
        if (ignoreIdentityRequests > 0) {
            --ignoreIdentityRequests;
            return {};
        }
        auto r = identityReply();
        return {r.begin(), r.end()};
    }
    case kEndFrame:
        ++endFrames;
        inSession = false;
        return ackEndFrame ? std::vector<uint8_t>{kAck} : std::vector<uint8_t>{};
    case kBlockRequestMark:
    case kBlockDataMark:
        break;
    default:
        return {};
    }

    // Every block frame is counted, and a requested address is logged, even when a fault then
    // silences the answer.
    int frame = ++blockFrames;
    if (f[0] == kBlockRequestMark) requestedAddresses.push_back(frameAddress(f));
    const RadioFault* fault = faultFor(frame);
    if (fault && fault->kind == RadioFaultKind::HangUp) {
        hungUp = true;
        return {};
    }
    if (fault && fault->kind == RadioFaultKind::Silent) return {};
    int address = frameAddress(f);
    std::vector<uint8_t> reply;
    if (f[0] == kBlockRequestMark) {
        int length = f[3];
        std::vector<uint8_t> data(static_cast<std::size_t>(length), 0xFF);
        // Bytes past the image read as 0xFF; on writes they are dropped.
        for (int i = 0; i < length; ++i)
            if (address + i < static_cast<int>(kImageSize))
                data[static_cast<std::size_t>(i)] = image[static_cast<std::size_t>(address + i)];
        int shownAddress =
            fault && fault->kind == RadioFaultKind::WrongAddress ? address + length : address;
        reply = blockData(shownAddress & 0xFFFF, data);
    } else {
        int length = f[3];
        for (int i = 0; i < length; ++i)
            if (address + i < static_cast<int>(kImageSize))
                image[static_cast<std::size_t>(address + i)] = f[4 + static_cast<std::size_t>(i)];
        writtenAddresses.push_back(address);
        reply = {kAck};
    }
    if (fault && fault->kind == RadioFaultKind::Junk)
        reply.insert(reply.end(), {0x57, 0x00, 0x06, 0x06, 0x55});
    return reply;
}

} // namespace vuvaruv::link
