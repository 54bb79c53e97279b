#pragma once
// The radio link: one state machine for reading, writing, the embedded-information read and
// the search for link settings. It moves on only from three events: the port's receive
// notification, the 100 ms handshake timer and the 300 ms response timer. It never sleeps
// and never polls, so a transfer runs at the speed of the wire.

#include "image/image_map.h"
#include "link/link_timers.h"
#include "link/link_ui.h"
#include "link/serial_port.h"
#include "shell/app_context.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vuvaruv::link {

// What the engine is doing. The search for link settings interrupts a read or a write and
// hands back to it.
enum class TransferKind { Idle, Read, Write, EmbeddedInfoRead, LinkSearch };

// What a transfer waits for.
enum class LinkState {
    Idle,
    HandshakeSent,          // the acknowledge of "PROGRAM"
    IdentityRequested,      // the identity reply
    IdentityAcknowledged,   // the radio's acknowledge of ours
    PasswordRequested,      // the block that holds the password
    PasswordAcknowledged,   // the acknowledge before the identity check
    BlockRequested,         // a read's data block (or the factory test block)
    BlockAcknowledged,      // the acknowledge before the next request
    FirstBlockSent,         // a write's first block (or the factory test block)
    CapabilityRequested,    // the capability block a write reads back
    CapabilityAcknowledged, // the acknowledge before it is written again
    BlockSent,              // a write's data block
    EndSent,                // the end frame
    CancelSent,             // the end frame after the user cancelled
};

class LinkEngine {
  public:
    LinkEngine(AppContext& ctx, SerialPort& port, LinkTimers& timers, LinkUi& ui);
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // Read from radio (the caller has closed the child windows): opens and closes the port,
    // asks to continue, clears the image, shows the progress and sends the handshake.
    // False when the transfer did not start.
    bool startRead();
    // The deferred part of Write to radio (after the editors have stored pending input).
    bool startWrite();
    // ReadRMGDataFromRadio; the radio-information command starts it without clearing. It is
    // quiet unless asked for a progress window (the main window's, which can cancel it).
    bool startEmbeddedInfoRead(bool clearImage = true, bool withProgress = false);

    // What moves a transfer on: bytes in, a timer running out, the port failing.
    void onReceived();
    void onTimer(LinkTimer timer);
    void onPortError(const std::string& reason);
    // The user's Cancel: the radio gets the end frame and the transfer ends without success,
    // the document untouched. A write cannot be cancelled once its first block went out.
    // False when the transfer cannot be cancelled now.
    bool cancel();
    bool cancellable() const;

    // With a device path given on the command line the settings found are not stored.
    void setStoreSettings(bool store) { storeSettings_ = store; }
    // In a group each engine owns one port: its search for link settings must not probe the
    // ports of the others, nor a radio that is not in the group.
    void setSearchOwnPortOnly(bool ownOnly) { searchOwnPortOnly_ = ownOnly; }

    TransferKind transferKind() const { return kind_; }
    bool busy() const { return kind_ != TransferKind::Idle; }
    LinkState state() const { return state_; }
    int address() const { return address_; }
    // The radio's identity as last received.
    const std::string& radioModelCode() const { return radioModelCode_; }
    int radioBandCode() const { return radioBandCode_; }
    const std::array<uint8_t, kCapabilityBlockSize>& readBackBlock() const { return readBack_; }

  private:
    using Frame = std::vector<uint8_t>;
    // What the bytes in or a timer mean to the transfer: the events the transitions are
    // keyed by.
    enum class Event {
        Ack,
        Identity,
        TestBlock,
        CapabilityBlock,
        PasswordBlock,
        DataBlock,
        HandshakeTimeout,
        ResponseTimeout,
        Cancel,
    };
    // The whole protocol is one table of these (link_transitions.cpp).
    struct Transition;
    using Action = void (LinkEngine::*)(const Frame&);
    // The step the transition table takes for the event; nullptr when no row takes it.
    static Action findTransition(TransferKind kind, LinkState state, Event event);

