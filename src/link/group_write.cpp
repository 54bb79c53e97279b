/*
 * Runs one write per radio of a group and turns what each write asks and reports into a
 * RadioResult. The constructor builds a Radio for every port, holding its own context, port,
 * timers, engine and RadioUi. start or retry copies the document into the Radio and starts its
 * engine. RadioUi answers the engine's questions from the group's policy, records the outcome and
 * calls radioEnded when the transfer ends. radioEnded hands written radios to radioWritten and
 * calls finished once no engine is busy.
 */
#include "link/group_write.h"

#include "image/memory_image.h"
#include "link/password.h"
#include "model/code_page.h"

#include <algorithm>

namespace vuvaruv::link {

namespace {

struct OutcomeText {
    RadioOutcome outcome;
    LanguageText text;
};
// clang-format off
constexpr OutcomeText kOutcomeTexts[] = {
    {RadioOutcome::Waiting,         {"", "waiting", "等待"}},
    {RadioOutcome::Writing,         {"", "writing", "正在写入"}},
    {RadioOutcome::Written,         {"", "written", "已写入"}},
    {RadioOutcome::WrongModel,      {"", "wrong model", "机型不符"}},
    {RadioOutcome::NoAnswer,        {"", "no answer", "无应答"}},
    {RadioOutcome::PasswordRefused, {"", "password refused", "密码错误"}},
    {RadioOutcome::BandDiffers,     {"", "band differs, not written", "频段不同，未写入"}},
    {RadioOutcome::PortNotOpened,   {"", "port did not open", "串口无法打开"}},
    {RadioOutcome::PortFailed,      {"", "port failed", "串口出错"}},
    {RadioOutcome::Cancelled,       {"", "cancelled", "已取消"}},
};
constexpr LanguageText kNoGroupPassword = {"", "the radio has a password; none was given",
                                               "对讲机设有密码，未提供密码"};
// clang-format on

} // namespace

// Linear search of the table; an outcome without an entry gives an empty string.
std::string outcomeText(RadioOutcome outcome, int languageIndex) {
    for (const OutcomeText& t : kOutcomeTexts)
        if (t.outcome == outcome) return text(t.text, languageIndex);
    return {};
}

// Every state except the three in-progress or successful ones counts, so Cancelled is a failure
// and retry accepts it.
bool isFailure(RadioOutcome outcome) {
    return outcome != RadioOutcome::Waiting && outcome != RadioOutcome::Writing &&
           outcome != RadioOutcome::Written;
}

struct GroupWrite::Radio {
    std::size_t index = 0;
    AppContext ctx;
    SilentMessages messages;
    WindowHooks windows;
    std::unique_ptr<SerialPort> port;
    std::unique_ptr<LinkTimers> timers;
    std::unique_ptr<RadioUi> ui;
    std::unique_ptr<LinkEngine> engine;
    RadioResult result;
    int retriesLeft = 0;
    bool passwordAsked = false;
    bool cancelRequested = false;
    // True until startRadio runs, so a radio that was never started reads as ended.
    bool ended = true;

    // The engine goes first: its destructor takes its handlers off the port and timers, so closing
    // the port afterwards calls into no engine.
    ~Radio() {
        engine.reset();
        if (port && port->isOpen()) port->close();
    }
};

// A single write's questions, answered by the group's policy; what they tell becomes the
// radio's result.
class GroupWrite::RadioUi : public LinkUi {
  public:
    RadioUi(GroupWrite& group, Radio& radio) : group_(group), radio_(radio) {}

