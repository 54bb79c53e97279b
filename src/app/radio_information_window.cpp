/*
 * Shows the radio's embedded identity record from the context in a window whose fields are all
 * read-only. kItems drives both the layout and the filling. Each entry gives a one-line box's
 * name, caption and length limit, its place in the main grid or the dealer group, and the function
 * that turns the stored field into shown text. The constructor builds one box per entry and
 * records it in boxes_ under the field name. showRadioInformation finds each box again by that
 * name and fills it from ctx_.embeddedInfo, along with the model name, the band and the
 * maintenance reason.
 */
#include "app/radio_information_window.h"

#include "model/code_page.h"
#include "model/model_state.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vuvaruv {
namespace {

// One row of the window: field doubles as the box's object name and its lookup key, length becomes
// the box's maximum length, and dealerGroup puts the row in the dealer group box instead of the
// main grid.
struct Item {
    const char* field;
    LanguageText caption;
    int length;
    bool dealerGroup;
    std::string (*get)(const EmbeddedInfo&);
};

// clang-format off
const Item kItems[] = {
    {"AreaCode",        {"", "Area Code", "销售区号"},         4,  false, [](const EmbeddedInfo& e) { return shownStoredText(e.AreaCode); }},
    {"SerialNumber",    {"", "Serial Number", "序列号"},       16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.SerialNumber.raw()); }},
    {"ProductionDate",  {"", "Production Date", "出厂日期"},    16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.ProductionDate.raw()); }},
    {"MaintenanceDate", {"", "Maintained Date", "维修日期"},   16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.MaintenanceDate.raw()); }},
    {"FirmwareVersion", {"", "Version", "固件版本"},           16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.FirmwareVersion); }},
    {"ProductionBatch", {"", "Manufacture Code", "生产批号"},  16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.ProductionBatch.raw()); }},
    {"UserCode",        {"", "User Code", "客户代码"},         16, false, [](const EmbeddedInfo& e) { return shownStoredText(e.UserCode.raw()); }},
    {"DealerCode",      {"", "Dealer Code", "经销商代码"},     16, true,  [](const EmbeddedInfo& e) { return shownStoredText(e.DealerCode.raw()); }},
    {"StockDate",       {"", "Stock Date", "入库时间"},        16, true,  [](const EmbeddedInfo& e) { return shownStoredText(e.StockDate.raw()); }},
    {"SellDate",        {"", "Sell Date", "销售时间"},         16, true,  [](const EmbeddedInfo& e) { return shownStoredText(e.SellDate.raw()); }},
    {"Seller",          {"", "Seller", "经手人"},              16, true,  [](const EmbeddedInfo& e) { return shownStoredText(e.Seller.raw()); }},
};
constexpr LanguageText kTitle       = {"", "Embedded Message", "嵌入信息"};
constexpr LanguageText kRadioType   = {"", "Radio Type", "机型"};
constexpr LanguageText kBand        = {"", "Frequency", "频段"};
constexpr LanguageText kReason      = {"", "Maintained", "维修原因"};
constexpr LanguageText kDescription = {"", "Description", ""};
constexpr LanguageText kDealerGroup = {"", "Dealer Information", "销售商信息"};
// clang-format on

QLabel* rightAligned(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

RadioInformationWindow::RadioInformationWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmEMG"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kTitle, lang)));
    modelList = new QComboBox(this);
    bandList = new QComboBox(this);
    // The band list holds every kBands entry; showRadioInformation selects one by BandCode.
    for (const Band& b : kBands)
        bandList->addItem(QString::fromUtf8(b.text));
    // The fields are shown, never changed here: the boxes are read-only.
    modelList->setEnabled(false);
    // Disabled because a read-only combo box does not exist, and these values are shown only.
    bandList->setEnabled(false);
    auto* main = new QGridLayout;
    main->addWidget(rightAligned(qs(text(kRadioType, lang)), this), 0, 0);
    main->addWidget(modelList, 0, 1);
    main->addWidget(rightAligned(qs(text(kBand, lang)), this), 1, 0);
    main->addWidget(bandList, 1, 1);
    auto* group = new QGroupBox(qs(text(kDealerGroup, lang)), this);
    auto* dealer = new QGridLayout(group);
    // Rows 0 and 1 hold the type and band, so the main items start at row 2; the dealer grid
    // counts from 0 on its own.
    int row = 2, dealerRow = 0;
    for (const Item& item : kItems) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(item.field));
        // setText cuts longer text at this limit, so a stored value longer than length shows
        // truncated.
        box->setMaxLength(item.length);
        box->setReadOnly(true);
        // Registered in table order so that box() can find it by name.
        boxes_.emplace_back(item.field, box);
        QLabel* label = rightAligned(qs(text(item.caption, lang)), this);
        if (item.dealerGroup) {
            dealer->addWidget(label, dealerRow, 0);
            dealer->addWidget(box, dealerRow++, 1);
        } else {
            main->addWidget(label, row, 0);
            main->addWidget(box, row++, 1);
        }
    }
    reasonBox = new QPlainTextEdit(this);
    reasonBox->setObjectName(QStringLiteral("MaintenanceReason"));
    reasonBox->setReadOnly(true);
    reasonBox->setMaximumHeight(70);
    auto* reasonLabels = new QVBoxLayout;
    reasonLabels->addWidget(rightAligned(qs(text(kReason, lang)), this));
    // A caption that is empty in the current language adds no label.
    if (!text(kDescription, lang).empty())
        reasonLabels->addWidget(rightAligned(qs(text(kDescription, lang)), this));
    reasonLabels->addStretch();
    // row is now one past the last main item, so the maintenance reason follows them.
    main->addLayout(reasonLabels, row, 0);
    main->addWidget(reasonBox, row, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(main);
    layout->addWidget(group);
    layout->addStretch();
    showRadioInformation();
}

QLineEdit* RadioInformationWindow::box(const char* field) const {
    // Matches by content, not by pointer, so any copy of the field name finds its box; an unknown
    // name gives nullptr.
    for (const auto& [name, b] : boxes_)
        if (std::string_view(name) == field) return b;
    return nullptr;
}

void RadioInformationWindow::showRadioInformation() {
    const EmbeddedInfo& e = ctx_.embeddedInfo;
    // The list holds only the current model's name and is rebuilt on each call.
    modelList->clear();
    modelList->addItem(qs(ctx_.model.modelName));
    modelList->setCurrentIndex(0);
    // A band code outside 0..2 shows the first band.
    bandList->setCurrentIndex(e.BandCode >= 0 && e.BandCode <= 2 ? e.BandCode : 0);
    for (const Item& item : kItems)
        box(item.field)->setText(qs(item.get(e)));
    reasonBox->setPlainText(qs(shownStoredText(e.MaintenanceReason.raw())));
}

} // namespace vuvaruv
