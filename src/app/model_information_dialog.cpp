/*
 * Lets the user pick the document's model and frequency band from two combo boxes. The model list
 * holds only the current model name, and the band list holds each entry of kBands. On OK, an
 * unchanged choice just closes the dialog. A changed one first asks for confirmation in a warning
 * the user may cancel; if confirmed, it stores the choice in the working document, recomputes the
 * model's limits and loads a new document through the frame.
 */
#include "app/model_information_dialog.h"

#include "model/model_state.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"
#include "widgets/key_rules.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

ModelInformationDialog::ModelInformationDialog(AppContext& ctx, DocumentFrame& frame,
                                               QWidget* parent)
    : QDialog(parent), ctx_(ctx), frame_(frame) {
    setObjectName(QStringLiteral("FrmModelInfo"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::ModelInfo, lang)));
    modelList = new QComboBox(this);
    modelList->setObjectName(QStringLiteral("Combo1"));
    modelList->addItem(qs(ctx.model.modelName));
    bandList = new QComboBox(this);
    bandList->setObjectName(QStringLiteral("Combo2"));
    for (const Band& b : kBands)
        bandList->addItem(QString::fromUtf8(b.text));
    // If the current band text matches no entry, the first band stays selected, so OK then counts
    // as a change and raises the warning.
    bandList->setCurrentText(qs(ctx.model.bandText));
    bandList->setMinimumWidth(180);
    EnterMovesFocus::install(modelList);
    EnterMovesFocus::install(bandList);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(caption(Cap::Model, lang)), this), 0, 0);
    grid->addWidget(modelList, 1, 0);
    grid->addWidget(new QLabel(qs(caption(Cap::Frequency, lang)), this), 2, 0);
    grid->addWidget(bandList, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    dialogButtons = okCancelButtons(this, lang);
    layout->addWidget(dialogButtons);
}

void ModelInformationDialog::accept() {
    const std::string model = ss(modelList->currentText());
    const std::string band = ss(bandList->currentText());
    // Either field differing from the context's model counts as a change; only then is anything
    // stored or reloaded.
    if (model != ctx_.model.modelName || band != ctx_.model.bandText) {
        Message m{text(Msg::FreqDataCleared, ctx_.languageIndex), Icon::Warning, Buttons::OkCancel,
                  text(Msg::WarningTitle, ctx_.languageIndex)};
        // On Cancel the choice is dropped and the dialog still closes as accepted, leaving the
        // model as it was.
        if (ctx_.messages->show(m) == Answer::Ok) {
            ctx_.model.modelName = model;
            ctx_.model.bandText = band;
            storeModel(ctx_.model, ctx_.doc.working);
            ctx_.model.recomputeLimits();
            QDialog::accept();
            loadNewDocument(ctx_, frame_);
            return;
        }
    }
    QDialog::accept();
}

} // namespace vuvaruv
