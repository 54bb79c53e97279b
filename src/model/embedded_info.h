#pragma once
// The radio's own identity and service history, read from its embedded information
// area. Held beside the document, never stored in a file.

#include "model/fixed_text.h"

#include <cstdint>
#include <string>

namespace vuvaruv {

struct EmbeddedInfo {
    int16_t BandCode = 0;
    FixedText<16> SerialNumber;
    FixedText<16> ProductionDate;
    FixedText<16> MaintenanceDate;
    FixedText<96> MaintenanceReason;
    std::string FirmwareVersion;
    std::string ModelCode;
    std::string AreaCode;
    FixedText<8> ProductionBatch;
    FixedText<4> UserCode;
    FixedText<16> DealerCode;
    FixedText<16> StockDate;
    FixedText<16> SellDate;
    FixedText<16> Seller;
    bool operator==(const EmbeddedInfo&) const = default;
};

} // namespace vuvaruv
