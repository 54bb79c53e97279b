// The link engine's search for link settings: when the radio stays silent after the handshake,
// every port, handshaking and stop-bit combination is tried until one answers.
#include "link/link_engine.h"

#include "link/link_texts.h"
#include "link/protocol.h"
#include "shell/settings_files.h"

#include <algorithm>

namespace vuvaruv::link {

// Records the interrupted kind and caption first, so that linkFound, finishSearch and cancelSearch
// can hand back to the read or write. The port is closed before the ports are listed, so each
// combination can reopen it with its own settings.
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
    // Restricted to its own port, the list becomes just the configured port if the system lists
    // it, and is empty otherwise, which ends the search at once through finishSearch.
    if (searchOwnPortOnly_) {
        const bool published = std::find(search_.ports.begin(), search_.ports.end(),
                                         ctx_.install.comPort) != search_.ports.end();
        search_.ports = published ? std::vector<int>{ctx_.install.comPort} : std::vector<int>{};
    }
    if (search_.ports.empty()) {
        finishSearch();
        return;
    }
    tryCombination();
}

// A port that does not open is skipped as a whole: its remaining handshaking and stop-bit values
// are not tried, and the next port starts again from handshaking 0 and one stop bit.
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
    // Each combination gets its own count of handshakes.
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
    // In HandshakeSent, a silent combination gets three handshakes: with counts 0 and 1 it sends
    // again, and at 2 it moves on. A timeout in any later state moves on at once.
    if (state_ == LinkState::HandshakeSent && ++handshakeAttempts_ < 3) {
        sendSearchHandshake();
        return;
    }
    nextCombination();
}

void LinkEngine::nextCombination() {
    // Handshaking 0 to 3 is the innermost loop, then one or two stop bits, then the port, so each
    // port takes eight combinations. For example, handshaking 3 with two stop bits wraps both
    // values and goes to the next port.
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
    if (radioIsThisModel()) {
        linkFound();
        return;
    }
    // Only the first combination where a radio of another model answered is remembered; the search
    // keeps going for one that answers as this model.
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
    // The settings are always adopted for this run, but written to the install file only when
    // storing is allowed.
    if (storeSettings_) {
        writeInstallValue(ctx_.paths, "comPort", std::to_string(s.port));
        writeInstallValue(ctx_.paths, "Handshaking", std::to_string(s.handshaking));
        writeInstallValue(ctx_.paths, "StopBit", std::to_string(s.stopBits));
    }
    ui_.portAdopted(s.port);
}

void LinkEngine::linkFound() {
    // The interrupted kind is restored before the password request, so the table's Read or Write
    // rows take the radio's next answer.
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
    // If no radio of this model answered but another did, its settings are adopted and the
    // interrupted transfer handshakes again on them. With no such radio, or if that port fails to
    // open, the user is asked whether to retry.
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
