// The link engine's protocol: the one transition table and the steps its rows take.
#include "link/link_engine.h"

#include "image/memory_image.h"
#include "link/link_texts.h"
#include "link/password.h"
#include "link/protocol.h"
#include "link/test_data.h"
#include "model/code_page.h"

namespace vuvaruv::link {

namespace {

// Gives each transfer kind its own bit, so that one row can name several kinds joined with |.
// Idle's bit is in no mask, so an idle engine matches no row.
constexpr unsigned kindBit(TransferKind k) {
    return 1u << static_cast<unsigned>(k);
}
constexpr unsigned kRead = kindBit(TransferKind::Read);
constexpr unsigned kWrite = kindBit(TransferKind::Write);
constexpr unsigned kInfo = kindBit(TransferKind::EmbeddedInfoRead);
constexpr unsigned kSearch = kindBit(TransferKind::LinkSearch);
constexpr unsigned kReadWrite = kRead | kWrite;
constexpr unsigned kTransfers = kRead | kWrite | kInfo;
constexpr unsigned kAll = kTransfers | kSearch;

} // namespace

struct LinkEngine::Transition {
    // A row matches when the current kind's bit is set here, the state is equal or the row has
    // none, and the event is equal.
    unsigned kinds;                 // kindBit of each transfer the row is for
    std::optional<LinkState> state; // none: any state
    Event event;
    Action action;
};

// The whole protocol: what each transfer does with each event in each state. The first
// matching row wins; an event no row takes is ignored.
LinkEngine::Action LinkEngine::findTransition(TransferKind kind, LinkState state, Event event) {
    using S = LinkState;
    using E = Event;
    using L = LinkEngine;
    // clang-format off
    static constexpr Transition kTransitions[] = {
        // The opening exchange.
        {kAll,           S::HandshakeSent,          E::Ack,             &L::requestIdentity},
        {kReadWrite | kSearch, S::IdentityRequested, E::Identity,       &L::storeAndAcknowledgeIdentity},
        {kInfo,          S::IdentityRequested,      E::Identity,        &L::acknowledgeIdentity},
        {kReadWrite,     S::IdentityAcknowledged,   E::Ack,             &L::requestPassword},
        {kInfo,          S::IdentityAcknowledged,   E::Ack,             &L::requestNextBlock},
        {kSearch,        S::IdentityAcknowledged,   E::Ack,             &L::searchIdentityAcknowledged},
        {kReadWrite,     S::PasswordRequested,      E::PasswordBlock,   &L::checkPassword},
        {kRead,          S::PasswordAcknowledged,   E::Ack,             &L::beginReadBlocks},
        {kWrite,         S::PasswordAcknowledged,   E::Ack,             &L::beginWriteBlocks},
        // Blocks.
        {kRead,          S::BlockRequested,         E::TestBlock,       &L::storeTestBlock},
        {kRead | kInfo,  S::BlockRequested,         E::DataBlock,       &L::storeDataBlock},
        {kRead | kInfo,  S::BlockAcknowledged,      E::Ack,             &L::requestNextBlock},
        {kWrite,         S::FirstBlockSent,         E::Ack,             &L::requestCapabilityBlock},
        {kWrite,         S::CapabilityRequested,    E::CapabilityBlock, &L::acknowledgeCapabilityBlock},
        {kWrite,         S::CapabilityAcknowledged, E::Ack,             &L::writeCapabilityBlock},
        {kWrite,         S::BlockSent,              E::Ack,             &L::sendNextWriteBlock},
        {kTransfers,     S::EndSent,                E::Ack,             &L::finish},
        // Silence.
        {kTransfers,     S::HandshakeSent,          E::HandshakeTimeout, &L::handshakeExpired},
        {kTransfers,     S::HandshakeSent,          E::ResponseTimeout,  &L::handshakeExpired},
        {kReadWrite,     S::Idle,                   E::ResponseTimeout,  &L::ignore},
        {kReadWrite,     S::IdentityRequested,      E::ResponseTimeout,  &L::startLinkSearch},
        {kReadWrite,     S::IdentityAcknowledged,   E::ResponseTimeout,  &L::startLinkSearch},
        // The radio need not acknowledge the end frame.
        {kTransfers,     S::EndSent,                E::ResponseTimeout,  &L::finish},
        {kReadWrite,     std::nullopt,              E::ResponseTimeout,  &L::askRetry},
        {kInfo,          std::nullopt,              E::ResponseTimeout,  &L::connectionFailed},
        {kSearch,        std::nullopt,              E::ResponseTimeout,  &L::searchExpired},
        // The user's Cancel. Once a write's first block went out the radio holds part of the
        // new data: no row takes the event then, and the write runs to its end.
        {kTransfers,     S::CancelSent,             E::Ack,              &L::cancelled},
        {kTransfers,     S::CancelSent,             E::HandshakeTimeout, &L::cancelled},
        {kTransfers,     S::CancelSent,             E::ResponseTimeout,  &L::cancelled},
        {kRead | kInfo,  S::HandshakeSent,          E::Cancel,           &L::sendCancelEnd},
        {kTransfers,     S::IdentityRequested,      E::Cancel,           &L::sendCancelEnd},
        {kTransfers,     S::IdentityAcknowledged,   E::Cancel,           &L::sendCancelEnd},
        {kReadWrite,     S::PasswordRequested,      E::Cancel,           &L::sendCancelEnd},
        {kReadWrite,     S::PasswordAcknowledged,   E::Cancel,           &L::sendCancelEnd},
        {kRead | kInfo,  S::BlockRequested,         E::Cancel,           &L::sendCancelEnd},
        {kRead | kInfo,  S::BlockAcknowledged,      E::Cancel,           &L::sendCancelEnd},
        {kWrite,         S::HandshakeSent,          E::Cancel,           &L::sendCancelEnd},
        {kSearch,        std::nullopt,              E::Cancel,           &L::cancelSearch},
    };
    // clang-format on
    for (const Transition& t : kTransitions)
        if ((t.kinds & kindBit(kind)) && (!t.state || *t.state == state) && t.event == event)
            return t.action;
    // Because the first match wins, the rows for specific states come before the stateless
    // ResponseTimeout rows. For example, a Read that times out in EndSent reaches finish and never
    // askRetry. A Write in BlockSent gets no row for Cancel and ends here.
    return nullptr;
}

void LinkEngine::storeIdentity(const Frame& reply) {
    // The offsets are measured from the start of the identity in the image, because the reply is
    // laid out like the image from image_address::kIdentity. The reply must hold at least
    // kIdentityReplySize bytes.
    constexpr std::size_t kModelOffset = image_address::kModelCode - image_address::kIdentity;
    constexpr std::size_t kBandOffset = image_address::kBandIndex - image_address::kIdentity;
    radioModelCode_.assign(reply.begin() + kModelOffset,
                           reply.begin() + kModelOffset + kModelCodeSize);
    radioBandCode_ = reply[kBandOffset];
    // The band byte of the image stays the document's.
    for (std::size_t j = 0; j < kIdentityReplySize; ++j)
        if (j != kBandOffset) ctx_.image[image_address::kIdentity + j] = reply[j];
}

// The address comes from the block header and the payload follows it. A block that would run past
// the image end, or has a negative address, is dropped without a word.
void LinkEngine::storeBlock(const Frame& f) {
    int address = frameAddress(f);
    std::size_t length = f.size() - kBlockHeaderSize;
    if (address < 0 || address + length > kImageSize) return;
    std::copy(f.begin() + kBlockHeaderSize, f.end(), ctx_.image.begin() + address);
}

// ---- Transitions ----

void LinkEngine::requestIdentity(const Frame&) {
    state_ = LinkState::IdentityRequested;
    // The identity reply's length is the threshold here; acknowledgements pass 1 and block
    // requests pass the block plus its header.
    send({kIdentityRequest}, kIdentityReplySize);
}

void LinkEngine::acknowledgeIdentity(const Frame&) {
    state_ = LinkState::IdentityAcknowledged;
    send({kAck}, 1);
}

void LinkEngine::storeAndAcknowledgeIdentity(const Frame& f) {
    storeIdentity(f);
    acknowledgeIdentity(f);
}

// Also reached from linkFound with an empty frame, as if the radio had acknowledged the identity.
void LinkEngine::requestPassword(const Frame&) {
    state_ = LinkState::PasswordRequested;
    send(blockRequest(image_address::kPasswordBlock, blocks_.blockSize),
         blocks_.blockSize + kBlockHeaderSize);
}

void LinkEngine::checkPassword(const Frame& f) {
    // The password block goes into the image like any data block, and radioPassword reads it back
    // from there.
    storeBlock(f);
    std::string radio = radioPassword(ctx_.image);
    // The password entered earlier is tried first. Only on a mismatch is the user asked, and only
    // once: a dismissed dialog ends the transfer, and a second mismatch shows the failure message
    // before ending it.
    if (PasswordMatches(radio, ctx_.enteredPassword)) {
        passwordAccepted();
        return;
    }
    std::optional<std::string> typed = ui_.askPassword();
    if (!typed) {
        endTransfer(false);
        return;
    }
    ctx_.enteredPassword = enteredPasswordText(*typed);
    if (PasswordMatches(radio, ctx_.enteredPassword)) {
        passwordAccepted();
        return;
    }
    ask(LinkQuestionId::PasswordFailure);
    endTransfer(false);
}

void LinkEngine::passwordAccepted() {
    state_ = LinkState::PasswordAcknowledged;
    send({kAck}, 1);
}

void LinkEngine::beginReadBlocks(const Frame& f) {
    // When identityAccepted() returns false, nothing is sent from here.
    if (!identityAccepted()) return;
    // In test mode the factory test block is requested first; its reply goes to storeTestBlock,
    // whose acknowledge leads on to requestNextBlock.
    if (ctx_.testMode) {
        state_ = LinkState::BlockRequested;
        send(blockRequest(image_address::kTestData, blocks_.blockSize),
             blocks_.blockSize + kBlockHeaderSize);
    } else {
        // requestNextBlock advances address_ by one block before it requests, so the first request
        // lies one block past address_ as it stands now.
        requestNextBlock(f);
    }
}

void LinkEngine::beginWriteBlocks(const Frame& f) {
    if (!identityAccepted()) return;
    // The state is set before either path, and sendNextWriteBlock leaves it unchanged. The
    // acknowledge of this first block therefore always goes to requestCapabilityBlock.
    state_ = LinkState::FirstBlockSent;
    if (ctx_.testMode)
        send(blockData(image_address::kTestData, packTestBlock(ctx_.doc.testValues)), 1);
    else
        sendNextWriteBlock(f);
}

void LinkEngine::storeTestBlock(const Frame& f) {
    // The test values are kept apart from the image. The frame must hold the header plus
    // kTestDataSize bytes.
    readTestValues_ = unpackTestBlock(
        std::span<const uint8_t, kTestDataSize>(f.data() + kBlockHeaderSize, kTestDataSize));
    state_ = LinkState::BlockAcknowledged;
    send({kAck}, 1);
}

void LinkEngine::storeDataBlock(const Frame& f) {
    storeBlock(f);
    updateProgress();
    state_ = LinkState::BlockAcknowledged;
    send({kAck}, 1);
}

void LinkEngine::requestNextBlock(const Frame&) {
    state_ = LinkState::BlockRequested;
    // With a block size of 0x40, an end of 0x2000 and address_ at 0x1FC0, the next address is
    // 0x2000, which reaches the end, so the end frame goes out instead of a request.
    address_ += blocks_.blockSize;
    if (address_ >= blocks_.end) {
        state_ = LinkState::EndSent;
        send({kEndFrame}, 1);
        return;
    }
    send(blockRequest(address_, blocks_.blockSize), blocks_.blockSize + kBlockHeaderSize);
}

void LinkEngine::requestCapabilityBlock(const Frame&) {
    state_ = LinkState::CapabilityRequested;
    send(blockRequest(image_address::kCapabilityBits, kCapabilityBlockSize),
         kCapabilityBlockSize + kBlockHeaderSize);
}

void LinkEngine::acknowledgeCapabilityBlock(const Frame& f) {
    // The capability block is kept so that writeCapabilityBlock can send back every byte unchanged
    // except bit 0.
    std::copy_n(f.begin() + kBlockHeaderSize, kCapabilityBlockSize, readBack_.begin());
    state_ = LinkState::CapabilityAcknowledged;
    send({kAck}, 1);
}

void LinkEngine::writeCapabilityBlock(const Frame&) {
    std::array<uint8_t, kCapabilityBlockSize> block = readBack_;
    // Bit 0 of the capability byte is the FM radio lock, inverted; the rest is the radio's.
    block[0] =
        static_cast<uint8_t>((block[0] & 0xFE) | (ctx_.doc.companion.FmRadioLock == 1 ? 0 : 1));
    state_ = LinkState::BlockSent;
    send(blockData(image_address::kCapabilityBits, block), 1);
}

void LinkEngine::sendNextWriteBlock(const Frame&) {
    // The state stays as the caller set it, FirstBlockSent or BlockSent. The block comes from the
    // image at the new address, so the image must already hold the encoded document.
    address_ += blocks_.blockSize;
    if (address_ >= blocks_.end) {
        state_ = LinkState::EndSent;
        send({kEndFrame}, 1);
        return;
    }
    updateProgress();
    send(blockData(address_,
                   std::span<const uint8_t>(ctx_.image.data() + address_, blocks_.blockSize)),
         1);
}

void LinkEngine::finish(const Frame&) {
    endTransfer(true);
}

void LinkEngine::handshakeExpired(const Frame&) {
    // Both timers count toward the same total of three handshakes. After the third expiry, an
    // embedded-information read fails, test mode asks whether to retry, and any other transfer
    // starts the search for link settings.
    ++handshakeAttempts_;
    if (handshakeAttempts_ < 3) {
        // Passing false keeps the count across the repeated handshakes.
        sendHandshake(false);
        return;
    }
    if (kind_ == TransferKind::EmbeddedInfoRead)
        connectionFailed({});
    else if (ctx_.testMode)
        confirmRetry(true);
    else
        startLinkSearch({});
}

void LinkEngine::askRetry(const Frame&) {
    confirmRetry(true);
}

void LinkEngine::connectionFailed(const Frame&) {
    ask(LinkQuestionId::ConnectionFailed);
    endTransfer(false);
}

void LinkEngine::sendCancelEnd(const Frame&) {
    state_ = LinkState::CancelSent;
    // Whatever comes next, whether the acknowledge or either timer, leads through the table to
    // cancelled.
    replyExpected_ = true;
    send({kEndFrame}, 1);
}

// The radio acknowledged the end frame, or stayed silent: either way the transfer is over.
void LinkEngine::cancelled(const Frame&) {
    endTransfer(false);
}

// The search has no link to a radio yet: the transfer it interrupted simply ends.
void LinkEngine::cancelSearch(const Frame&) {
    // The kind and caption are restored before endTransfer, so it ends the interrupted read or
    // write rather than the search.
    kind_ = search_.interrupted;
    caption_ = search_.savedCaption;
    endTransfer(false);
}

} // namespace vuvaruv::link
