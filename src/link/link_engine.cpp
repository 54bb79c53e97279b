#include "link/link_engine.h"

#include "image/memory_image.h"
#include "link/link_texts.h"
#include "link/password.h"
#include "link/protocol.h"
#include "link/test_data.h"
#include "model/code_page.h"
#include "shell/settings_files.h"

#include <algorithm>
#include <cstring>

namespace vuvaruv::link {

namespace {

// Block length, address before the first block and end address per transfer type.
struct TransferLayout {
    int type;
    int blockLength;
    int addressBefore;
    int endAddress;
};
constexpr TransferLayout kLayouts[] = {
    {kRead, 64, -64, 4096},
    {kWrite, 16, -16, 2656},
    {kEmbeddedInfoRead, 16, 2672, 2944},
};

std::string trimmedCode(std::string s) {
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// address * 100 / end to the nearest integer, halves to even.
int roundedPercentage(int address, int end) {
    long num = static_cast<long>(address) * 100;
    long q = num / end, r = num % end;
    if (2 * r > end || (2 * r == end && (q % 2) != 0)) ++q;
    return static_cast<int>(q);
}

} // namespace

LinkEngine::LinkEngine(AppContext& ctx, SerialPort& port, LinkTimers& timers, LinkUi& ui)
    : ctx_(ctx), port_(port), timers_(timers), ui_(ui) {
    port_.setReceiveHandler([this] { onReceived(); });
    timers_.setHandler([this](LinkTimer t) { onTimer(t); });
}

LinkEngine::~LinkEngine() {
    port_.setReceiveHandler(nullptr);
    timers_.setHandler(nullptr);
}

int& LinkEngine::state() {
    return type_ == kWrite ? writeState_ : linkState_;
}

LineSettings LinkEngine::storedSettings() const {
    return {ctx_.install.comPort, ctx_.install.handshaking, ctx_.install.stopBits};
}

bool LinkEngine::openPort(const LineSettings& s) {
    if (port_.isOpen()) port_.close();
    if (!port_.open(s)) return false;
    openSettings_ = s;
    port_.setReceiveThreshold(1);
    threshold_ = 1;
    return true;
}

bool LinkEngine::OpenLink(int type) {
    for (const TransferLayout& l : kLayouts) {
        if (l.type == type) {
            blockLength_ = l.blockLength;
            address_ = l.addressBefore;
            endAddress_ = l.endAddress;
        }
    }
    lastPercentage_ = 0;
    replyExpected_ = false;
    if (openPort(storedSettings())) return true;
    ctx_.say(Msg::CannotOpenPort, Icon::Critical);
    return false;
}

bool LinkEngine::startRead() {
    if (busy()) return false;
    type_ = kRead;
    linkState_ = 0;
    if (!OpenLink(kRead)) {
        type_ = kIdle;
        return false;
    }
    port_.close();
    if (ctx_.say(Msg::ReadConfirm, Icon::Question, Buttons::OkCancel) != Answer::Ok) {
        type_ = kIdle;
        return false;
    }
    ClearImage(ctx_.image);
    caption_ = text(kReadCaption, ctx_.languageIndex);
    progressShown_ = true;
    ui_.showProgress(caption_);
    // Should the port have gone meanwhile, the handshakes go unanswered and the search follows.
    if (!port_.isOpen()) openPort(storedSettings());
    SendHandshake();
    return true;
}

bool LinkEngine::startWrite() {
    if (busy()) return false;
    if (usedChannelCount(ctx_.doc.working) == 0) {
        ctx_.say(Msg::NoChannel);
        return false;
    }
    type_ = kWrite;
    writeState_ = 0;
    if (!OpenLink(kWrite)) {
        type_ = kIdle;
        return false;
    }
    if (ctx_.say(Msg::WriteConfirm, Icon::Question, Buttons::OkCancel) != Answer::Ok) {
        port_.close();
        type_ = kIdle;
        return false;
    }
    ClearImage(ctx_.image);
    EncodeResult encoded = EncodeImage(ctx_);
    if (!encoded.ok) {
        port_.close();
        type_ = kIdle;
        ctx_.sayPlain(encoded.error, Icon::Critical);
        return false;
    }
    caption_ = text(kWriteCaption, ctx_.languageIndex);
    progressShown_ = true;
    ui_.showProgress(caption_);
    if (!port_.isOpen()) openPort(storedSettings());
    SendHandshake();
    return true;
}

bool LinkEngine::startEmbeddedInfoRead(bool clearImage) {
    if (busy()) return false;
    type_ = kEmbeddedInfoRead;
    if (!OpenLink(kEmbeddedInfoRead)) {
        type_ = kIdle;
        return false;
    }
    if (clearImage) ClearImage(ctx_.image);
    progressShown_ = false;
    SendHandshake();
    return true;
}

void LinkEngine::SendHandshake(bool clearAttempts) {
    if (clearAttempts) handshakeAttempts_ = 0;
    if (type_ == kWrite) {
        writeState_ = 1;
        linkState_ = 0;
    } else {
        linkState_ = 1;
        writeState_ = 0;
    }
    threshold_ = 1;
    port_.setReceiveThreshold(1);
    timers_.start(LinkTimer::Handshake, kHandshakeTimerMs);
    port_.clearBuffers();
    replyExpected_ = true;
    port_.write(kHandshakeFrame);
}

void LinkEngine::send(std::vector<uint8_t> frame, std::size_t threshold, LinkTimer timer) {
    threshold_ = threshold;
    port_.setReceiveThreshold(threshold);
    port_.clearBuffers();
    timers_.start(timer, timer == LinkTimer::Handshake ? kHandshakeTimerMs : kResponseTimerMs);
    port_.write(frame);
}

void LinkEngine::stopTimers() {
    timers_.stop(LinkTimer::Handshake);
    timers_.stop(LinkTimer::Response);
}

// ---- Replies ----

bool LinkEngine::isBlockAt(const std::vector<uint8_t>& f, int address, std::size_t minSize) const {
    return f.size() >= minSize && isWellFormedBlock(f) && frameAddress(f) == address;
}

bool LinkEngine::IsPasswordBlock(const std::vector<uint8_t>& f) const {
    return isBlockAt(f, kPasswordBlockAddress, 20) &&
           ((type_ == kRead && linkState_ == 32) || (type_ == kWrite && writeState_ == 32));
}

LinkEngine::Reply LinkEngine::classify(const std::vector<uint8_t>& f) const {
    if (f.size() == 1 && f[0] == kAck) return Reply::Ack;
    if (f.size() == kIdentityReplySize && f[0] == kIdentityMark) return Reply::Identity;
    if (isBlockAt(f, kTestBlockAddress, 20) &&
        ((type_ == kRead && linkState_ == 4) || (type_ == kWrite && writeState_ == 4)))
        return Reply::TestBlock;
    if (isBlockAt(f, kCapabilityAddress, 20) && type_ == kWrite && writeState_ == 51)
        return Reply::ReadBack;
    if (IsPasswordBlock(f)) return Reply::Password;
    if (f.size() >= 3 && f[0] == kBlockDataMark && frameAddress(f) == address_ && f.size() >= 4 &&
        f[3] == blockLength_ && f.size() == static_cast<std::size_t>(blockLength_) + 4)
        return Reply::Data;
    return Reply::None;
}

namespace {
// Questions may run a nested event loop (a modal dialog). Events that arrive meanwhile are
// left alone: the next frame empties the buffers, and no timer is armed while asking.
struct HandlerGuard {
    bool& flag;
    explicit HandlerGuard(bool& f) : flag(f) { flag = true; }
    ~HandlerGuard() { flag = false; }
};
} // namespace

void LinkEngine::onReceived() {
    if (!replyExpected_ || type_ == kIdle || handling_) return;
    HandlerGuard guard(handling_);
    std::vector<uint8_t> bytes = port_.readAll();
    if (bytes.size() > threshold_)
        bytes.resize(threshold_); // what follows a reply goes with its buffer
    Reply r = classify(bytes);
    if (r == Reply::None) return;
    switch (type_) {
    case kRead:
        onRead(r, bytes);
        break;
    case kWrite:
        onWrite(r, bytes);
        break;
    case kEmbeddedInfoRead:
        onEmbeddedInfo(r, bytes);
        break;
    case kLinkSearch:
        onSearch(r, bytes);
        break;
    default:
        break;
    }
}

void LinkEngine::StoreIdentity(const std::vector<uint8_t>& reply) {
    radioModelCode_.assign(reply.begin() + 1, reply.begin() + 6);
    radioBandCode_ = reply[6];
    for (int j = 0; j < static_cast<int>(kIdentityReplySize); ++j)
        if (j != 6) ctx_.image[kIdentityAddress + j] = reply[j];
}

void LinkEngine::storeBlock(const std::vector<uint8_t>& f) {
    int address = frameAddress(f);
    std::size_t length = f.size() - kBlockHeaderSize;
    if (address < 0 || address + length > kImageSize) return;
    std::copy(f.begin() + kBlockHeaderSize, f.end(), ctx_.image.begin() + address);
}

// The opening exchange of a read and a write: the acknowledge of the handshake, the identity
// reply, the password block. True when the state belongs to it (the reply is then taken or
// ignored).
bool LinkEngine::openingStep(int& state, Reply r, const std::vector<uint8_t>& f) {
    switch (state) {
    case 1:
        if (r != Reply::Ack) return true;
        stopTimers();
        state = 2;
        send({kIdentityRequest}, kIdentityReplySize);
        return true;
    case 2:
        if (r != Reply::Identity) return true;
        stopTimers();
        StoreIdentity(f);
        state = 31;
        send({kAck}, 1);
        return true;
    case 31:
        if (r != Reply::Ack) return true;
        stopTimers();
        state = 32;
        RequestPassword();
        return true;
    case 32:
        if (r != Reply::Password) return true;
        stopTimers();
        passwordStep(f);
        return true;
    default:
        return false;
    }
}

// The radio's acknowledge after the password step, then the identity check: false when the
// reply is not the acknowledge or the radio is refused (the transfer has then ended).
bool LinkEngine::identityAccepted(Reply r) {
    if (r != Reply::Ack) return false;
    stopTimers();
    if (!CheckIdentity()) {
        EndTransfer(false);
        return false;
    }
    return true;
}

void LinkEngine::onRead(Reply r, const std::vector<uint8_t>& f) {
    if (openingStep(linkState_, r, f)) return;
    switch (linkState_) {
    case 3:
        if (!identityAccepted(r)) return;
        linkState_ = 4;
        if (ctx_.testMode)
            RequestTestBlock();
        else
            requestNextBlock();
        return;
    case 4:
        if (r == Reply::TestBlock) {
            stopTimers();
            ctx_.doc.testValues = unpackTestBlock(
                std::span<const uint8_t, 16>(f.data() + kBlockHeaderSize, kTestBlockSize));
        } else if (r == Reply::Data) {
            stopTimers();
            storeBlock(f);
            UpdateProgress();
        } else {
            return;
        }
        linkState_ = 5;
        send({kAck}, 1);
        return;
    case 5:
        if (r != Reply::Ack) return;
        stopTimers();
        linkState_ = 4;
        requestNextBlock();
        return;
    case 69:
        if (r != Reply::Ack) return;
        stopTimers();
        EndTransfer(true);
        return;
    default:
        return;
    }
}

void LinkEngine::onWrite(Reply r, const std::vector<uint8_t>& f) {
    if (openingStep(writeState_, r, f)) return;
    switch (writeState_) {
    case 3:
        if (!identityAccepted(r)) return;
        writeState_ = 5;
        if (ctx_.testMode)
            SendTestBlock();
        else
            sendNextWriteBlock();
        return;
    case 5:
        if (r != Reply::Ack) return;
        stopTimers();
        writeState_ = 51;
        send(blockRequest(kCapabilityAddress, 16), 16 + kBlockHeaderSize);
        return;
    case 51:
        if (r != Reply::ReadBack) return;
        stopTimers();
        std::copy_n(f.begin() + kBlockHeaderSize, 16, readBack_.begin());
        writeState_ = 52;
        send({kAck}, 1);
        return;
    case 52: {
        if (r != Reply::Ack) return;
        stopTimers();
        std::array<uint8_t, 16> block = readBack_;
        // Bit 0 of 2688 is the FM radio lock, inverted.
        block[0] =
            static_cast<uint8_t>((block[0] & 0xFE) | (ctx_.doc.companion.FmRadioLock == 1 ? 0 : 1));
        writeState_ = 4;
        send(blockData(kCapabilityAddress, block), 1);
        return;
    }
    case 4:
        if (r != Reply::Ack) return;
        stopTimers();
        sendNextWriteBlock();
        return;
    case 69:
        if (r != Reply::Ack) return;
        stopTimers();
        EndTransfer(true);
        return;
    default:
        return;
    }
}

void LinkEngine::onEmbeddedInfo(Reply r, const std::vector<uint8_t>& f) {
    switch (linkState_) {
    case 1:
        if (r != Reply::Ack) return;
        stopTimers();
        linkState_ = 2;
        send({kIdentityRequest}, kIdentityReplySize);
        return;
    case 2:
        if (r != Reply::Identity) return;
        stopTimers();
        linkState_ = 3;
        send({kAck}, 1);
        return;
    case 3:
    case 5:
        if (r != Reply::Ack) return;
        stopTimers();
        linkState_ = 4;
        requestNextBlock();
        return;
    case 4:
        if (r != Reply::Data) return;
        stopTimers();
        storeBlock(f);
        linkState_ = 5;
        send({kAck}, 1);
        return;
    case 69:
        if (r != Reply::Ack) return;
        stopTimers();
        EndTransfer(true);
        return;
    default:
        return;
    }
}

void LinkEngine::requestNextBlock() {
    address_ += blockLength_;
    if (address_ >= endAddress_) {
        linkState_ = 69;
        send({kEndFrame}, 1);
        return;
    }
    send(blockRequest(address_, blockLength_), static_cast<std::size_t>(blockLength_) + 4);
}

void LinkEngine::sendNextWriteBlock() {
    address_ += 16;
    if (address_ >= endAddress_) {
        writeState_ = 69;
        send({kEndFrame}, 1);
        return;
    }
    UpdateProgress();
    send(blockData(address_, std::span<const uint8_t>(ctx_.image.data() + address_, 16)), 1);
}

void LinkEngine::RequestPassword() {
    send(blockRequest(kPasswordBlockAddress, blockLength_),
         static_cast<std::size_t>(blockLength_) + 4);
}

void LinkEngine::RequestTestBlock() {
    send(blockRequest(kTestBlockAddress, blockLength_), static_cast<std::size_t>(blockLength_) + 4);
}

void LinkEngine::SendTestBlock() {
    std::array<uint8_t, 16> block = packTestBlock(ctx_.doc.testValues);
    send(blockData(kTestBlockAddress, block), 1);
}

// ---- Password ----

void LinkEngine::passwordStep(const std::vector<uint8_t>& f) {
    storeBlock(f);
    std::string radio = radioPassword(ctx_.image);
    if (PasswordMatches(radio, ctx_.enteredPassword)) {
        passwordAccepted();
        return;
    }
    std::optional<std::string> typed = ui_.askPassword();
    if (!typed) {
        EndTransfer(false);
        return;
    }
    ctx_.enteredPassword = enteredPasswordText(*typed);
    if (PasswordMatches(radio, ctx_.enteredPassword)) {
        passwordAccepted();
        return;
    }
    ctx_.say(Msg::PasswordFailure, Icon::Critical);
    EndTransfer(false);
}

void LinkEngine::passwordAccepted() {
    state() = 3;
    send({kAck}, 1);
}

// ---- Identity, progress, retry, end ----

bool LinkEngine::CheckIdentity() {
    timers_.stop(LinkTimer::Response);
    std::string radioCode = trimmedCode(radioModelCode_);
    if (radioCode != trimmedCode(ctx_.model.modelCodeText)) {
        int lang = ctx_.languageIndex;
        std::string msg = text(Msg::ModelWrong, lang) + kLineBreak + text(kPcIs, lang) +
                          ctx_.model.modelName + kLineBreak + text(kRadioIs, lang) +
                          fromCodePage(radioCode);
        ctx_.sayPlain(msg, Icon::Critical);
        return false;
    }
    if (radioBandCode_ == bandTextToIndex(ctx_.model.bandText) || type_ != kWrite) return true;
    return ctx_.say(Msg::BandDiffers, Icon::Warning, Buttons::OkCancel) == Answer::Ok;
}

void LinkEngine::UpdateProgress() {
    if (!progressShown_ || endAddress_ <= 0 || address_ < 0) return;
    int pct = roundedPercentage(address_, endAddress_);
    if (pct - lastPercentage_ >= 1) {
        ui_.setProgress(pct);
        lastPercentage_ = pct;
    }
}

void LinkEngine::resetProgress() {
    if (progressShown_) ui_.setProgress(0);
    lastPercentage_ = 0;
}

void LinkEngine::ConfirmRetry(bool ask) {
    replyExpected_ = false;
    if (ask && ctx_.say(Msg::Retry, Icon::Question, Buttons::OkCancel) != Answer::Ok) {
        EndTransfer(false);
        return;
    }
    // A retry goes out on the stored settings, whatever a search last tried.
    if (!port_.isOpen() || !(openSettings_ == storedSettings())) openPort(storedSettings());
    SendHandshake();
    address_ = -blockLength_;
    resetProgress();
}

void LinkEngine::EndTransfer(bool success) {
    if (port_.isOpen()) port_.close();
    handshakeAttempts_ = 0;
    replyExpected_ = false;
    stopTimers();
    if ((type_ == kRead || type_ == kWrite) && progressShown_) ui_.closeProgress();
    progressShown_ = false;
    int ended = type_;
    if (success && ended == kRead) {
        DecodeImage(ctx_);
        ctx_.doc.untitled = true;
        ctx_.doc.documentPath = "new.dat";
        ctx_.windows->documentReplaced();
        ui_.readDecoded();
    } else if (success && ended == kEmbeddedInfoRead) {
        DecodeEmbeddedInfo(ctx_);
        ui_.embeddedInfoDecoded();
    }
    if (success && ended == kRead)
        ctx_.say(Msg::ReadDone, Icon::Information);
    else if (success && ended == kWrite)
        ctx_.say(Msg::WriteDone, Icon::Information);
    type_ = kIdle;
    linkState_ = 0;
    writeState_ = 0;
    ui_.transferEnded(ended, success);
}

// ---- Timers ----

void LinkEngine::onTimer(LinkTimer timer) {
    if (handling_) return;
    HandlerGuard guard(handling_);
    timers_.stop(timer);
    if (timer == LinkTimer::Handshake) {
        if ((type_ == kRead || type_ == kWrite || type_ == kEmbeddedInfoRead) && state() == 1)
            handshakeExpired();
        return;
    }
    responseExpired();
}

void LinkEngine::handshakeExpired() {
    ++handshakeAttempts_;
    if (handshakeAttempts_ < 3) {
        SendHandshake(false);
        return;
    }
    if (type_ == kEmbeddedInfoRead) {
        ctx_.say(Msg::Retry);
        EndTransfer(false);
    } else if (ctx_.testMode) {
        ConfirmRetry(true);
    } else {
        StartLinkSearch();
    }
}

void LinkEngine::responseExpired() {
    switch (type_) {
    case kRead:
    case kWrite:
        switch (state()) {
        case 0:
            return;
        case 1:
            handshakeExpired();
            return;
        case 2:
        case 31:
            StartLinkSearch();
            return;
        case 69:
            EndTransfer(true);
            return; // the radio need not acknowledge the end frame
        default:
            ConfirmRetry(true);
            return;
        }
    case kEmbeddedInfoRead:
        switch (linkState_) {
        case 1:
            handshakeExpired();
            return;
        case 69:
            EndTransfer(true);
            return;
        default:
            ctx_.say(Msg::Retry);
            EndTransfer(false);
            return;
        }
    case kLinkSearch:
        if (linkState_ == 1 && ++handshakeAttempts_ < 3) {
            sendSearchHandshake();
            return;
        }
        nextCombination();
        return;
    default:
        return;
    }
}

// ---- Search for link settings ----

void LinkEngine::StartLinkSearch() {
    stopTimers();
    search_ = Search{};
    search_.interruptedType = type_;
    type_ = kLinkSearch;
    search_.savedCaption = caption_;
    caption_ = text(kSearchCaption, ctx_.languageIndex);
    if (progressShown_) ui_.setProgressCaption(caption_);
    if (port_.isOpen()) port_.close();
    search_.ports = port_.listPorts();
    if (search_.ports.empty()) {
        finishSearch();
        return;
    }
    tryCombination();
}

void LinkEngine::tryCombination() {
    while (true) {
        LineSettings s{search_.ports[search_.portIndex], search_.handshaking, search_.stopBits};
        if (openPort(s)) break;
        ++search_.portIndex;
        search_.handshaking = 0;
        search_.stopBits = 1;
        if (search_.portIndex >= search_.ports.size()) {
            finishSearch();
            return;
        }
    }
    handshakeAttempts_ = 0;
    sendSearchHandshake();
}

void LinkEngine::sendSearchHandshake() {
    linkState_ = 1;
    replyExpected_ = true;
    std::vector<uint8_t> frame(kHandshakeFrame.begin(), kHandshakeFrame.end());
    send(frame, 1, LinkTimer::Response);
}

void LinkEngine::nextCombination() {
    if (++search_.handshaking > 3) {
        search_.handshaking = 0;
        if (++search_.stopBits > 2) {
            search_.stopBits = 1;
            if (++search_.portIndex >= search_.ports.size()) {
                finishSearch();
                return;
            }
        }
    }
    tryCombination();
}

void LinkEngine::onSearch(Reply r, const std::vector<uint8_t>& f) {
    switch (linkState_) {
    case 1:
        if (r != Reply::Ack) return;
        stopTimers();
        linkState_ = 2;
        send({kIdentityRequest}, kIdentityReplySize);
        return;
    case 2:
        if (r != Reply::Identity) return;
        stopTimers();
        StoreIdentity(f);
        linkState_ = 3;
        send({kAck}, 1);
        return;
    case 3:
        if (r != Reply::Ack) return;
        stopTimers();
        if (trimmedCode(radioModelCode_) == trimmedCode(ctx_.model.modelCodeText)) {
            linkFound();
            return;
        }
        if (!search_.mismatchFound) {
            search_.mismatchFound = true;
            search_.mismatch = openSettings_;
        }
        nextCombination();
        return;
    default:
        return;
    }
}

void LinkEngine::adoptSettings(const LineSettings& s) {
    ctx_.install.comPort = s.port;
    ctx_.install.handshaking = s.handshaking;
    ctx_.install.stopBits = s.stopBits;
    if (storeSettings_) {
        writeInstallValue(ctx_.paths, "comPort", std::to_string(s.port));
        writeInstallValue(ctx_.paths, "Handshaking", std::to_string(s.handshaking));
        writeInstallValue(ctx_.paths, "StopBit", std::to_string(s.stopBits));
    }
    ui_.portAdopted(s.port);
}

void LinkEngine::linkFound() {
    type_ = search_.interruptedType;
    linkState_ = type_ == kRead ? 31 : 0;
    writeState_ = type_ == kWrite ? 31 : 0;
    adoptSettings(openSettings_);
    caption_ = search_.savedCaption;
    if (progressShown_) ui_.setProgressCaption(caption_);
    // As if the radio's acknowledge had come in state 31.
    state() = 32;
    RequestPassword();
}

void LinkEngine::finishSearch() {
    type_ = search_.interruptedType;
    caption_ = search_.savedCaption;
    if (progressShown_) ui_.setProgressCaption(caption_);
    if (search_.mismatchFound) {
        if (type_ == kRead) {
            linkState_ = 1;
            writeState_ = 0;
        } else {
            writeState_ = 1;
            linkState_ = 0;
        }
        adoptSettings(search_.mismatch);
        if (openPort(search_.mismatch)) {
            SendHandshake();
            return;
        }
    }
    ConfirmRetry(true);
}

} // namespace vuvaruv::link