    // An outcome set here stays, because transferEnded only replaces it on success or while the
    // outcome is still Writing.
    Answer ask(const LinkQuestion& q) override {
        RadioResult& r = radio_.result;
        switch (q.id) {
        case LinkQuestionId::ConfirmWrite:
            return Answer::Ok; // Start was the answer
        case LinkQuestionId::BandDiffers:
            takeIdentity();
            if (group_.policy_.writeOtherBand) return Answer::Ok;
            r.outcome = RadioOutcome::BandDiffers;
            return Answer::Cancel;
        case LinkQuestionId::Retry:
            // With retries 2, the first two Retry questions are answered Retry and the third ends
            // the radio as NoAnswer.
            if (radio_.retriesLeft > 0) {
                --radio_.retriesLeft;
                return Answer::Retry;
            }
            r.outcome = RadioOutcome::NoAnswer;
            return Answer::Cancel;
        case LinkQuestionId::ModelWrong:
            takeIdentity();
            r.outcome = RadioOutcome::WrongModel;
            r.detail = q.radioModel;
            return Answer::Ok;
        case LinkQuestionId::PasswordFailure:
            r.outcome = RadioOutcome::PasswordRefused;
            return Answer::Ok;
        case LinkQuestionId::CannotOpenPort:
            r.outcome = RadioOutcome::PortNotOpened;
            r.detail = q.reason.empty() ? q.advice : q.reason;
            return Answer::Ok;
        case LinkQuestionId::PortFailed:
            r.outcome = RadioOutcome::PortFailed;
            r.detail = q.reason;
            return Answer::Ok;
        case LinkQuestionId::WriteDone:
            r.outcome = RadioOutcome::Written;
            return Answer::Ok;
        default:
            // Any other question is confirmed when it offers only Ok, and declined otherwise.
            return q.message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }
    void setProgress(int percent) override {
        // The identity is taken on every progress step, so the row shows the model as soon as the
        // radio has answered.
        takeIdentity();
        radio_.result.percent = percent;
        changed();
    }
    // The group's password is already the entered one; a radio that still asks has another.
    std::optional<std::string> askPassword() override {
        takeIdentity();
        radio_.passwordAsked = true;
        return std::nullopt;
    }
    void transferEnded(int, bool success) override {
        RadioResult& r = radio_.result;
        if (success) {
            r.outcome = RadioOutcome::Written;
            r.percent = 100;
        } else if (r.outcome == RadioOutcome::Writing) {
            if (radio_.cancelRequested) {
                r.outcome = RadioOutcome::Cancelled;
            } else if (radio_.passwordAsked) {
                r.outcome = RadioOutcome::PasswordRefused;
                if (group_.policy_.password.empty())
                    r.detail = text(kNoGroupPassword, radio_.ctx.languageIndex);
            } else {
                r.outcome = RadioOutcome::NoAnswer;
            }
        }
        group_.radioEnded(radio_);
    }

  private:
    // The identity the radio answered, as the row shows it.
    void takeIdentity() {
        // No code yet means the radio has not answered; the row keeps what it had.
        const std::string code = storedText(radio_.engine->radioModelCode());
        if (code.empty()) return;
        // The radio's own code shows as the program's model name; any other code is converted from
        // the code page.
        radio_.result.radioModel = code == storedText(radio_.ctx.model.modelCodeText)
                                       ? radio_.ctx.model.modelName
                                       : fromCodePage(code);
        radio_.result.radioBand = radio_.engine->radioBandCode();
    }
    void changed() {
        if (group_.radioChanged) group_.radioChanged(radio_.index);
    }

    GroupWrite& group_;
    Radio& radio_;
};

GroupWrite::GroupWrite(const AppContext& document, std::vector<int> ports, GroupPolicy policy,
                       Wiring wiring)
    : document_(document), policy_(std::move(policy)) {
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // Each Radio sits behind a unique_ptr, so the references that RadioUi and LinkEngine keep
        // to it stay valid while radios_ grows.
        auto radio = std::make_unique<Radio>();
        radio->index = i;
        radio->port = wiring.makePort(i, ports[i]);
        radio->timers = wiring.makeTimers(i);
        radio->ui = std::make_unique<RadioUi>(*this, *radio);
        radio->engine =
            std::make_unique<LinkEngine>(radio->ctx, *radio->port, *radio->timers, *radio->ui);
        // The group's settings are its own: nothing it finds replaces the stored port.
        radio->engine->setStoreSettings(false);
        radio->engine->setSearchOwnPortOnly(true);
        radio->result.port = ports[i];
        radio->result.portName = radio->port->portName(ports[i]);
        radio->result.device = radio->port->devicePath(ports[i]);
        radios_.push_back(std::move(radio));
    }
}

// Defined here, where Radio and RadioUi are complete types, since unique_ptr needs the full type
// to delete them.
GroupWrite::~GroupWrite() = default;

std::string GroupWrite::documentProblem(const AppContext& document) {
    if (usedChannelCount(document.doc.working) == 0)
        return text(Msg::NoChannel, document.languageIndex);
    // Encoding a copy leaves the document's own image as it was; only the error text is used.
    AppContext trial = document;
    EncodeResult encoded = EncodeImage(trial);
    return encoded.ok ? std::string() : encoded.error;
}

bool GroupWrite::start() {
    if (busy() || !documentProblem(document_).empty()) return false;
    // While starting_ is set, radioEnded does not call finished, so radios that end at once cannot
    // announce the group finished before the rest have started. finished is then called here once
    // if nothing runs.
    starting_ = true;
    for (auto& radio : radios_)
        startRadio(*radio);
    starting_ = false;
    if (!busy() && finished) finished();
    // True even when every radio ended at once; their results tell why.
    return true;
}

bool GroupWrite::retry(std::size_t index) {
    if (index >= radios_.size()) return false;
    Radio& radio = *radios_[index];
    // A running radio, or one still waiting or already written, is not restarted.
    if (radio.engine->busy() || !isFailure(radio.result.outcome)) return false;
    startRadio(radio);
    return true;
}

void GroupWrite::startRadio(Radio& radio) {
    const int port = radio.result.port;
    // Each radio writes from a copy of its own: the engine keeps the identity and the read-back
    // capability block in it.
    radio.ctx = document_;
    radio.ctx.install.comPort = port;
    radio.ctx.enteredPassword = enteredPasswordText(policy_.password);
    radio.ctx.messages = &radio.messages;
    radio.ctx.windows = &radio.windows;
    // Everything a previous attempt left behind is reset before the engine starts, so a retry
    // begins like a first write.
    radio.retriesLeft = policy_.retries;
    radio.passwordAsked = false;
    radio.cancelRequested = false;
    radio.ended = false;
    RadioResult& r = radio.result;
    r.outcome = RadioOutcome::Writing;
    r.percent = 0;
    r.radioModel.clear();
    r.radioBand = -1;
    r.detail.clear();
    // The row shows Writing at 0 before the engine can ask anything.
    if (radioChanged) radioChanged(radio.index);
    // Once started, the end arrives later through RadioUi::transferEnded.
    if (radio.engine->startWrite()) return;
    // The engine already ended the transfer and reported it during startWrite.
    if (radio.ended) return;
    // The port did not open: the transfer never began, so no end was reported.
    if (r.outcome == RadioOutcome::Writing) r.outcome = RadioOutcome::PortNotOpened;
    radioEnded(radio);
}

void GroupWrite::radioEnded(Radio& radio) {
    radio.ended = true;
    // Only Written radios reach radioWritten, together with radio.ctx, the copy the engine wrote
    // from.
    if (radio.result.outcome == RadioOutcome::Written && radioWritten)
        radioWritten(radio.result, radio.ctx);
    if (radioChanged) radioChanged(radio.index);
    if (!starting_ && !busy() && finished) finished();
}

void GroupWrite::cancel() {
    for (auto& radio : radios_) {
        if (!radio->engine->busy()) continue;
        // The flag is set before cancel because the engine may end the transfer within that call,
        // and transferEnded reads the flag. A refused cancel clears it again, so a later failure
        // is not shown as Cancelled.
        radio->cancelRequested = true;
        if (!radio->engine->cancel()) radio->cancelRequested = false;
    }
}

bool GroupWrite::busy() const {
    return std::any_of(radios_.begin(), radios_.end(),
                       [](const auto& radio) { return radio->engine->busy(); });
}

const RadioResult& GroupWrite::result(std::size_t index) const {
    // at throws std::out_of_range for an index outside the group.
    return radios_.at(index)->result;
}

std::size_t GroupWrite::failures() const {
    return static_cast<std::size_t>(
        std::count_if(radios_.begin(), radios_.end(),
                      [](const auto& radio) { return isFailure(radio->result.outcome); }));
}

} // namespace vuvaruv::link
