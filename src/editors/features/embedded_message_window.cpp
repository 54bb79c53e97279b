#include "editors/features/embedded_message_window.h"

#include "editors/features/embedded_message.h"
#include "editors/features/feature_widgets.h"
#include "widgets/guarded.h"
#include "widgets/window_names.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

EmbeddedMessageWindow::EmbeddedMessageWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::EmbeddedMessage));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kEmbMsgTitle, lang)));
    auto* main = new QVBoxLayout(this);
    for (int line : {1, 2}) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(line));
        box->setMaxLength(kEmbMsgLength);
        // Room for a full line of capitals.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(kEmbMsgLength, 'W')) +
                             16);
        TextBoxRules::install(box, TextBoxRules::plain(sevenBitChar));
        connect(box, &QLineEdit::textEdited, this, [this, line] { store(line); });
        main->addWidget(box);
        (line == 1 ? firstLineBox : secondLineBox) = box;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(this, lang));
    main->addStretch();
    main->addLayout(buttons);
    showRecord();
}

QLineEdit* EmbeddedMessageWindow::lineBox(int line) const {
    return line == 1 ? firstLineBox : secondLineBox;
}

void EmbeddedMessageWindow::showRecord() {
    guarded(*ctx_.messages, "FrmEmbMsg_ShowEmbMsg", [this] {
        for (int line : {1, 2})
            lineBox(line)->setText(qs(embeddedLineText(ctx_, line)));
    });
}

void EmbeddedMessageWindow::store(int line) {
    QLineEdit* box = lineBox(line);
    guarded(*ctx_.messages, "FrmEmbMsg_Text_Change", [this, box, line] {
        storeEmbeddedLine(ctx_, line, ss(box->text()));
        // A line full in the code page takes no more: the box shows what the record holds.
        const QString stored = qs(embeddedLineText(ctx_, line));
        if (stored != box->text()) {
            const int caret = std::min(box->cursorPosition(), int(stored.size()));
            box->setText(stored);
            box->setCursorPosition(caret);
        }
    });
}

void EmbeddedMessageWindow::storePendingInput() {
    // Each change is stored as it is typed; a line is stored again only if its box differs,
    // so that writing never rewrites a line nobody touched.
    for (int line : {1, 2})
        if (ss(lineBox(line)->text()) != embeddedLineText(ctx_, line)) store(line);
}

} // namespace vuvaruv
