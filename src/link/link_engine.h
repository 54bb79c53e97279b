#pragma once
// The radio link: one state machine for reading, writing, the embedded-information read and
// the search for link settings. It moves on only from three events: the port's receive
// notification, the 100 ms handshake timer and the 300 ms response timer. It never sleeps
// and never polls, so a transfer runs at the speed of the wire.

#include "link/link_timers.h"
#include "link/link_ui.h"
#include "link/serial_port.h"
#include "shell/app_context.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vuvaruv::link {

enum TransferType { kIdle = 0, kRead = 1, kWrite = 2, kEmbeddedInfoRead = 3, kLinkSearch = 9 };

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
    // ReadRMGDataFromRadio; the radio-information command starts it without clearing.
    bool startEmbeddedInfoRead(bool clearImage = true);

    // Events.
    void onReceived();
    void onTimer(LinkTimer timer);

    // With a device path given on the command line the settings found are not stored.
    void setStoreSettings(bool store) { storeSettings_ = store; }

    int transferType() const { return type_; }
    bool busy() const { return type_ != kIdle; }
    int linkState() const { return linkState_; }
    int writeState() const { return writeState_; }
    int address() const { return address_; }
    // The radio's identity as last received.
    const std::string& radioModelCode() const { return radioModelCode_; }
    int radioBandCode() const { return radioBandCode_; }
    const std::array<uint8_t, 16>& readBackBlock() const { return readBack_; }

  private:
    enum class Reply { None, Ack, Identity, TestBlock, ReadBack, Password, Data };

    bool OpenLink(int type);
    bool openPort(const LineSettings& s);
    LineSettings storedSettings() const;
    void SendHandshake(bool clearAttempts = true);
    void send(std::vector<uint8_t> frame, std::size_t threshold,
              LinkTimer timer = LinkTimer::Response);
    void stopTimers();
    Reply classify(const std::vector<uint8_t>& kept) const;
    bool isBlockAt(const std::vector<uint8_t>& f, int address, std::size_t minSize) const;
    bool IsPasswordBlock(const std::vector<uint8_t>& f) const;
    void StoreIdentity(const std::vector<uint8_t>& reply);
    bool CheckIdentity();
    void storeBlock(const std::vector<uint8_t>& f);
    void UpdateProgress();
    void resetProgress();
    void ConfirmRetry(bool ask);
    void EndTransfer(bool success);

    bool openingStep(int& state, Reply r, const std::vector<uint8_t>& f);
    bool identityAccepted(Reply r);
    void onRead(Reply r, const std::vector<uint8_t>& f);
    void onWrite(Reply r, const std::vector<uint8_t>& f);
    void onEmbeddedInfo(Reply r, const std::vector<uint8_t>& f);
    void onSearch(Reply r, const std::vector<uint8_t>& f);
    void passwordStep(const std::vector<uint8_t>& f);
    void passwordAccepted();
    void requestNextBlock();
    void sendNextWriteBlock();
    void RequestPassword();
    void RequestTestBlock();
    void SendTestBlock();
    void handshakeExpired();
    void responseExpired();
    int& state(); // link state or write state, by transfer type

    void StartLinkSearch();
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

    int type_ = kIdle;
    int linkState_ = 0;
    int writeState_ = 0;
    int blockLength_ = 0;
    int address_ = 0;
    int endAddress_ = 0;
    int lastPercentage_ = 0;
    int handshakeAttempts_ = 0;
    bool replyExpected_ = false;
    std::size_t threshold_ = 1;
    std::string radioModelCode_;
    int radioBandCode_ = 0;
    std::array<uint8_t, 16> readBack_{};
    bool progressShown_ = false;
    std::string caption_;
    bool storeSettings_ = true;
    bool handling_ = false; // inside an event handler
    LineSettings openSettings_;

    // The search for link settings.
    struct Search {
        int interruptedType = kIdle;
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
