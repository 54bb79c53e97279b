/*
 * Keeps the program's fixed interface texts, each with an English and a Chinese text, and answers
 * lookups over them: menu entries with their parents, toolbar buttons, navigation tree nodes,
 * dialog captions and channel field names. Menu entries and tree keys are found by a linear scan
 * on their names. Captions and field names are reached by indexing with their enum value, and
 * compile-time checks keep the tables in step with those enums. It also turns a port number into
 * its "COM" entry text and back.
 */
#include "shell/captions.h"

#include <charconv>
#include <iterator>

namespace vuvaruv {
namespace {

// clang-format off
constexpr MenuEntry kMenu[] = {
    {"mnuFile",                 "",           {"", "&File", "文件(&F)"}, Shown::Yes},
    {"mnuFileNew",              "mnuFile",    {"", "&New", "新建(&N)"}, Shown::Yes},
    {"mnuFileOpen",             "mnuFile",    {"", "&Open", "打开(&O)"}, Shown::Yes},
    {"mnuFileSave",             "mnuFile",    {"", "&Save", "保存(&S)"}, Shown::Yes},
    {"mnuFileSaveAs",           "mnuFile",    {"", "Save &As", "另存为(&A)"}, Shown::Yes},
    {"mnuFileCompare",          "mnuFile",    {"", "Compare &With...", "比较(&W)..."}, Shown::Yes},
    {"-",                       "mnuFile",    {"", "", ""}, Shown::Yes},
    {"mnuFileImportCsv",        "mnuFile",    {"", "&Import Channels...", "导入信道...(&I)"}, Shown::Yes},
    {"mnuFileExportCsv",        "mnuFile",    {"", "&Export Channels...", "导出信道...(&E)"}, Shown::Yes},
    {"mnuFileExportPdf",        "mnuFile",    {"", "Export P&DF...", "导出 PDF...(&D)"}, Shown::Yes},
    {"-",                       "mnuFile",    {"", "", ""}, Shown::Yes},
    {"mnuFilePrint",            "mnuFile",    {"", "&Print", "打印(&P)"}, Shown::No},
    {"-",                       "mnuFile",    {"", "", ""}, Shown::Yes},
    {"mnuFileExit",             "mnuFile",    {"", "E&xit", "退出(&X)"}, Shown::Yes},
    {"mnuModel",                "",           {"", "&Model", "机型(&M)"}, Shown::Yes},
    {"mnuModelInfo",            "mnuModel",   {"", "&Model Information", "机型信息(&M)"}, Shown::Yes},
    {"mnuEdit",                 "",           {"", "&Edit", "编辑(E)"}, Shown::Yes},
    {"mnuEditUndo",             "mnuEdit",    {"", "&Undo", "撤销(&U)"}, Shown::Yes},
    {"mnuEditRedo",             "mnuEdit",    {"", "&Redo", "重做(&R)"}, Shown::Yes},
    {"-",                       "mnuEdit",    {"", "", ""}, Shown::Yes},
    {"mnuChannelInfo",          "mnuEdit",    {"", "&Channel Information", "信道信息(&C)"}, Shown::Yes},
    {"mnuOptFeature",           "mnuEdit",    {"", "&Function Setup", "功能设定(&O)"}, Shown::Yes},
    {"mnuKeyAssignm",           "mnuEdit",    {"", "&Key Setting", "键设置(&K)"}, Shown::Yes},
    {"mnuScanInfo",             "mnuEdit",    {"", "&Scan Information", "扫描信息(&S)"}, Shown::Yes},
    {"mnuDTMF",                 "mnuEdit",    {"", "&DTMF", "DTMF(双音多频)(&D)"}, Shown::Yes},
    {"mnuFleetSync",            "mnuEdit",    {"", "&Fleet Sync", "Fleet Sync(队列同步)(&F)"}, Shown::No},
    {"mnuTestFre",              "mnuEdit",    {"", "&Test Frequency", "测试频率(&T)"}, Shown::No},
    {"mnuEmbeddedMsg",          "mnuEdit",    {"", "Embedded &Message", "嵌入信息(&M)"}, Shown::Yes},
    {"mnuEMG",                  "mnuEdit",    {"", "&Local Message", "本机信息(&L)"}, Shown::Yes},
    {"mnuTestData",             "mnuEdit",    {"", "Test Data &Information", "测试数据(&I)"}, Shown::TestDataOnly},
    {"-",                       "mnuEdit",    {"", "", ""}, Shown::Yes},
    {"MnuBatch",                "mnuEdit",    {"", "&Batch Channel Edit", "批信道编辑(&B)"}, Shown::Yes},
    {"mnuProgram",              "",           {"", "&Program", "编程(&P)"}, Shown::Yes},
    {"mnuReadFromRadio",        "mnuProgram", {"", "&Read from Radio", "从对讲机读取数据(&R)"}, Shown::Yes},
    {"mnuWriteToRadio",         "mnuProgram", {"", "&Write to Radio", "向对讲机写入数据(&W)"}, Shown::Yes},
    {"mnuTest",                 "mnuProgram", {"", "&Test Mode", "测试模式(&T)"}, Shown::No},
    {"mnuMWriteToRadio",        "mnuProgram", {"", "Write to &Group of Radios", "成批向对讲机写入数据(&G)"}, Shown::Yes},
    {"-",                       "mnuProgram", {"", "", ""}, Shown::Yes},
    {"MnuProPassWord",          "mnuProgram", {"", "&Password", "密码(&P)"}, Shown::Yes},
    {"mnuTools",                "",           {"", "&Tools", "工具(&T)"}, Shown::No},
    {"mnuRadioInfo",            "mnuTools",   {"", "&Radio Information", "对讲机信息(&R)"}, Shown::Yes},
    {"mnuSetRadioInfo",         "mnuTools",   {"", "&Set Radio Information", "设置对讲机信息(&S)"}, Shown::Yes},
    {"mnuSet",                  "",           {"", "&Setting", "设置(&S)"}, Shown::Yes},
    {"mnuComm",                 "mnuSet",     {"", "Set &COM", "串口设置(&C)"}, Shown::Yes},
    {"mnuLanguage",             "mnuSet",     {"", "Set &Language", "语言设置(&L)"}, Shown::Yes},
    {"mnuView",                 "",           {"", "&View", "视图(&V)"}, Shown::Yes},
    {"mnuTreeView",             "mnuView",    {"", "Tree &View", "树视图(&V)"}, Shown::Yes},
    {"mnuViewToolbar",          "mnuView",    {"", "&Toolbar", "工具栏(&T)"}, Shown::Yes},
    {"mnuViewStatusBar",        "mnuView",    {"", "&Status Bar", "状态栏(&S)"}, Shown::Yes},
    {"mnuWindow",               "",           {"", "&Window", "窗口(&W)"}, Shown::Yes},
    {"mnuWindowCascade",        "mnuWindow",  {"", "&Cascade", "层叠(&C)"}, Shown::Yes},
    {"mnuWindowTileHorizontal", "mnuWindow",  {"", "Tile Windows &Horizontally", "横向平铺窗口(&H)"}, Shown::No},
    {"mnuWindowTileVertical",   "mnuWindow",  {"", "Tile Windows &Vertically", "纵向平铺窗口(&V)"}, Shown::No},
    {"mnuWindowArrangeIcons",   "mnuWindow",  {"", "&Arrange Icons", "排列图标(&A)"}, Shown::No},
    {"mnuCloseAll",             "mnuWindow",  {"", "Close All &Windows", "关闭所有窗口(&W)"}, Shown::Yes},
    {"mnuHelp",                 "",           {"", "&Help", "帮助(&H)"}, Shown::Yes},
    {"mnuHelpTopic",            "mnuHelp",    {"", "&Help topics", "帮助主题(&H)"}, Shown::No},
    {"mnuHelpAbout",            "mnuHelp",    {"", "&About Vuvaruv", "关于 Vuvaruv(&A)"}, Shown::Yes},
    {"-",                       "mnuProgram", {"", "", ""}, Shown::Yes},
    {"mnuBackups",              "mnuProgram", {"", "&Backups...", "备份(&B)..."}, Shown::Yes},
    {"-",                       "mnuEdit",    {"", "", ""}, Shown::Yes},
    {"mnuEditCopy",             "mnuEdit",    {"", "Cop&y", "复制(&Y)"}, Shown::Yes},
    {"mnuEditCut",              "mnuEdit",    {"", "Cu&t", "剪切(&X)"}, Shown::Yes},
    {"mnuEditPaste",            "mnuEdit",    {"", "&Paste", "粘贴(&P)"}, Shown::Yes},
    {"mnuEditDelete",           "mnuEdit",    {"", "D&elete", "删除(&E)"}, Shown::Yes},
    {"mnuEditInsertChannel",    "mnuEdit",    {"", "Insert C&hannel", "插入信道(&H)"}, Shown::Yes},
    {"mnuEditMoveUp",           "mnuEdit",    {"", "Mo&ve Up", "上移(&V)"}, Shown::Yes},
    {"mnuEditMoveDown",         "mnuEdit",    {"", "Move Do&wn", "下移(&W)"}, Shown::Yes},
    {"mnuEditFind",             "mnuEdit",    {"", "Fi&nd...", "查找(&N)..."}, Shown::Yes},
    {"mnuViewClassicTable",     "mnuView",    {"", "&Classic table navigation", "经典表格导航(&C)"}, Shown::Yes},
};

// Buttons in listed order; the second field names the kMenu entry a button stands for, and a row
// with both name fields empty separates groups. Each row carries its own Shown value: the print
// button is Shown::Yes although its menu entry is Shown::No.
constexpr ToolbarButton kToolbar[] = {
    {"新建",        "mnuFileNew",       Shown::Yes},
    {"打开",        "mnuFileOpen",      Shown::Yes},
    {"保存",        "mnuFileSave",      Shown::Yes},
    {"",            "",                 Shown::Yes},
    {"Undo",        "mnuEditUndo",      Shown::Yes},
    {"Redo",        "mnuEditRedo",      Shown::Yes},
    {"",            "",                 Shown::Yes},
    {"打印",        "mnuFilePrint",     Shown::Yes},
    {"",            "",                 Shown::Yes},
    {"ReadRadio",   "mnuReadFromRadio", Shown::Yes},
    {"CommSet",     "mnuComm",          Shown::Yes},
    {"WriteRadio",  "mnuWriteToRadio",  Shown::Yes},
    {"",            "",                 Shown::Yes},
    {"MWriteRadio", "mnuMWriteToRadio", Shown::Yes},
    {"",            "",                 Shown::Yes},
    {"About",       "mnuHelpAbout",     Shown::Yes},
};

// Each node holds its key, the name of a kMenu entry, the target a click opens and when it shows.
// treeKeyTarget looks keys up here first, then in kHiddenTreeKeys; a key in neither list, such as
// N7, opens nothing.
constexpr TreeNode kTree[] = {
    {"N1",  "mnuChannelInfo", "frmCommChInfo",  Shown::Yes},
    {"N2",  "mnuOptFeature",  "FrmOptFeatures", Shown::Yes},
    {"N3",  "mnuKeyAssignm",  "FrmKeyAssignm",  Shown::Yes},
    {"N4",  "mnuScanInfo",    "FrmScanInfo",    Shown::Yes},
    {"N8",  "mnuEmbeddedMsg", "FrmEmbMsg",      Shown::Yes},
    {"N10", "mnuTestData",    "mnuTestData",    Shown::TestDataOnly},
    {"N9",  "mnuEMG",         "mnuEMG",         Shown::Yes},
};

// Keys a click is routed by although the tree has no node for them.
constexpr std::pair<const char*, const char*> kHiddenTreeKeys[] = {
    {"N5", "FrmDTMF"},
    {"N6", "FrmFleetSync"},
};

// Each row keeps its id beside its text only so that the order check below can compare the two.
struct CaptionRow {
    Cap id;
    LanguageText text;
};

// One row per Cap value, in the enum's order: captionText indexes this array by the value, so a
// missing, extra or moved row would give every later caption the wrong text. The two checks below
// stop the build in each of these cases. This file does not fill the {n} and {ok} marks, and the
// \r\n breaks stay inside the text.
constexpr CaptionRow kCaptions[] = {
    {Cap::OK,                    {"", "&OK", "确定(&O)"}},
    {Cap::Cancel,                {"", "&Cancel", "取消(&C)"}},
    {Cap::Close,                 {"", "&Close", "关闭(&C)"}},
    {Cap::Help,                  {"", "&Help", "帮助(&H)"}},
    {Cap::Yes,                   {"", "&Yes", "是(&Y)"}},
    {Cap::No,                    {"", "&No", "否(&N)"}},
    {Cap::RetryButton,           {"", "&Retry", "重试(&R)"}},
    {Cap::FileName,              {"", "File Name", "文件名"}},
    {Cap::Port,                  {"", "COM", "通信口"}},
    {Cap::LanguageTitle,         {"", "Set Language", "语言设置"}},
    {Cap::LanguageLabel,         {"", "Language Select", "语言选择"}},
    {Cap::ModelInfo,             {"", "Model Information", "机型信息"}},
    {Cap::Model,                 {"", "Model", "机型"}},
    {Cap::Frequency,             {"", "Frequency", "频率"}},
    {Cap::ComSetTitle,           {"", "Set COM", "串口设置"}},
    {Cap::ComPortLabel,          {"", "Comm Port", "串口"}},
    {Cap::HandshakingLabel,      {"", "Handshaking", "握手协议"}},
    {Cap::ProgressLabel,         {"", "Completion percentage:", "完成进度:"}},
    {Cap::PasswordTitle,         {"", "Password", "密码"}},
    {Cap::PasswordLabel,         {"", "Please enter the radio's password:", "请输入对讲机密码:"}},
    {Cap::TestDataTitle,         {"", "Test Data", "测试数据"}},
    {Cap::TestDataFmRadio,       {"", "FM Radio", "收音机"}},
    {Cap::TestDataLoad,          {"", "&Load", "加载(&L)"}},
    {Cap::TestDataSave,          {"", "&Save", "保存(&S)"}},
    {Cap::TestDataFile,          {"", "Test Data File", "测试数据文件"}},
    {Cap::AboutTitle,            {"", "About Vuvaruv", "关于 Vuvaruv"}},
    {Cap::AboutVersion,          {"", "Version ", "版本 "}},
    {Cap::AboutDescription,      {"", "Programs the channels and features of the VO8105 two-way radio.", "VO8105 对讲机的信道与功能编程软件。"}},
    {Cap::AboutSystemInfo,       {"", "", "系统信息(&S)..."}},
    {Cap::SystemInfoUnavailable, {"", "", "此时系统信息不可用"}},
    {Cap::PrintTitle,            {"", "打印列表", "打印列表"}},
    {Cap::UnknownSystem,         {"", "未知操作系统", "未知操作系统"}},
    {Cap::RadioPartlyWritten,    {"", "The write stopped after part of the data reached the radio.\r\nThe radio is only partly written: write it again before using it.\r\nWrite to the radio again now?", "写入在部分数据到达对讲机后中断。\r\n对讲机只写入了一部分：使用前必须重新写入。\r\n现在重新写入吗？"}},
    {Cap::UndoStep,              {"", "Undo", "撤销"}},
    {Cap::RedoStep,              {"", "Redo", "重做"}},
    {Cap::StepChannel,           {"", "Channel", "信道"}},
    {Cap::StepVfo,               {"", "VFO", "VFO"}},
    {Cap::ApplyToChannels,       {"", "Apply to {n} channels?", "应用到 {n} 个信道？"}},
    {Cap::CancelAfterFirstBlock, {"", "The radio already holds part of the new data: the write cannot be cancelled once its first block is sent.", "对讲机已收到部分新数据：第一个数据块发出后不能取消写入。"}},
    {Cap::RecentDocumentMissing, {"", "The document no longer exists and is removed from the list of recent documents:\r\n", "该文件已不存在，已从最近文件列表中删除：\r\n"}},
    {Cap::CsvFileFilter,         {"", "CSV File (*.csv)|*.csv", "CSV 文件 (*.csv)|*.csv"}},
    {Cap::PdfFileFilter,         {"", "PDF File (*.pdf)|*.pdf", "PDF 文件 (*.pdf)|*.pdf"}},
    {Cap::CsvReadFailed,         {"", "The file cannot be read:\r\n", "无法读取该文件：\r\n"}},
    {Cap::CsvNoChannelList,      {"", "The file holds no channel list: its first line must name the columns Location and Frequency.\r\n", "该文件不是信道列表：其第一行必须列出 Location 和 Frequency 两列。\r\n"}},
    {Cap::CsvWriteFailed,        {"", "The channels could not be written to:\r\n", "无法将信道写入：\r\n"}},
    {Cap::CsvUnreadableChannels, {"", "Nothing was written: these channels have no readable receive frequency: ", "未写入任何内容：以下信道的接收频率无法读取："}},
    {Cap::PdfWriteFailed,        {"", "The PDF could not be written:\r\n", "无法写入 PDF 文件：\r\n"}},
    {Cap::ImportTitle,           {"", "Import Channels", "导入信道"}},
    {Cap::ImportReplace,         {"", "&Replace: the channel table becomes the file's channels", "替换(&R)：信道表变为文件中的信道"}},
    {Cap::ImportMerge,           {"", "&Merge: the file's channels replace their numbers, the others stay", "合并(&M)：文件中的信道替换同号信道，其余信道保留"}},
    {Cap::ImportAdded,           {"", "Added", "新增"}},
    {Cap::ImportChanged,         {"", "Changed", "更改"}},
    {Cap::ImportRemoved,         {"", "Removed", "删除"}},
    {Cap::ImportReported,        {"", "Rows not taken", "未导入的行"}},
    {Cap::ImportPriority,        {"", "Scan priority channel", "优先扫描信道"}},
    {Cap::ImportPriorityKind,    {"", "Scan priority", "优先扫描"}},
    {Cap::NoPriorityChannel,     {"", "none", "无"}},
    {Cap::ImportNothingTaken,    {"", "No row of the file can be taken.", "文件中没有可以导入的行。"}},
    {Cap::GroupWriteTitle,       {"", "Write to Group of Radios", "成批向对讲机写入数据"}},
    {Cap::GroupPorts,            {"", "Tick the ports of the radios to write:", "勾选要写入的对讲机所在串口："}},
    {Cap::GroupColumnPort,       {"", "Port", "串口"}},
    {Cap::GroupColumnDevice,     {"", "Device", "设备"}},
    {Cap::GroupColumnRadio,      {"", "Radio", "对讲机"}},
    {Cap::GroupColumnProgress,   {"", "Progress", "进度"}},
    {Cap::GroupColumnResult,     {"", "Result", "结果"}},
    {Cap::GroupPassword,         {"", "Password of the radios:", "对讲机密码："}},
    {Cap::GroupOtherBand,        {"", "Write radios of another band too", "频段不同的对讲机也写入"}},
    {Cap::GroupRetries,          {"", "Tries again when a radio stops answering:", "对讲机无应答时重试次数："}},
    {Cap::GroupStart,            {"", "&Start", "开始(&S)"}},
    {Cap::GroupNothingTicked,    {"", "Tick at least one port.", "请至少勾选一个串口。"}},
    {Cap::GroupNoPorts,          {"", "No serial port is connected.", "没有连接任何串口。"}},
    {Cap::GroupStopQuestion,     {"", "Radios are still being written. Stop them and close?\r\nA radio whose data is already going out is written to its end first.", "仍有对讲机正在写入。停止并关闭吗？\r\n已开始接收数据的对讲机会先写完。"}},
    {Cap::GroupSummary,          {"", "{ok} of {n} radios written", "{n} 台对讲机中 {ok} 台已写入"}},
    {Cap::BackupNotKept,           {"", "No backup kept of this transfer: cannot write ", "本次传输未能备份：无法写入 "}},
    {Cap::BackupsTitle,            {"", "Backups", "备份"}},
    {Cap::BackupsFolder,           {"", "Folder: ", "文件夹："}},
    {Cap::BackupsFolderUnreadable, {"", "The backups folder cannot be read.", "无法读取备份文件夹。"}},
    {Cap::BackupsDate,             {"", "Date", "日期"}},
    {Cap::BackupsRadio,            {"", "Radio", "对讲机"}},
    {Cap::BackupsKind,             {"", "Kind", "类型"}},
    {Cap::BackupsSize,             {"", "Size", "大小"}},
    {Cap::BackupsSerial,           {"", "S/N", "序列号"}},
    {Cap::BackupKindRead,          {"", "Read from radio", "从对讲机读取"}},
    {Cap::BackupKindInfo,          {"", "Radio information read", "读取对讲机信息"}},
    {Cap::BackupKindWrite,         {"", "Written to radio", "写入对讲机"}},
    {Cap::BackupsOpen,             {"", "&Open", "打开(&O)"}},
    {Cap::BackupsReveal,           {"", "&Reveal Folder", "打开所在文件夹(&R)"}},
    {Cap::CompareTitle,          {"", "Compare", "比较"}},
    {Cap::CompareItem,           {"", "Item", "项目"}},
    {Cap::CompareThisDocument,   {"", "This document", "本文件"}},
    {Cap::CompareRadio,          {"", "Radio", "对讲机"}},
    {Cap::CompareWrite,          {"", "&Write", "写入(&W)"}},
    {Cap::ChangesTitle,          {"", "What the write will change", "写入将更改的内容"}},
    {Cap::ShowChangesBeforeWrite, {"", "Show what will change before writing", "写入前显示将更改的内容"}},
    {Cap::ChangesReadFailed,     {"", "The radio could not be read, so what the write will change cannot be shown.\r\nWrite to the radio anyway?", "无法读取对讲机，不能显示写入将更改的内容。\r\n仍然写入对讲机吗？"}},
};

// Indexed by ChannelFieldName, so row k names field k. Only the number of rows is checked at
// compile time; their order is kept by hand against the enum.
constexpr LanguageText kChannelFieldNames[] = {
    {"", "RX Frequency", "接收频率"},
    {"", "TX Frequency", "发射频率"},
    {"", "CTCSS/DCS Decode", "CTCSS/DCS 解码"},
    {"", "CTCSS/DCS Encode", "CTCSS/DCS 编码"},
    {"", "Option Signaling", "可选信令"},
    {"", "SP Unmute", "SP不静音"},
    {"", "TX Power", "发射功率"},
    {"", "Channel Spacing", "宽/窄带"},
    {"", "Busy Channel Lock-out", "遇忙锁定"},
    {"", "PTT ID", "PTT ID"},
    {"", "Autodial Memory", "自动拨号存储器"},
    {"", "Scan Add", "扫描添加"},
    {"", "Reverse", "倒频"},
    {"", "Talk Around", "脱网"},
    {"", "Define CTCSS", "自定义CTCSS"},
};
// clang-format on
static_assert(std::size(kCaptions) == static_cast<std::size_t>(Cap::Count));
static_assert(std::size(kChannelFieldNames) == static_cast<std::size_t>(ChannelFieldName::Count));
// Runs at compile time inside the static_assert below and turns false at the first row whose id
// differs from its position. If the Cancel row stood before the OK row, row 0 would hold
// Cap::Cancel and the build would stop.
constexpr bool captionRowsInOrder() {
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        if (static_cast<std::size_t>(kCaptions[i].id) != i) return false;
    return true;
}
static_assert(captionRowsInOrder(), "caption rows follow the order of Cap");

} // namespace

// The whole table, separators and Shown::No rows included, in row order. Rows are not grouped by
// parent: rows for mnuProgram, mnuEdit and mnuView appear again after the mnuHelp rows.
std::span<const MenuEntry> menuEntries() {
    return kMenu;
}

const MenuEntry* findMenuEntry(std::string_view name) {
    // First match wins, so a repeated name would hide its later rows. All separators share the
    // name "-", so that name never matches and gives null, like an unknown name.
    for (const MenuEntry& e : kMenu)
        if (name == e.name && name != "-") return &e;
    return nullptr;
}

// An unknown name or "-" gives an empty caption, not an error.
std::string menuCaption(std::string_view name, int languageIndex) {
    const MenuEntry* e = findMenuEntry(name);
    return e ? text(e->caption, languageIndex) : std::string();
}

// Drops every ampersand, doubled ones included: "Save &As" becomes "Save As".
std::string withoutAmpersands(std::string_view caption) {
    std::string out;
    for (char c : caption)
        if (c != '&') out += c;
    return out;
}

// The bracketed key is cut only when "(&", one byte and ")" end the caption, four bytes in all.
// The cut comes before the dots are trimmed: in a caption ending "...(&I)" the dots reach the end
// only once the bracket is gone, so that caption ends up with neither. "&Import Channels..."
// becomes "Import Channels".
std::string menuPhrase(std::string_view name, int languageIndex) {
    std::string shown = menuCaption(name, languageIndex);
    // "信道信息(&C)": the bracketed access key is dropped with its brackets.
    if (std::size_t key = shown.rfind("(&");
        key != std::string::npos && shown.size() == key + 4 && shown.back() == ')')
        shown.erase(key);
    // "Import Channels...": the dots promise a window, which the phrase of a done step does not.
    if (shown.ends_with("...")) shown.erase(shown.size() - 3);
    return withoutAmpersands(shown);
}

// field must lie below ChannelFieldName::Count, because the array is indexed without a check.
std::string channelFieldName(ChannelFieldName field, int languageIndex) {
    return text(kChannelFieldNames[static_cast<std::size_t>(field)], languageIndex);
}

// Spans over the static tables, valid for the whole run.
std::span<const ToolbarButton> toolbarButtons() {
    return kToolbar;
}
std::span<const TreeNode> treeNodes() {
    return kTree;
}

// Visible nodes are searched before hidden keys, and the first match returns. "N5" gives "FrmDTMF"
// and "N1" gives "frmCommChInfo"; a key found in neither list gives an empty string.
std::string treeKeyTarget(std::string_view key) {
    for (const TreeNode& n : kTree)
        if (key == n.key) return n.opens;
    for (const auto& [k, target] : kHiddenTreeKeys)
        if (key == k) return target;
    return {};
}

// A direct index, correct only because the rows follow Cap's order; an id of Cap::Count or above
// falls outside the array.
const LanguageText& captionText(Cap id) {
    return kCaptions[static_cast<std::size_t>(id)].text;
}
std::string caption(Cap id, int languageIndex) {
    return text(captionText(id), languageIndex);
}

// display picks the language the name is written in, and named picks the language being named, so
// languageName(1, 2) gives "Chinese". Only 2 names Chinese; any other named value names English.
std::string languageName(int display, int named) {
    static constexpr LanguageText kEnglish{"", "English", "英语"};
    static constexpr LanguageText kChinese{"", "Chinese", "中文"};
    return text(named == 2 ? kChinese : kEnglish, display);
}

// Port 3 gives "COM3"; portFromEntryText reads it back to 3.
std::string portEntryText(int port) {
    return "COM" + std::to_string(port);
}

// Accepts only the exact upper-case prefix "COM" followed by digits: "COM3" gives 3 and "COM007"
// gives 7, while "COM" alone, "com3" and "COM 3" give nothing.
std::optional<int> portFromEntryText(std::string_view entry) {
    if (entry.size() <= 3 || entry.substr(0, 3) != "COM") return std::nullopt;
    std::string_view rest = entry.substr(3);
    int value = 0;
    // from_chars accepts a leading minus sign for int and reports a number too large for int as
    // out of range. The next line refuses both of these, and also refuses text left after the
    // digits, so "COM-1", "COM3x" and "COM+3" give nothing.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end != rest.data() + rest.size() || value < 0) return std::nullopt;
    return value;
}

} // namespace vuvaruv
