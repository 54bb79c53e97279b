/*
 * Holds the bilingual message table, picks a text by language index, and gives a MessageSink that
 * answers without showing anything. Rows are found by using the Msg value as an index, so two
 * compile-time checks tie the table to the enum: the row count must equal Msg::Count and each
 * row's id must equal its position.
 */
#include "shell/messages.h"

#include <iterator>

namespace vuvaruv {
namespace {

struct MessageRow {
    Msg id;
    LanguageText text;
};

// clang-format off
constexpr MessageRow kMessages[] = {
    {Msg::NoChannel,        {"", "Only when it at least has data of one channel,  can it be writed.", "至少需要存在一个信道数据，才能写入！"}},
    {Msg::ClearAll,         {"", "All data will be cleared.", "所有数据将被清空。"}},
    {Msg::DataFile,         {"", "Data File", "数据文件"}},
    {Msg::FileError,        {"", "file error.", "文件错误。"}},
    {Msg::FileVersionError, {"", "file version error.", "文件版本错误。"}},
    {Msg::CannotOpenPort,   {"", "Cannot Open Communication Port.", "无法打开通信端口。"}},
    {Msg::ReadConfirm,      {"", "Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"}},
    {Msg::WriteConfirm,     {"", "Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"}},
    {Msg::SaveChanges,      {"", "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"}},
    {Msg::Overwrite,        {"", "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"}},
    {Msg::Retry,            {"", "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"}},
    {Msg::ReadDone,         {"", "Read Data Completed.", "读取数据完成。"}},
    {Msg::WriteDone,        {"", "Write Data Completed.", "写入数据完成。"}},
    {Msg::ModelWrong,       {"", "Model type is wrong.", "机型类型错误。"}},
    {Msg::BandDiffers,      {"", "Frequency band is different,Overwrite?", "与机器频段不同，是否覆盖？"}},
    {Msg::FreqDataCleared,  {"", "Frequency data will be cleared.", "频率数据将被清除。"}},
    {Msg::WarningTitle,     {"", "Warning", "警告"}},
    {Msg::InvalidData,      {"", "Invalid Data", "无效数据"}},
    {Msg::OutOfRange,       {"", "Frequency is out of range.", "频率超出范围。"}},
    {Msg::PasswordFailure,  {"", "PassWord Failure!", "PassWord Failure!"}},
    {Msg::PartlySaved,      {"", " was being saved when the program stopped: the data file holds the newer save, these files still the one before (check them and save again): ", " 在保存时程序中断：数据文件为较新的保存，以下文件仍为之前的保存（请检查后重新保存）："}},
};
// clang-format on
static_assert(std::size(kMessages) == static_cast<std::size_t>(Msg::Count));
// A row added out of place stops the build here instead of making messageText return a
// neighbouring text.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < std::size(kMessages); ++i)
        if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "message rows follow the order of Msg");

} // namespace

Answer SilentMessages::show(const Message& m) {
    // The first button of each set: Ok for Ok and OkCancel, Yes for the yes/no sets, Retry for
    // RetryCancel.
    switch (m.buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    }
    // Reached only by a Buttons value outside the listed ones.
    return Answer::Ok;
}

const LanguageText& messageText(Msg id) {
    // No bounds check: id must come before Msg::Count.
    return kMessages[static_cast<std::size_t>(id)].text;
}

std::string text(const LanguageText& t, int languageIndex) {
    // Index 2 gives t[2]; 0 or 3 falls back to t[0], which is empty in every row.
    if (languageIndex < 1 || languageIndex > 2) return t[0];
    return t[static_cast<std::size_t>(languageIndex)];
}

std::string text(Msg id, int languageIndex) {
    return text(messageText(id), languageIndex);
}

} // namespace vuvaruv
