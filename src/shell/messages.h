#pragma once
// Questions and messages go through one small interface, so that the GUI shows message
// boxes, the command-line tool answers from its options and tests script the answers.

#include <array>
#include <string>

namespace vuvaruv {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Message {
    std::string text; // UTF-8
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::string title; // empty: the application's default title
};

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual Answer show(const Message& m) = 0;
};

// Shows nothing and answers every question with its first button.
class SilentMessages : public MessageSink {
  public:
    Answer show(const Message& m) override;
};

// Index 1 is English, 2 Chinese; entry 0 is empty.
using LanguageText = std::array<const char*, 3>;

// The message table. Each entry is a text in both languages.
enum class Msg {
    NoChannel,
    ClearAll,
    DataFile,
    FileError,
    FileVersionError,
    CannotOpenPort,
    ReadConfirm,
    WriteConfirm,
    SaveChanges,
    Overwrite,
    Retry,
    ReadDone,
    WriteDone,
    ModelWrong,
    BandDiffers,
    FreqDataCleared,
    WarningTitle,
    InvalidData,
    OutOfRange,
    PasswordFailure,
    PartlySaved,
    Count
};

const LanguageText& messageText(Msg id);
// The text for the language index; an index outside 1..2 gives the empty entry.
std::string text(const LanguageText& t, int languageIndex);
std::string text(Msg id, int languageIndex);

// Texts that are shown untranslated.
inline constexpr const char* kNotIsNumeric = "Not IsNumeric";
inline constexpr const char* kReadDcsTableError = "Read dec.TBL File Error!";

} // namespace vuvaruv
