#include "link/link_engine.h"

#include "image/memory_image.h"
#include "link/link_texts.h"
#include "link/password.h"
#include "link/port_list.h"
#include "link/protocol.h"
#include "link/test_data.h"
#include "model/code_page.h"
#include "shell/settings_files.h"

#include <algorithm>

namespace vuvaruv::link {

namespace {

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

// The smallest block the radio sends: a header and 16 bytes.
constexpr std::size_t kSmallestBlock = kBlockHeaderSize + 16;

// Questions may run a nested event loop (a modal dialog). Events that arrive meanwhile are
// left alone: the next frame empties the buffers, and no timer is armed while asking.
class HandlerGuard {
  public:
    explicit HandlerGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~HandlerGuard() { flag_ = before_; }
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

  private:
    bool& flag_;
    bool before_;
};

// How each message and question of a transfer is shown by default.
struct QuestionStyle {
    LinkQuestionId id;
    std::optional<Msg> text; // none: the engine composes the text
    Icon icon;
    Buttons buttons;
};
// clang-format off
constexpr QuestionStyle kQuestionStyles[] = {
    {LinkQuestionId::ConfirmRead,      Msg::ReadConfirm,     Icon::Question,    Buttons::OkCancel},
    {LinkQuestionId::ConfirmWrite,     Msg::WriteConfirm,    Icon::Question,    Buttons::OkCancel},
    {LinkQuestionId::NoChannel,        Msg::NoChannel,       Icon::None,        Buttons::Ok},
    {LinkQuestionId::EncodeFailed,     std::nullopt,         Icon::Critical,    Buttons::Ok},
    {LinkQuestionId::CannotOpenPort,   Msg::CannotOpenPort,  Icon::Critical,    Buttons::Ok},
    {LinkQuestionId::PortFailed,       std::nullopt,         Icon::Critical,    Buttons::Ok},
    {LinkQuestionId::ModelWrong,       std::nullopt,         Icon::Critical,    Buttons::Ok},
    {LinkQuestionId::BandDiffers,      Msg::BandDiffers,     Icon::Warning,     Buttons::OkCancel},
    {LinkQuestionId::PasswordFailure,  Msg::PasswordFailure, Icon::Critical,    Buttons::Ok},
    {LinkQuestionId::Retry,            Msg::Retry,           Icon::Question,    Buttons::RetryCancel},
    {LinkQuestionId::ConnectionFailed, Msg::Retry,           Icon::None,        Buttons::Ok},
    {LinkQuestionId::ReadDone,         Msg::ReadDone,        Icon::Information, Buttons::Ok},
    {LinkQuestionId::WriteDone,        Msg::WriteDone,       Icon::Information, Buttons::Ok},
};
// clang-format on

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
    unsigned kinds;                 // kindBit of each transfer the row is for
    std::optional<LinkState> state; // none: any state
    Event event;
    Action action;
};

LinkEngine::LinkEngine(AppContext& ctx, SerialPort& port, LinkTimers& timers, LinkUi& ui)
    : ctx_(ctx), port_(port), timers_(timers), ui_(ui) {
    port_.setReceiveHandler([this] { onReceived(); });
    port_.setErrorHandler([this](const std::string& reason) { onPortError(reason); });
    timers_.setHandler([this](LinkTimer t) { onTimer(t); });
}

LinkEngine::~LinkEngine() {
    port_.setReceiveHandler(nullptr);
    port_.setErrorHandler(nullptr);
    timers_.setHandler(nullptr);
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

// ---- Starting a transfer ----

bool LinkEngine::begin(const Opening& o) {
    if (busy()) return false;
    HandlerGuard guard(handling_); // a port error during the question waits for the next write
    kind_ = o.kind;
    state_ = LinkState::Idle;
    blocks_ = o.blocks;
    address_ = blocks_.start - blocks_.blockSize;
    lastPercentage_ = 0;
    replyExpected_ = false;
    if (!openPort(storedSettings())) {
        kind_ = TransferKind::Idle;
        cannotOpenPort();
        return false;
    }
    if (o.confirm) {
        if (o.closeWhileAsking) port_.close();
        if (ask(*o.confirm) != Answer::Ok) {
            port_.close();
            kind_ = TransferKind::Idle;
            return false;
        }
    }
    if (o.clearImage) ClearImage(ctx_.image);
    if (o.encode) {
        EncodeResult encoded = EncodeImage(ctx_);
        if (!encoded.ok) {
            port_.close();
            kind_ = TransferKind::Idle;
            LinkQuestion q;
            q.message.text = encoded.error;
            q.reason = encoded.error;
            ask(LinkQuestionId::EncodeFailed, q);
            return false;
        }
    }
    progressShown_ = o.caption != nullptr;
    readTestValues_.reset();
    if (o.caption) {
        caption_ = text(*o.caption, ctx_.languageIndex);
        ui_.showProgress(caption_);
        cancelShown_ = true;
    }
    // The port may have gone while the question was up.
    if (!port_.isOpen() && !openPort(storedSettings())) {
        cannotOpenPort();
        endTransfer(false);
        return false;
    }
    sendHandshake();
    reportCancellable();
    return busy();
}

bool LinkEngine::startRead() {
    return begin({TransferKind::Read, transfer_blocks::kRead, LinkQuestionId::ConfirmRead, true,
                  true, false, &kReadCaption});
}

bool LinkEngine::startWrite() {
    if (busy()) return false;
    if (usedChannelCount(ctx_.doc.working) == 0) {
        ask(LinkQuestionId::NoChannel);
        return false;
    }
    return begin({TransferKind::Write, transfer_blocks::kWrite, LinkQuestionId::ConfirmWrite, false,
                  true, true, &kWriteCaption});
}

bool LinkEngine::startEmbeddedInfoRead(bool clearImage, bool withProgress) {
    return begin({TransferKind::EmbeddedInfoRead, transfer_blocks::kEmbeddedInfo, std::nullopt,
                  false, clearImage, false, withProgress ? &kReadCaption : nullptr});
}

// ---- Sending ----

void LinkEngine::sendHandshake(bool clearAttempts) {
    if (clearAttempts) handshakeAttempts_ = 0;
    state_ = LinkState::HandshakeSent;
    threshold_ = 1;
    port_.setReceiveThreshold(1);
    timers_.start(LinkTimer::Handshake, kHandshakeTimerMs);
    port_.clearBuffers();
    replyExpected_ = true;
    transmit(kHandshakeFrame);
}

void LinkEngine::send(const Frame& frame, std::size_t threshold, LinkTimer timer) {
    threshold_ = threshold;
    port_.setReceiveThreshold(threshold);
    port_.clearBuffers();
    timers_.start(timer, timer == LinkTimer::Handshake ? kHandshakeTimerMs : kResponseTimerMs);
    transmit(frame);
}

// A write the system refuses ends the transfer at once: retrying on a port that is gone
// only repeats the question.
void LinkEngine::transmit(std::span<const uint8_t> bytes) {
    if (!port_.write(bytes)) portFailed(port_.lastError());
}

void LinkEngine::stopTimers() {
    timers_.stop(LinkTimer::Handshake);
    timers_.stop(LinkTimer::Response);
}

// ---- Replies ----

bool LinkEngine::isBlockAt(const Frame& f, int address) const {
    return f.size() >= kSmallestBlock && isWellFormedBlock(f) && frameAddress(f) == address;
}

std::optional<LinkEngine::Event> LinkEngine::classify(const Frame& f) const {
    if (f.size() == 1 && f[0] == kAck) return Event::Ack;
    if (f.size() == kIdentityReplySize && f[0] == kIdentityMark) return Event::Identity;
    if (isBlockAt(f, image_address::kTestData) && kind_ == TransferKind::Read &&
        state_ == LinkState::BlockRequested)
        return Event::TestBlock;
    if (isBlockAt(f, image_address::kCapabilityBits) && kind_ == TransferKind::Write &&
        state_ == LinkState::CapabilityRequested)
        return Event::CapabilityBlock;
    if (isBlockAt(f, image_address::kPasswordBlock) && state_ == LinkState::PasswordRequested)
        return Event::PasswordBlock;
    if (f.size() == blocks_.blockSize + kBlockHeaderSize && f[0] == kBlockDataMark &&
        frameAddress(f) == address_ && f[3] == blocks_.blockSize)
        return Event::DataBlock;
    return std::nullopt;
}

void LinkEngine::onReceived() {
    if (!replyExpected_ || !busy() || handling_) return;
    HandlerGuard guard(handling_);
    Frame bytes = port_.readAll();
    if (bytes.size() > threshold_)
        bytes.resize(threshold_); // what follows a reply goes with its buffer
    if (std::optional<Event> event = classify(bytes)) dispatch(*event, bytes);
}

void LinkEngine::onTimer(LinkTimer timer) {
    if (handling_) return;
    HandlerGuard guard(handling_);
    timers_.stop(timer);
    dispatch(timer == LinkTimer::Handshake ? Event::HandshakeTimeout : Event::ResponseTimeout, {});
}

// A port that fails while the engine waits ends the transfer. During a question or a start
// the next write reports it instead; during the search the timer moves on to the next port.
void LinkEngine::onPortError(const std::string& reason) {
    if (!busy() || kind_ == TransferKind::LinkSearch || handling_) return;
    HandlerGuard guard(handling_);
    portFailed(reason);
}

void LinkEngine::dispatch(Event event, const Frame& frame) {
    const Transition* t = findTransition(kind_, state_, event);
    if (!t) return;
    if (event != Event::HandshakeTimeout && event != Event::ResponseTimeout) stopTimers();
    (this->*(t->action))(frame);
    reportCancellable();
}

bool LinkEngine::cancellable() const {
    return busy() && findTransition(kind_, state_, Event::Cancel) != nullptr;
}

bool LinkEngine::cancel() {
    // A question or the password window is up: its own Cancel answers it.
    if (handling_ || !cancellable()) return false;
    HandlerGuard guard(handling_);
    dispatch(Event::Cancel, {});
    return true;
}

void LinkEngine::reportCancellable() {
    if (!progressShown_) return;
    const bool now = cancellable();
    if (now == cancelShown_) return;
    cancelShown_ = now;
    ui_.cancelPossible(
        now, static_cast<int>(kind_ == TransferKind::LinkSearch ? search_.interrupted : kind_));
}

// The whole protocol: what each transfer does with each event in each state. The first
// matching row wins; an event no row takes is ignored.
const LinkEngine::Transition* LinkEngine::findTransition(TransferKind kind, LinkState state,
                                                         Event event) {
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
            return &t;
    return nullptr;
}

void LinkEngine::storeIdentity(const Frame& reply) {
    constexpr std::size_t kModelOffset = image_address::kModelCode - image_address::kIdentity;
    constexpr std::size_t kBandOffset = image_address::kBandIndex - image_address::kIdentity;
    radioModelCode_.assign(reply.begin() + kModelOffset,
                           reply.begin() + kModelOffset + kModelCodeSize);
    radioBandCode_ = reply[kBandOffset];
    // The band byte of the image stays the document's.
    for (std::size_t j = 0; j < kIdentityReplySize; ++j)
        if (j != kBandOffset) ctx_.image[image_address::kIdentity + j] = reply[j];
}

void LinkEngine::storeBlock(const Frame& f) {
    int address = frameAddress(f);
    std::size_t length = f.size() - kBlockHeaderSize;
    if (address < 0 || address + length > kImageSize) return;
    std::copy(f.begin() + kBlockHeaderSize, f.end(), ctx_.image.begin() + address);
}

// ---- Transitions ----

void LinkEngine::requestIdentity(const Frame&) {
    state_ = LinkState::IdentityRequested;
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

void LinkEngine::requestPassword(const Frame&) {
    state_ = LinkState::PasswordRequested;
    send(blockRequest(image_address::kPasswordBlock, blocks_.blockSize),
         blocks_.blockSize + kBlockHeaderSize);
}

void LinkEngine::checkPassword(const Frame& f) {
    storeBlock(f);
    std::string radio = radioPassword(ctx_.image);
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
    if (!identityAccepted()) return;
    if (ctx_.testMode) {
        state_ = LinkState::BlockRequested;
        send(blockRequest(image_address::kTestData, blocks_.blockSize),
             blocks_.blockSize + kBlockHeaderSize);
    } else {
        requestNextBlock(f);
    }
}

void LinkEngine::beginWriteBlocks(const Frame& f) {
    if (!identityAccepted()) return;
    state_ = LinkState::FirstBlockSent;
    if (ctx_.testMode)
        send(blockData(image_address::kTestData, packTestBlock(ctx_.doc.testValues)), 1);
    else
        sendNextWriteBlock(f);
}

void LinkEngine::storeTestBlock(const Frame& f) {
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
    ++handshakeAttempts_;
    if (handshakeAttempts_ < 3) {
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
    replyExpected_ = true;
    send({kEndFrame}, 1);
}

// The radio acknowledged the end frame, or stayed silent: either way the transfer is over.
void LinkEngine::cancelled(const Frame&) {
    endTransfer(false);
}

// The search has no link to a radio yet: the transfer it interrupted simply ends.
void LinkEngine::cancelSearch(const Frame&) {
    kind_ = search_.interrupted;
    caption_ = search_.savedCaption;
    endTransfer(false);
}

// ---- Questions, identity, progress, retry, end ----

Answer LinkEngine::ask(LinkQuestionId id, LinkQuestion question) {
    question.id = id;
    for (const QuestionStyle& s : kQuestionStyles) {
        if (s.id != id) continue;
        if (s.text && question.message.text.empty())
            question.message.text = text(*s.text, ctx_.languageIndex);
        question.message.icon = s.icon;
        question.message.buttons = s.buttons;
    }
    question.messages = ctx_.messages;
    return ui_.ask(question);
}

// The radio's acknowledge after the password step, then the identity check: false when the
// radio is refused (the transfer has then ended).
bool LinkEngine::identityAccepted() {
    timers_.stop(LinkTimer::Response);
    std::string radioCode = trimmedCode(radioModelCode_);
    if (radioCode != trimmedCode(ctx_.model.modelCodeText)) {
        int lang = ctx_.languageIndex;
        LinkQuestion q;
        q.programModel = ctx_.model.modelName;
        q.radioModel = fromCodePage(radioCode);
        q.message.text = text(Msg::ModelWrong, lang) + kLineBreak + text(kPcIs, lang) +
                         q.programModel + kLineBreak + text(kRadioIs, lang) + q.radioModel;
        ask(LinkQuestionId::ModelWrong, q);
        endTransfer(false);
        return false;
    }
    if (radioBandCode_ == bandTextToIndex(ctx_.model.bandText) || kind_ != TransferKind::Write)
        return true;
    if (ask(LinkQuestionId::BandDiffers) == Answer::Ok) return true;
    endTransfer(false);
    return false;
}

void LinkEngine::updateProgress() {
    if (!progressShown_ || blocks_.end <= 0 || address_ < 0) return;
    int pct = roundedPercentage(address_, blocks_.end);
    if (pct - lastPercentage_ >= 1) {
        ui_.setProgress(pct);
        lastPercentage_ = pct;
    }
}

void LinkEngine::resetProgress() {
    if (progressShown_) ui_.setProgress(0);
    lastPercentage_ = 0;
}

void LinkEngine::confirmRetry(bool askFirst) {
    replyExpected_ = false;
    if (askFirst) {
        Answer a = ask(LinkQuestionId::Retry);
        if (a != Answer::Retry && a != Answer::Ok) {
            endTransfer(false);
            return;
        }
    }
    // A retry goes out on the stored settings, whatever a search last tried.
    if (!port_.isOpen() || !(openSettings_ == storedSettings())) {
        if (!openPort(storedSettings())) {
            cannotOpenPort();
            endTransfer(false);
            return;
        }
    }
    sendHandshake();
    address_ = blocks_.start - blocks_.blockSize;
    resetProgress();
}

void LinkEngine::cannotOpenPort() {
    LinkQuestion q;
    int number = ctx_.install.comPort;
    q.port = port_.portName(number);
    q.reason = port_.lastError();
    std::string device = port_.devicePath(number);
    if (device.empty()) {
        q.advice =
            portAccessAdvice({PortAccessProblem::NotConnected, {}}, q.port, {}, ctx_.languageIndex);
    } else {
        // A device that is there but does not open: the message says what to do about it
        // (join its group, close the other program).
        q.advice = portOpenAdvice(device, q.port, ctx_.languageIndex);
        if (!q.advice.empty())
            q.message.text = text(Msg::CannotOpenPort, ctx_.languageIndex) + kLineBreak + q.advice;
    }
    ask(LinkQuestionId::CannotOpenPort, q);
}

void LinkEngine::portFailed(const std::string& reason) {
    replyExpected_ = false;
    stopTimers();
    LinkQuestion q;
    q.port = port_.portName(openSettings_.port);
    q.reason = reason;
    q.message.text = text(Msg::CannotOpenPort, ctx_.languageIndex) + kLineBreak + q.port;
    if (!reason.empty()) q.message.text += ": " + reason;
    if (port_.isOpen()) port_.close();
    ask(LinkQuestionId::PortFailed, q);
    endTransfer(false);
}

void LinkEngine::endTransfer(bool success) {
    if (port_.isOpen()) port_.close();
    handshakeAttempts_ = 0;
    replyExpected_ = false;
    stopTimers();
    TransferKind ended = kind_;
    if (progressShown_) ui_.closeProgress();
    progressShown_ = false;
    cancelShown_ = false;
    if (success && ended == TransferKind::Read) {
        DecodeImage(ctx_);
        if (readTestValues_) ctx_.doc.testValues = *readTestValues_;
        ctx_.doc.untitled = true;
        ctx_.doc.documentPath = "new.dat";
        ctx_.windows->documentReplaced();
        ui_.readDecoded();
    } else if (success && ended == TransferKind::EmbeddedInfoRead) {
        DecodeEmbeddedInfo(ctx_);
        ui_.embeddedInfoDecoded();
    }
    if (success && ended == TransferKind::Read)
        ask(LinkQuestionId::ReadDone);
    else if (success && ended == TransferKind::Write)
        ask(LinkQuestionId::WriteDone);
    readTestValues_.reset();
    kind_ = TransferKind::Idle;
    state_ = LinkState::Idle;
    ui_.transferEnded(static_cast<int>(ended), success);
}

// ---- Search for link settings ----

void LinkEngine::startLinkSearch(const Frame&) {
    stopTimers();
    search_ = Search{};
    search_.interrupted = kind_;
    kind_ = TransferKind::LinkSearch;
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
    state_ = LinkState::HandshakeSent;
    replyExpected_ = true;
    Frame frame(kHandshakeFrame.begin(), kHandshakeFrame.end());
    send(frame, 1, LinkTimer::Response);
}

void LinkEngine::searchExpired(const Frame&) {
    if (state_ == LinkState::HandshakeSent && ++handshakeAttempts_ < 3) {
        sendSearchHandshake();
        return;
    }
    nextCombination();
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

void LinkEngine::searchIdentityAcknowledged(const Frame&) {
    if (trimmedCode(radioModelCode_) == trimmedCode(ctx_.model.modelCodeText)) {
        linkFound();
        return;
    }
    if (!search_.mismatchFound) {
        search_.mismatchFound = true;
        search_.mismatch = openSettings_;
    }
    nextCombination();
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
    kind_ = search_.interrupted;
    adoptSettings(openSettings_);
    caption_ = search_.savedCaption;
    if (progressShown_) ui_.setProgressCaption(caption_);
    // As if the radio had acknowledged our acknowledge of its identity.
    requestPassword({});
}

void LinkEngine::finishSearch() {
    kind_ = search_.interrupted;
    caption_ = search_.savedCaption;
    if (progressShown_) ui_.setProgressCaption(caption_);
    if (search_.mismatchFound) {
        state_ = LinkState::HandshakeSent;
        adoptSettings(search_.mismatch);
        if (openPort(search_.mismatch)) {
            sendHandshake();
            return;
        }
    }
    confirmRetry(true);
}

} // namespace vuvaruv::link