    // How a transfer begins.
    struct Opening {
        TransferKind kind;
        BlockRange blocks;
        std::optional<LinkQuestionId> confirm; // asked before the radio is touched
        bool closeWhileAsking;                 // the port is free while the question is up
        bool clearImage;
        bool encode;                 // the document becomes the image to send
        const LanguageText* caption; // the progress window's; none for a quiet transfer
    };
    bool begin(const Opening& opening);
    bool openPort(const LineSettings& s);
    LineSettings storedSettings() const;
    void sendHandshake(bool clearAttempts = true);
    void send(const Frame& frame, std::size_t threshold, LinkTimer timer = LinkTimer::Response);
    void transmit(std::span<const uint8_t> bytes);
    void stopTimers();
    std::optional<Event> classify(const Frame& kept) const;
    bool isBlockAt(const Frame& f, int address) const;
    void dispatch(Event event, const Frame& frame);

    Answer ask(LinkQuestionId id, LinkQuestion question = {});
    void storeIdentity(const Frame& reply);
    bool radioIsThisModel() const;
    bool identityAccepted();
    void storeBlock(const Frame& f);
    void updateProgress();
    void resetProgress();
    void reportCancellable();
    void confirmRetry(bool ask);
    void cannotOpenPort();
    void portFailed(const std::string& reason);
    void endTransfer(bool success);

    // Transitions.
    void requestIdentity(const Frame&);
    void acknowledgeIdentity(const Frame&);
    void storeAndAcknowledgeIdentity(const Frame&);
    void requestPassword(const Frame&);
    void checkPassword(const Frame&);
    void beginReadBlocks(const Frame&);
    void beginWriteBlocks(const Frame&);
    void storeTestBlock(const Frame&);
    void storeDataBlock(const Frame&);
    void requestNextBlock(const Frame&);
    void requestCapabilityBlock(const Frame&);
    void acknowledgeCapabilityBlock(const Frame&);
    void writeCapabilityBlock(const Frame&);
    void sendNextWriteBlock(const Frame&);
    void finish(const Frame&);
    void handshakeExpired(const Frame&);
    void startLinkSearch(const Frame&);
    void askRetry(const Frame&);
    void connectionFailed(const Frame&);
    void sendCancelEnd(const Frame&);
    void cancelled(const Frame&);
    void cancelSearch(const Frame&);
    void ignore(const Frame&) {}
    void searchIdentityAcknowledged(const Frame&);
    void searchExpired(const Frame&);

    void passwordAccepted();
    void tryCombination();
    void nextCombination();
    void sendSearchHandshake();
    void linkFound();
    void finishSearch();
    void adoptSettings(const LineSettings& s);

    AppContext& ctx_;
    SerialPort& port_;
    LinkTimers& timers_;
    LinkUi& ui_;

    TransferKind kind_ = TransferKind::Idle;
    LinkState state_ = LinkState::Idle;
    BlockRange blocks_{};
    int address_ = 0;
    int lastPercentage_ = 0;
    int handshakeAttempts_ = 0;
    bool replyExpected_ = false;
    std::size_t threshold_ = 1;
    std::string radioModelCode_;
    int radioBandCode_ = 0;
    std::array<uint8_t, kCapabilityBlockSize> readBack_{};
    bool progressShown_ = false;
    bool cancelShown_ = false; // what the user was last told about Cancel
    // A read keeps the factory test values until it succeeds.
    std::optional<TestValues> readTestValues_;
    std::string caption_;
    bool storeSettings_ = true;
    bool searchOwnPortOnly_ = false;
    bool handling_ = false;                       // inside an event handler
    std::optional<std::string> pendingPortError_; // came in while a question was up
    LineSettings openSettings_;

    // The search for link settings.
    struct Search {
        TransferKind interrupted = TransferKind::Idle;
        std::vector<int> ports;
        std::size_t portIndex = 0;
        int handshaking = 0;
        int stopBits = 1;
        bool mismatchFound = false;
        LineSettings mismatch;
        std::string savedCaption;
    } search_;
};

} // namespace vuvaruv::link
