#pragma once
// The radio's 4096-byte memory image and its conversion to and from the document.

#include "shell/app_context.h"

#include <string>

namespace vuvaruv {

struct EncodeResult {
    bool ok = true;
    std::string error; // names the field whose value does not fit a byte
};

// Fills the whole image with 0xFF.
void ClearImage(MemoryImage& image);
// Writes the working record and companion record into ctx.image (after ClearImage). A numeric
// field outside 0..255 stops the encode with an error; nothing may then be sent.
EncodeResult EncodeImage(AppContext& ctx);
// Rebuilds the working record and companion record from ctx.image, and the current model
// code and band. Never fails: bad values are replaced by fixed ones.
void DecodeImage(AppContext& ctx);
// The embedded information area into ctx.embeddedInfo.
void DecodeEmbeddedInfo(AppContext& ctx);
// Byte 2688 raises the feature flags and carries the inverted FM radio lock.
void ApplyCapabilityBits(AppContext& ctx);

} // namespace vuvaruv
