/*
 * Shows the two lines of the embedded message in two text boxes and stores each line in the
 * document as it is edited. Typing is limited to kEmbMsgLength characters that pass sevenBitChar.
 * ShowEmbMsg fills the boxes with setText, which raises no textEdited signal, so a redraw never
 * stores back.
 */
#include "editors/features/frm_emb_msg.h"

#include "editors/features/embedded_message.h"
#include "editors/features/feature_widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

FrmEmbMsg::FrmEmbMsg(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmEmbMsg"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kEmbMsgTitle, lang)));
    auto* main = new QVBoxLayout(this);
    int line = 1;
    for (QLineEdit** box : {&line1, &line2}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text%1").arg(line));
        e->setMaxLength(kEmbMsgLength);
        // Room for a full line of capitals.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(kEmbMsgLength, 'W')) + 16);
        TextBoxRules::install(e, TextBoxRules::plain(sevenBitChar));
        connect(e, &QLineEdit::textEdited, this, [this, line] { store(line); });
        main->addWidget(e);
        *box = e;
        ++line;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(this, lang));
    main->addStretch();
    main->addLayout(buttons);
    ShowEmbMsg();
}

void FrmEmbMsg::ShowEmbMsg() {
    guarded(ctx_, "FrmEmbMsg_ShowEmbMsg", [this] {
        line1->setText(qs(embeddedLineText(ctx_, 1)));
        line2->setText(qs(embeddedLineText(ctx_, 2)));
    });
}

void FrmEmbMsg::reshowRecord() {
    ShowEmbMsg();
}

void FrmEmbMsg::store(int line) {
    guarded(ctx_, "FrmEmbMsg_Text_Change", [this, line] {
        // The box is picked by line number: 1 is line1, anything else is line2.
        storeEmbeddedLine(ctx_, line, ss((line == 1 ? line1 : line2)->text()));
    });
}

void FrmEmbMsg::commitPendingInput() {
    // Each change is stored as it is typed; a line is stored again only if its box differs,
    // so that writing never rewrites a line nobody touched.
    for (int line : {1, 2})
        if (ss((line == 1 ? line1 : line2)->text()) != embeddedLineText(ctx_, line)) store(line);
}

} // namespace vuvaruv
