#pragma once
// Writing one document to a group of radios at once: one link engine per port, all on the one
// event loop. Each radio gets its own copy of the document and its own image, so the engines
// share nothing that changes. The questions a single write asks are answered once for the
// group by its policy, and each radio ends with a result in words.

#include "link/link_engine.h"
#include "link/link_timers.h"
#include "link/link_ui.h"
#include "link/serial_port.h"
#include "shell/app_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vuvaruv::link {

// Where a radio of the group stands.
enum class RadioOutcome {
    Waiting,         // not started yet
    Writing,         // its transfer runs
    Written,         // the whole document went out and the radio acknowledged it
    WrongModel,      // the radio is another model
    NoAnswer,        // the radio stayed silent, or stopped answering
    PasswordRefused, // the radio has a password the group did not give
    BandDiffers,     // the radio is of another band and the group does not overwrite it
    PortNotOpened,   // the port did not open
    PortFailed,      // the port failed during the transfer
    Cancelled,       // the user stopped the group before the radio's data went out
};

// The outcome in words, in the language given ("written", "已写入").
std::string outcomeText(RadioOutcome outcome, int languageIndex);
bool isFailure(RadioOutcome outcome);

// How the group answers the questions of a single write.
struct GroupPolicy {
    std::string password;        // given to every radio that has one; empty: none
    bool writeOtherBand = false; // a radio of another band is written anyway
    int retries = 0;             // times a radio that stopped answering is tried again
};

struct RadioResult {
    int port = 0;
    std::string portName; // as messages name it: "COM3 (/dev/ttyUSB0)"
    std::string device;   // the device file, where there is one
    RadioOutcome outcome = RadioOutcome::Waiting;
    int percent = 0;
    std::string radioModel; // the identity the radio answered; empty until it did
    int radioBand = -1;     // its band code; -1 until it answered
    std::string detail;     // the system's reason, or what the radio is instead
};

class GroupWrite {
  public:
    // What a radio of the group is written through: a port and timers of its own. `radio` is
    // its place in the group, `port` the number it is opened as.
    struct Wiring {
        std::function<std::unique_ptr<SerialPort>(std::size_t radio, int port)> makePort;
        std::function<std::unique_ptr<LinkTimers>(std::size_t radio)> makeTimers;
    };

    // `document` is copied now: later changes of it do not reach the group.
    GroupWrite(const AppContext& document, std::vector<int> ports, GroupPolicy policy,
               Wiring wiring);
    ~GroupWrite();
    GroupWrite(const GroupWrite&) = delete;
    GroupWrite& operator=(const GroupWrite&) = delete;

    // Why the document cannot be written to any radio (no channel, a value that does not
    // fit), in the document's language; empty when it can.
    static std::string documentProblem(const AppContext& document);

    // Starts every radio. False (and nothing started) when the document cannot be written.
    bool start();
    // Starts one radio that has ended without success again. False when it cannot be.
    bool retry(std::size_t radio);
    // The answers radios started from now on get (a password typed after a refusal).
    void setPolicy(GroupPolicy policy) { policy_ = std::move(policy); }
    // Stops every radio that can still stop; a radio whose data is going out is written to its
    // end.
    void cancel();

    bool busy() const;
    std::size_t size() const { return radios_.size(); }
    const RadioResult& result(std::size_t radio) const;
    std::size_t failures() const;

    // A radio's row changed (progress, identity, outcome).
    std::function<void(std::size_t radio)> radioChanged;
    // The last running radio ended.
    std::function<void()> finished;
    // A radio was written: its result and the context it was written from (the document, and
    // in its image what went out with the radio's own identity bytes). The place to keep a
    // record of every radio written.
    std::function<void(const RadioResult&, const AppContext& written)> radioWritten;

  private:
    struct Radio;
    class RadioUi;
    void startRadio(Radio& radio);
    void radioEnded(Radio& radio);

    AppContext document_;
    GroupPolicy policy_;
    std::vector<std::unique_ptr<Radio>> radios_;
    bool starting_ = false; // the radios are being started: the group has not finished yet
};

} // namespace vuvaruv::link
