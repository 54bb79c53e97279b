#pragma once
// Message boxes and file dialogs behind the core's interfaces.

#include "files/document_flow.h"
#include "shell/app_context.h"

#include <QString>

class QWidget;

namespace vuvaruv {

// Qt's own texts (file dialogs) in Chinese while the language is Chinese, when Qt's
// translations are installed.
void useQtTranslations(int languageIndex);

// "Data File (*.dat)|*.dat" -> "Data File (*.dat)".
QString qtFilter(const std::string& filter);
// The extension a saved file takes when its name has none: "Data File (*.dat)|*.dat" -> "dat".
std::string filterSuffix(const std::string& filter);

class QtMessages : public MessageSink {
  public:
    QtMessages(const AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {}
    Answer show(const Message& m) override;

  private:
    const AppContext& ctx_;
    QWidget* parent_;
};

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    // Tests drive Qt's own dialog; the program uses the desktop's.
    void useNativeDialogs(bool use) { useNativeDialogs_ = use; }
    std::optional<std::string> openFileName(const std::string& filter) override;
    std::optional<std::string> openFileNameIn(const std::string& folder,
                                              const std::string& filter) override;
    std::optional<std::string> saveFileName(const std::string& presetPath,
                                            const std::string& filter) override;

  private:
    QWidget* parent_;
    bool useNativeDialogs_ = true;
};

} // namespace vuvaruv
