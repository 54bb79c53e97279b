#pragma once
// A document for the channel window tests: built-in defaults (400 - 480 MHz, VFO at 440 MHz),
// channel 1 with a transmit frequency, channel 2 receive-only, channel 128; the rest empty.

#include "editors/channels/channel_fields.h"
#include "files/data_file.h"
#include "support/qt_app.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace vuvaruv::testing {

struct ChannelDocument : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages;
    AppContext ctx;

    ChannelDocument() {
        qtApp();
        ctx.paths = ProgramPaths::inFolder(dir.path());
        ctx.messages = &messages;
        resetToDefaults(ctx);
        SetChannelField(ctx, 2, kFieldRxFrequency, "440");
        SetChannelField(ctx, 3, kFieldRxFrequency, "441");
        SetChannelField(ctx, 3, kFieldTxFrequency, "");
        SetChannelField(ctx, 129, kFieldRxFrequency, "442");
    }
};

} // namespace vuvaruv::testing
