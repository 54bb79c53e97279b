/*
 * Tests build one LinkFixture, start a transfer on `engine`, then call finish() to advance the
 * manual clock until the engine is no longer busy. After that they inspect what the engine did
 * through two records: the callbacks collected in `ui`, and the raw frames in `port.written`,
 * which sentBlocks() and handshakesSent() sort out. The constructor fills `ctx` before the engine
 * is made, because the engine keeps references to `ctx`, `port`, `clock` and `ui`.
 */
#pragma once
// One engine on the in-memory port and a manual clock, with a virtual radio on port 1.

#include "files/data_file.h"
#include "image/memory_image.h"
#include "link/link_engine.h"
#include "link/manual_clock.h"
#include "link/memory_serial_port.h"
#include "link/protocol.h"
#include "link/virtual_radio.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <deque>
#include <memory>
#include <optional>

namespace vuvaruv::testing {

using namespace vuvaruv::link;

// Each override appends to its own vector, so a test can check both how many calls came and in
// what order.
class RecordingUi : public LinkUi {
  public:
    // Records every question and lets the default show it in the message sink.
    Answer ask(const LinkQuestion& q) override {
        questions.push_back(q);
        return LinkUi::ask(q);
    }
    void showProgress(const std::string& caption) override {
        captions.push_back(caption);
        shown = true;
    }
    void setProgressCaption(const std::string& caption) override { captions.push_back(caption); }
    void setProgress(int percent) override { progress.push_back(percent); }
    void cancelPossible(bool possible, int type) override {
        cancelChanges.push_back({type, possible});
    }
    void closeProgress() override { shown = false; }
    std::optional<std::string> askPassword() override {
        ++passwordAsked;
        // Hands out the queued answers in order; once the queue is empty every further call gets
        // no answer, and `passwordAsked` still counts it.
        if (passwordAnswers.empty()) return std::nullopt;
        auto a = passwordAnswers.front();
        passwordAnswers.pop_front();
        return a;
    }
    void portAdopted(int port) override { adopted.push_back(port); }
    void transferEnded(int type, bool success) override { ended.push_back({type, success}); }

    // Set by showProgress and cleared by closeProgress; `captions` collects both the showProgress
    // caption and later setProgressCaption ones.
    bool shown = false;
    std::vector<std::string> captions;
    std::vector<int> progress;
    std::vector<std::pair<int, bool>> cancelChanges;
    std::deque<std::optional<std::string>> passwordAnswers;
    int passwordAsked = 0;
    std::vector<int> adopted;
    std::vector<std::pair<int, bool>> ended;
    std::vector<LinkQuestion> questions;
    std::vector<LinkQuestionId> questionIds() const {
        std::vector<LinkQuestionId> ids;
        for (const LinkQuestion& q : questions)
            ids.push_back(q.id);
        return ids;
    }
};

// Shortcut for text(m, 1), so expectations are written against the message in language 1.
inline std::string T(Msg m) {
    return text(m, 1);
}

struct LinkFixture {
    TempDir dir;
    AppContext ctx;
    ScriptedMessages messages;
    ManualClock clock;
    MemorySerialPort port{clock};
    VirtualRadio radio;
    RecordingUi ui;
    std::unique_ptr<LinkEngine> engine;

    LinkFixture() {
        // Paths and the language folder come first, and the message sink is installed before
        // resetToDefaults runs on the context.
        ctx.paths = ProgramPaths::inFolder(dir.path());
        std::filesystem::create_directories(dir.path() / "language");
        ctx.messages = &messages;
        resetToDefaults(ctx);
        // Assigned after resetToDefaults so that call does not decide these install settings.
        ctx.install = {false, 1, 0, 1};
        radio.image = defaultRadioImage();
        port.attachRadio(1, radio);
        // Made last and declared last: members are destroyed in reverse order, so the engine goes
        // before the port, clock, radio and UI it refers to.
        engine = std::make_unique<LinkEngine>(ctx, port, clock, ui);
    }
    // Runs the clock until the transfer has ended. False when it is still running after
    // `limitMs` of clock time.
    bool finish(int64_t limitMs = 600'000) {
        // The limit is passed times 1000; the default of 600000 becomes 600000000 clock units.
        return clock.runUntil([&] { return !engine->busy(); }, limitMs * 1000);
    }
    // True only when exactly one transferEnded call arrived with the given result; a second report
    // makes it false.
    bool ended(bool success) const { return ui.ended.size() == 1 && ui.ended[0].second == success; }
    // One channel, so that a write may start.
    void addChannel(int number = 1) {
        // Takes the slot at channelCount and then increments the count, so two calls fill slots 0
        // and 1.
        ChannelEntry& e =
            ctx.doc.working.channels[static_cast<std::size_t>(ctx.doc.working.channelCount++)];
        e.number = static_cast<int16_t>(number);
        e.entryFlag = 1;
        e.rxFrequency = "44000000";
        e.txFrequency = "44000000";
        e.decodeTone = "FFFF";
        e.encodeTone = "FFFF";
    }
    // Block frames the program sent ("R" and "W"): their addresses in order.
    std::vector<int> sentBlocks(uint8_t mark) const {
        std::vector<int> out;
        for (const auto& f : port.written)
            if (f.size() >= 4 && f[0] == mark &&
                f != std::vector<uint8_t>(kHandshakeFrame.begin(), kHandshakeFrame.end()))
                out.push_back(frameAddress(f));
        return out;
    }
    int handshakesSent() const {
        int n = 0;
        for (const auto& f : port.written)
            n += f == std::vector<uint8_t>(kHandshakeFrame.begin(), kHandshakeFrame.end());
        return n;
    }
};

} // namespace vuvaruv::testing
