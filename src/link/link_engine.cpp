/*
 * Drives one serial transfer with a radio as a state machine. begin opens the port, asks for
 * confirmation, prepares the image and sends the handshake. From then on, port data, timer expiry,
 * port errors and cancel each become an Event; dispatch looks it up in the transition table for
 * the current kind and state and runs the matching member action. Questions go through ask, which
 * adds default text, icon and buttons before the LinkUi answers. Each ending path shown calls
 * endTransfer, which closes the port, decodes a successful read and reports the end to the LinkUi.
 */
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

// address * 100 / end to the nearest integer, halves to even.
int roundedPercentage(int address, int end) {
    // The product is formed in long. Example: address 3 and end 8 give 300 / 8 = 37 remainder 4;
    // twice the remainder equals end and 37 is odd, so the result is 38. Address 1 gives 12
    // remainder 4 and stays at 12. end must be above 0, which updateProgress checks.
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
    // Restoring the earlier value rather than false keeps an outer guard in force when guards
    // nest.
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

} // namespace

LinkEngine::LinkEngine(AppContext& ctx, SerialPort& port, LinkTimers& timers, LinkUi& ui)
    : ctx_(ctx), port_(port), timers_(timers), ui_(ui) {
    // Each handler captures this, so the destructor must take them off again before the engine
    // goes away.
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
    // Closed first, so a reopen always takes the new settings.
    if (port_.isOpen()) port_.close();
    if (!port_.open(s)) return false;
    openSettings_ = s;
    // Until a send sets the expected reply size, every byte received is reported.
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
    // address_ starts one block size below blocks_.start; confirmRetry puts it back there when the
    // transfer restarts.
    address_ = blocks_.start - blocks_.blockSize;
    lastPercentage_ = 0;
    replyExpected_ = false;
    // The port is opened before the confirmation, so a missing port is reported without asking
    // first.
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
    // Clearing comes before encoding, so an encoded write starts from a cleared image when both
    // are requested.
    if (o.clearImage) ClearImage(ctx_.image);
    if (o.encode) {
        EncodeResult encoded = EncodeImage(ctx_);
        if (!encoded.ok) {
            port_.close();
            kind_ = TransferKind::Idle;
            // The port is closed and the kind set back to Idle before the question, so no transfer
            // is under way while it shows.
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
    // busy() rather than true, because a handshake whose write the system refused has already
    // ended the transfer through portFailed.
    return busy();
}

bool LinkEngine::startRead() {
    return begin({TransferKind::Read, transfer_blocks::kRead, LinkQuestionId::ConfirmRead, true,
                  true, false, &kReadCaption});
}

bool LinkEngine::startWrite() {
    if (busy()) return false;
    // busy is checked first, so the no-channel question never shows over a running transfer.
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
    // The timer starts and the buffers empty before the frame goes out, so no stale byte counts as
    // the reply.
    timers_.start(LinkTimer::Handshake, kHandshakeTimerMs);
    port_.clearBuffers();
    replyExpected_ = true;
    transmit(kHandshakeFrame);
}

void LinkEngine::send(const Frame& frame, std::size_t threshold, LinkTimer timer) {
    // threshold is the reply length the port waits for before it reports data.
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
    // Short frames are rejected before isWellFormedBlock and frameAddress look at them.
    return f.size() >= kSmallestBlock && isWellFormedBlock(f) && frameAddress(f) == address;
}

std::optional<LinkEngine::Event> LinkEngine::classify(const Frame& f) const {
    // A frame that matches no check gives no event, and the running timer then decides what
    // happens.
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
    // A data block counts only at the current address_ and with its length byte equal to the block
    // size, so a repeated or misplaced block is ignored.
    if (f.size() == blocks_.blockSize + kBlockHeaderSize && f[0] == kBlockDataMark &&
        frameAddress(f) == address_ && f[3] == blocks_.blockSize)
        return Event::DataBlock;
    return std::nullopt;
}

void LinkEngine::onReceived() {
    // Data that arrives while no reply is expected, while idle or while a question is up is left
    // in the buffers for the next send to clear.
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
    // The timer is stopped here, which is why dispatch does not stop timers for the two timeout
    // events.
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
    const Action action = findTransition(kind_, state_, event);
    // An event the table has no action for in this kind and state is dropped.
    if (!action) return;
    // Any other event means a reply or a cancel arrived, so the waiting timers stop before the
    // action can start new ones.
    if (event != Event::HandshakeTimeout && event != Event::ResponseTimeout) stopTimers();
    (this->*action)(frame);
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
    // The LinkUi hears only changes, not every step.
    if (now == cancelShown_) return;
    cancelShown_ = now;
    ui_.cancelPossible(
        now, static_cast<int>(kind_ == TransferKind::LinkSearch ? search_.interrupted : kind_));
}

// ---- Questions, identity, progress, retry, end ----

Answer LinkEngine::ask(LinkQuestionId id, LinkQuestion question) {
    question.id = id;
    for (const QuestionStyle& s : kQuestionStyles) {
        if (s.id != id) continue;
        // A text the caller composed wins over the table's. Icon and buttons always come from the
        // table, and an id without an entry keeps the question as given.
        if (s.text && question.message.text.empty())
            question.message.text = text(*s.text, ctx_.languageIndex);
        question.message.icon = s.icon;
        question.message.buttons = s.buttons;
    }
    question.messages = ctx_.messages;
    return ui_.ask(question);
}

bool LinkEngine::radioIsThisModel() const {
    return storedText(radioModelCode_) == storedText(ctx_.model.modelCodeText);
}

// The radio's acknowledge after the password step, then the identity check: false when the
// radio is refused (the transfer has then ended).
bool LinkEngine::identityAccepted() {
    timers_.stop(LinkTimer::Response);
    // The model is checked first, and a wrong model ends the transfer for every kind.
    if (!radioIsThisModel()) {
        int lang = ctx_.languageIndex;
        LinkQuestion q;
        q.programModel = ctx_.model.modelName;
        q.radioModel = shownStoredText(radioModelCode_);
        q.message.text = text(Msg::ModelWrong, lang) + kLineBreak + text(kPcIs, lang) +
                         q.programModel + kLineBreak + text(kRadioIs, lang) + q.radioModel;
        ask(LinkQuestionId::ModelWrong, q);
        endTransfer(false);
        return false;
    }
    // The band matters only for writes; other transfers accept any band.
    if (radioBandCode_ == bandTextToIndex(ctx_.model.bandText) || kind_ != TransferKind::Write)
        return true;
    if (ask(LinkQuestionId::BandDiffers) == Answer::Ok) return true;
    endTransfer(false);
    return false;
}

void LinkEngine::updateProgress() {
    if (!progressShown_ || blocks_.end <= 0 || address_ < 0) return;
    int pct = roundedPercentage(address_, blocks_.end);
    // Progress is reported only after it has risen by at least one point since the last report.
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
        // Ok also counts as going on, so a LinkUi that only confirms keeps retrying.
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
    // The restart begins from the first block again, with progress back at 0.
    address_ = blocks_.start - blocks_.blockSize;
    resetProgress();
}

void LinkEngine::cannotOpenPort() {
    LinkQuestion q;
    // The stored port is named, not the one last opened.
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
    // Nothing more is taken from the port or timers while the failure is shown.
    replyExpected_ = false;
    stopTimers();
    LinkQuestion q;
    q.port = port_.portName(openSettings_.port);
    q.reason = reason;
    // The message reuses the cannot-open text, followed by the port name and, when the system gave
    // one, its reason.
    q.message.text = text(Msg::CannotOpenPort, ctx_.languageIndex) + kLineBreak + q.port;
    if (!reason.empty()) q.message.text += ": " + reason;
    if (port_.isOpen()) port_.close();
    ask(LinkQuestionId::PortFailed, q);
    endTransfer(false);
}

void LinkEngine::endTransfer(bool success) {
    // The port and timers stop before any question, so a done message never holds the link open.
    if (port_.isOpen()) port_.close();
    handshakeAttempts_ = 0;
    replyExpected_ = false;
    stopTimers();
    TransferKind ended = kind_;
    if (progressShown_) ui_.closeProgress();
    progressShown_ = false;
    cancelShown_ = false;
    if (success && ended == TransferKind::Read) {
        // The decoded document, with any test values read, replaces the open one as an untitled
        // new.dat before ReadDone is asked.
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
    // kind_ becomes Idle only after the done question; transferEnded then receives the kind that
    // ended, as an int.
    kind_ = TransferKind::Idle;
    state_ = LinkState::Idle;
    ui_.transferEnded(static_cast<int>(ended), success);
}

} // namespace vuvaruv::link
