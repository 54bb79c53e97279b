/*
 * Shows a modal dialog where the user picks the document's model and frequency band, then applies
 * the choice. The constructor fills one combo with the current model name only and the other with
 * every entry of kBands, preselecting the band text held in ctx.model. On OK, accept compares both
 * choices with the context: an unchanged pair just closes, while a changed pair asks for
 * confirmation, stores the model into the working document, recomputes the limits and calls
 * loadNewDocument through the frame.
 */
#include "app/frm_model_info.h"

#include "shell/qt/qt_text.h"
#include "app/window_helpers.h"
#include "model/model_state.h"
#include "shell/captions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

FrmModelInfo::FrmModelInfo(AppContext& ctx, DocumentFrame& frame, QWidget* parent)
    : QDialog(parent), ctx_(ctx), frame_(frame) {
    setObjectName(QStringLiteral("FrmModelInfo"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::ModelInfo, lang)));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItem(qs(ctx.model.modelName));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (const Band& b : kBands)
        Combo2->addItem(QString::fromUtf8(b.text));
    // setCurrentText selects only an item with exactly that text, so a band text not found in
    // kBands leaves the first band selected.
    Combo2->setCurrentText(qs(ctx.model.bandText));
    Combo2->setMinimumWidth(180);
    EnterMovesFocus::install(Combo1);
    EnterMovesFocus::install(Combo2);
    CommandOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    connect(CommandOK, &QPushButton::clicked, this, &FrmModelInfo::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmModelInfo::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(caption(Cap::Model, lang)), this), 0, 0);
    grid->addWidget(Combo1, 1, 0);
    grid->addWidget(new QLabel(qs(caption(Cap::Frequency, lang)), this), 2, 0);
    grid->addWidget(Combo2, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void FrmModelInfo::accept() {
    const std::string model = ss(Combo1->currentText());
    const std::string band = ss(Combo2->currentText());
    // Only a change of either value leads to the warning; picking the same model and band closes
    // with nothing stored.
    if (model != ctx_.model.modelName || band != ctx_.model.bandText) {
        Message m{text(Msg::FreqDataCleared, ctx_.languageIndex), Icon::Warning, Buttons::OkCancel,
                  text(Msg::WarningTitle, ctx_.languageIndex)};
        // Cancel in the warning falls through to the plain accept below: the dialog closes but
        // ctx.model keeps its old values.
        if (ctx_.messages->show(m) == Answer::Ok) {
            ctx_.model.modelName = model;
            ctx_.model.bandText = band;
            // The names are set first so the stored model carries the new pair, and the limits are
            // recomputed from it before the dialog's result is set and the new document is loaded.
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
