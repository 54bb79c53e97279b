#pragma once
// The captions of the main window (menus, toolbar tool tips, tree) and of the shell's own
// windows, in both languages. Each editor keeps the captions of its own window beside it.

#include "shell/messages.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vuvaruv {

// Whether a menu entry is visible.
enum class Shown {
    Yes,
    No,           // hidden when the main window loads, never shown
    TestDataOnly, // only in factory test mode
};

// One row of the menu bar. Rows come in menu order; a row whose parent is empty is a
// top-level menu, a row named "-" is a separator of its parent.
struct MenuEntry {
    const char* name;
    const char* parent;
    LanguageText caption;
    Shown shown;
};

std::span<const MenuEntry> menuEntries();
// nullptr when there is no entry of that name.
const MenuEntry* findMenuEntry(std::string_view name);
// The caption of a menu entry in the language; empty for an unknown name.
std::string menuCaption(std::string_view name, int languageIndex);
// The caption with every "&" removed, as the tree shows it.
std::string withoutAmpersands(std::string_view caption);

// The main toolbar in order. A button's tool tip is the caption of its menu entry; a row with
// an empty key is a separator.
struct ToolbarButton {
    const char* key;
    const char* menuEntry;
    Shown shown;
};
std::span<const ToolbarButton> toolbarButtons();

// The tree of editors below the root node (key "N0", text = the model name).
struct TreeNode {
    const char* key;
    const char* menuEntry; // its text is this entry's caption without "&"
    const char* opens;     // the window or menu command a click starts
    Shown shown;
};
std::span<const TreeNode> treeNodes();
// What a click on a node with this key opens; keys "N5" and "N6" have no node but are
// routed too. Empty for an unknown key.
std::string treeKeyTarget(std::string_view key);

// Captions shared by the windows and the shell windows' own captions.
enum class Cap {
    OK,
    Cancel,
    Close,
    Help,
    Yes,
    No,
    RetryButton,
    FileName,
    Port,
    LanguageTitle,
    LanguageLabel,
    ModelInfo,
    Model,
    Frequency,
    // FrmComSet
    ComSetTitle,
    ComPortLabel,
    HandshakingLabel,
    // FrmProgress (its captions come with the transfer)
    ProgressLabel,
    // FrmPassWord
    PasswordTitle,
    PasswordLabel,
    // FrmTestData
    TestDataTitle,
    TestDataFmRadio,
    TestDataLoad,
    TestDataSave,
    TestDataFile,
    // About and print windows
    AboutTitle,
    AboutVersion,
    AboutDescription,
    AboutSystemInfo,
    SystemInfoUnavailable,
    PrintTitle,
    UnknownSystem,
    // After a write that stopped once data had gone out
    RadioPartlyWritten,
    // The Edit menu's Undo and Redo name the change they take back or bring again
    UndoStep,
    RedoStep,
    StepChannel,
    StepVfo,
    // The batch editor's question before Apply; "{n}" is the number of channels
    ApplyToChannels,
    // The progress window's Cancel once a write cannot stop any more
    CancelAfterFirstBlock,
    // File menu: recent documents
    RecentDocumentMissing,
    // File menu: channels to and from CSV, the pages as PDF
    CsvFileFilter,
    PdfFileFilter,
    CsvReadFailed,
    CsvNoChannelList,
    CsvWriteFailed,
    CsvUnreadableChannels,
    PdfWriteFailed,
    ImportTitle,
    ImportReplace,
    ImportMerge,
    ImportAdded,
    ImportChanged,
    ImportRemoved,
    ImportReported,
    ImportPriority,
    ImportPriorityKind,
    NoPriorityChannel,
    ImportNothingTaken,
    // Write to Group of Radios
    GroupWriteTitle,
    GroupPorts,
    GroupColumnPort,
    GroupColumnDevice,
    GroupColumnRadio,
    GroupColumnProgress,
    GroupColumnResult,
    GroupPassword,
    GroupOtherBand,
    GroupRetries,
    GroupStart,
    GroupNothingTicked,
    GroupNoPorts,
    GroupStopQuestion,
    GroupSummary,
    // Automatic backups: the status bar when one is not kept, and the Backups window
    BackupNotKept,
    BackupsTitle,
    BackupsFolder,
    BackupsFolderUnreadable,
    BackupsDate,
    BackupsRadio,
    BackupsKind,
    BackupsSize,
    BackupsSerial,
    BackupKindRead,
    BackupKindInfo,
    BackupKindWrite,
    BackupsOpen,
    BackupsReveal,
    // Comparing the document with a file, or with the radio before a write
    CompareTitle,
    CompareItem,
    CompareThisDocument,
    CompareRadio,
    CompareWrite,
    ChangesTitle,
    ShowChangesBeforeWrite,
    ChangesReadFailed,
    Count
};
const LanguageText& captionText(Cap id);
std::string caption(Cap id, int languageIndex);

// The fields of a channel as an undo step names them ("RX Frequency", "接收频率").
enum class ChannelFieldName {
    RxFrequency,
    TxFrequency,
    DecodeTone,
    EncodeTone,
    OptSignal,
    SpUnmute,
    TxPower,
    ChannelSpacing,
    BusyLockout,
    PttId,
    AutodialMemory,
    ScanAdd,
    Reverse,
    TalkAround,
    CustomCtcss,
    Count
};
std::string channelFieldName(ChannelFieldName field, int languageIndex);
// A menu entry's caption as a phrase: without its "(&X)" access key, a closing "..." and
// "&".
std::string menuPhrase(std::string_view name, int languageIndex);

// The language window's list: the name of `named` (1 English, 2 Chinese) in the language
// `display`.
std::string languageName(int display, int named);

// The port window's list entries: "COM" followed by the port number.
std::string portEntryText(int port);
// The number after "COM"; nullopt when the rest is not a number.
std::optional<int> portFromEntryText(std::string_view entry);

} // namespace vuvaruv
