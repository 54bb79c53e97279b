#pragma once
// The commands of the main window: every menu entry, toolbar button and tree entry runs one
// of these. Menus, toolbar and tree are built from the frame's command table.

#include <cstddef>

namespace vuvaruv {

enum class CommandId {
    FileNew,     // the File menu's New: asks before it clears
    NewDocument, // the toolbar's New: asks only about unsaved changes
    FileOpen,
    FileSave,
    FileSaveAs,
    FilePrint,
    FileExit,
    Undo,
    Redo,
    ModelInformation,
    ChannelInformation,
    OptionFeatures,
    KeyAssignment,
    ScanSettings,
    Dtmf,
    FleetSync,
    TestFrequency,
    EmbeddedMessage,
    LocalMessage,
    TestData,
    BatchChannelEdit,
    ReadFromRadio,
    WriteToRadio,
    TestMode,
    GroupWrite,
    Password,
    RadioInformation,
    SetRadioInformation,
    PortSettings,
    Language,
    TreeView,
    ViewToolbar,
    ViewStatusBar,
    Cascade,
    TileHorizontally,
    TileVertically,
    ArrangeIcons,
    CloseAll,
    HelpTopics,
    About,
    ImportChannels,
    ExportChannels,
    ExportPdf,
    Backups,
    CompareWith, // File: the document against another file or a backup
    EditCopy,
    EditCut,
    EditPaste,
    EditDelete,
    EditInsertChannel,
    EditMoveUp,
    EditMoveDown,
    EditFind,
    ClassicTableNavigation,
    Count
};

// The command's row in the command table.
constexpr std::size_t at(CommandId id) {
    return static_cast<std::size_t>(id);
}

} // namespace vuvaruv
