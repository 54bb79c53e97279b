#pragma once
// The object names of the program's windows. Stored window settings, the frame's "is it
// open" questions and the tests know the windows by these names, so they stay as data here
// while the classes are named for what they edit.

#include <QString>

#include <iterator>

namespace vuvaruv {

enum class WindowId {
    Main,
    ChannelTable,
    ChannelDetail,
    BatchChannel,
    OptionFeatures,
    KeyAssignment,
    ScanSettings,
    Dtmf,
    FleetSync,
    EmbeddedMessage,
    RadioInformation,
    PortSettings,
    Password,
    Progress,
    ModelInformation,
    Language,
    About,
    Print,
    TestData,
};

struct WindowName {
    WindowId id;
    const char* objectName;
};

// clang-format off
inline constexpr WindowName kWindowNames[] = {
    {WindowId::Main,             "frmMain"},
    {WindowId::ChannelTable,     "frmCommChInfo"},
    {WindowId::ChannelDetail,    "FrmCHInfoEdit"},
    {WindowId::BatchChannel,     "FrmCHBatch"},
    {WindowId::OptionFeatures,   "FrmOptFeatures"},
    {WindowId::KeyAssignment,    "FrmKeyAssignm"},
    {WindowId::ScanSettings,     "FrmScanInfo"},
    {WindowId::Dtmf,             "FrmDTMF"},
    {WindowId::FleetSync,        "FrmFleetSync"},
    {WindowId::EmbeddedMessage,  "FrmEmbMsg"},
    {WindowId::RadioInformation, "FrmEMG"},
    {WindowId::PortSettings,     "FrmComSet"},
    {WindowId::Password,         "FrmPassWord"},
    {WindowId::Progress,         "FrmProgress"},
    {WindowId::ModelInformation, "FrmModelInfo"},
    {WindowId::Language,         "FrmSetLanguage"},
    {WindowId::About,            "frmAbout"},
    {WindowId::Print,            "frmPrint"},
    {WindowId::TestData,         "FrmTestData"},
};
// clang-format on
static_assert(std::size(kWindowNames) == static_cast<std::size_t>(WindowId::TestData) + 1);

inline QString objectNameOf(WindowId id) {
    return QString::fromLatin1(kWindowNames[static_cast<std::size_t>(id)].objectName);
}

} // namespace vuvaruv
