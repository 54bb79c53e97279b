// The main window's commands: the one table they are declared in, the menus, toolbar and tree
// built from it, and the handlers; those that talk to a radio are in main_window_radio.cpp.

#include "app/about_dialog.h"
#include "app/backups_window.h"
#include "app/compare_window.h"
#include "app/icons.h"
#include "app/language_dialog.h"
#include "app/main_window.h"
#include "app/model_information_dialog.h"
#include "app/password_dialog.h"
#include "app/placement.h"
#include "app/port_settings_dialog.h"
#include "app/qt_dialogs.h"
#include "files/data_file.h"
#include "link/port_list.h"
#include "print/print_preview.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_placement.h"
#include "widgets/editor_window.h"
#include "widgets/guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

namespace vuvaruv {

// One row of the table in command(). The menus, the toolbar, the tree, the enabled rules and run()
// all read their command from this one place.
struct MainWindow::Command {
    // When the command may run.
    enum class Rule {
        // Enabled at every moment. run() still does nothing for a row whose handler is nullptr.
        Always,
        LinkIdle,       // not while a transfer runs
        CanUndo,        // a step to take back, and no transfer running
        CanRedo,        // a step to bring again, and no transfer running
        TableOperation, // the channel table is open and the operation would act on something
    };
    // Must equal the row's position in kCommands, because command() indexes the table by id.
    CommandId id;
    const char* menuEntry;  // caption, visibility and object name of its menu entry
    const char* toolbarKey; // its toolbar button (the icon's key), or nullptr
    // Key::UnknownKey sets no shortcut. The Redo row's key gets extra bindings in buildMenus. The
    // channel table's entries get their keys from showTableKey instead.
    QKeySequence::StandardKey shortcut;
    // Every checkable entry starts checked. Its handler reads the check state after the click has
    // toggled it.
    bool checkable;
    // Read by commandEnabled on every refresh, and again by run() just before the handler.
    Rule enabled;
    void (MainWindow::*handler)(); // nullptr: the entry does nothing
};

using Rule = MainWindow::Command::Rule;

namespace {

using Key = QKeySequence;
using W = WindowId;

// The tree's entries by key; "N5" and "N6" have no entry but their keys are understood.
struct TreeCommand {
    // Compared with the key that rebuildTree stores as each item's Qt::UserRole data. The root's
    // key "N0" is not listed, so a click on the root runs nothing.
    const char* key;
    CommandId id;
};
// rebuildTree also skips every tree node whose key is missing here. This table therefore limits
// both which nodes are shown and what a click on one runs.
constexpr TreeCommand kTreeCommands[] = {
    {"N1", CommandId::ChannelInformation},
    {"N2", CommandId::OptionFeatures},
    {"N3", CommandId::KeyAssignment},
    {"N4", CommandId::ScanSettings},
    {"N5", CommandId::Dtmf},
    {"N6", CommandId::FleetSync},
    {"N8", CommandId::EmbeddedMessage},
    {"N9", CommandId::LocalMessage},
    {"N10", CommandId::TestData},
};

// Linear search, and the first match wins. Any key that is not listed, such as "N0" or "N7", gives
// an empty optional.
std::optional<CommandId> treeCommand(std::string_view key) {
    for (const TreeCommand& t : kTreeCommands)
        if (key == t.key) return t.id;
    return std::nullopt;
}

// Shown::Yes is always shown. TestDataOnly is shown only while testMode is on, so TestDataOnly
// with testMode false gives false. Any other Shown value is hidden.
bool isShownInMode(Shown s, bool testMode) {
    return s == Shown::Yes || (s == Shown::TestDataOnly && testMode);
}

// The Edit menu shows the channel table's keys beside its operations; the keys themselves
// belong to the table (they work while it has the focus), so the menu's copies answer only
// inside the open menu and never compete with them.
void showTableKey(QAction* a, CommandId id) {
    using Keys = QKeySequence;
    // Built once, on the first call. Only the eight channel-table commands have keys here.
    static const std::map<CommandId, QKeySequence> kTableKeys = {
        {CommandId::EditCopy, Keys(Keys::Copy)},
        {CommandId::EditCut, Keys(Keys::Cut)},
        {CommandId::EditPaste, Keys(Keys::Paste)},
        {CommandId::EditDelete, Keys(Keys::Delete)},
        {CommandId::EditInsertChannel, Keys(Qt::Key_Insert)},
        {CommandId::EditMoveUp, Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
        {CommandId::EditMoveDown, Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
        {CommandId::EditFind, Keys(Keys::Find)},
    };
    // Runs after buildMenus has set the row's shortcut, so the table's key replaces it. With
    // Qt::WidgetShortcut, the key fires only while the menu holding the action has the focus.
    if (auto key = kTableKeys.find(id); key != kTableKeys.end()) {
        a->setShortcut(key->second);
        a->setShortcutContext(Qt::WidgetShortcut);
    }
}

// The property of a toolbar button naming the menu entry its tool tip comes from.
const char* const kToolTipEntry = "toolTipEntry";

// The channel table's operation an Edit menu entry runs, in the table's menu order.
int tableOperationOf(CommandId id) {
    // A command's position in this list is its operation number. It must match the template
    // argument of tableOperation<n> in the command table: for example, EditFind is at index 7 and
    // runs tableOperation<7>.
    constexpr CommandId kInTableOrder[] = {
        CommandId::EditCopy,     CommandId::EditCut,           CommandId::EditPaste,
        CommandId::EditDelete,   CommandId::EditInsertChannel, CommandId::EditMoveUp,
        CommandId::EditMoveDown, CommandId::EditFind,
    };
    // EditPaste gives 2. Any command that is not listed gives -1.
    const auto* found = std::find(std::begin(kInTableOrder), std::end(kInTableOrder), id);
    return found == std::end(kInTableOrder) ? -1
                                            : static_cast<int>(found - std::begin(kInTableOrder));
}

// The commands whose change of the document is one action of their own ("Undo Batch Channel
// Edit"); what any other command stores (pending input before a write) is named by what
// changed.
bool namesItsChange(CommandId id) {
    // run() names a step after the command only for these ids, and only when no other command is
    // already running. EditCopy and EditFind are not listed, so any change made during them is
    // named by what changed.
    switch (id) {
    case CommandId::ModelInformation:
    case CommandId::BatchChannelEdit:
    case CommandId::TestData:
    case CommandId::ReadFromRadio:
    case CommandId::EditCut:
    case CommandId::EditPaste:
    case CommandId::EditDelete:
    case CommandId::EditInsertChannel:
    case CommandId::EditMoveUp:
    case CommandId::EditMoveDown:
        return true;
    default:
        return false;
    }
}

} // namespace

// Holds one row for each CommandId in a function-local static table, built on the first call. Rows
// are found by using at(id) as the index, so the rows must follow CommandId order. The
// static_assert checks only the count; the Q_ASSERT in buildMenus checks the order in debug
// builds.
const MainWindow::Command& MainWindow::command(CommandId id) {
    using C = CommandId;
    using M = MainWindow;
    // UnknownKey stands for no shortcut in the rows below.
    constexpr auto none = Key::UnknownKey;
    // clang-format off
    static const Command kCommands[] = {
        {C::FileNew,             "mnuFileNew",              nullptr,       Key::New,  false, Rule::Always,   &M::fileNew},
        {C::NewDocument,         nullptr,                   "新建",        none,      false, Rule::Always,   &M::newDocument},
        {C::FileOpen,            "mnuFileOpen",             "打开",        Key::Open, false, Rule::Always,   &M::fileOpenCommand},
        {C::FileSave,            "mnuFileSave",             "保存",        Key::Save, false, Rule::Always,   &M::fileSaveCommand},
        {C::FileSaveAs,          "mnuFileSaveAs",           nullptr,       none,      false, Rule::Always,   &M::fileSaveAsCommand},
        {C::FilePrint,           "mnuFilePrint",            "打印",        none,      false, Rule::Always,   &M::printWindow},
        {C::FileExit,            "mnuFileExit",             nullptr,       none,      false, Rule::Always,   &M::exitProgram},
        {C::Undo,                "mnuEditUndo",             "Undo",        Key::Undo, false, Rule::CanUndo,  &M::undo},
        {C::Redo,                "mnuEditRedo",             "Redo",        Key::Redo, false, Rule::CanRedo,  &M::redo},
        {C::ModelInformation,    "mnuModelInfo",            nullptr,       none,      false, Rule::Always,   &M::modelInformation},
        {C::ChannelInformation,  "mnuChannelInfo",          nullptr,       none,      false, Rule::Always,   &M::open<W::ChannelTable>},
        {C::OptionFeatures,      "mnuOptFeature",           nullptr,       none,      false, Rule::Always,   &M::open<W::OptionFeatures>},
        {C::KeyAssignment,       "mnuKeyAssignm",           nullptr,       none,      false, Rule::Always,   &M::open<W::KeyAssignment>},
        {C::ScanSettings,        "mnuScanInfo",             nullptr,       none,      false, Rule::Always,   &M::open<W::ScanSettings>},
        {C::Dtmf,                "mnuDTMF",                 nullptr,       none,      false, Rule::Always,   &M::open<W::Dtmf>},
        {C::FleetSync,           "mnuFleetSync",            nullptr,       none,      false, Rule::Always,   &M::open<W::FleetSync>},
        {C::TestFrequency,       "mnuTestFre",              nullptr,       none,      false, Rule::Always,   nullptr},
        {C::EmbeddedMessage,     "mnuEmbeddedMsg",          nullptr,       none,      false, Rule::Always,   &M::open<W::EmbeddedMessage>},
        {C::LocalMessage,        "mnuEMG",                  nullptr,       none,      false, Rule::LinkIdle, &M::readLocalMessage},
        {C::TestData,            "mnuTestData",             nullptr,       none,      false, Rule::Always,   &M::testData},
        {C::BatchChannelEdit,    "MnuBatch",                nullptr,       none,      false, Rule::Always,   &M::batchChannelEdit},
        {C::ReadFromRadio,       "mnuReadFromRadio",        "ReadRadio",   none,      false, Rule::LinkIdle, &M::readFromRadio},
        {C::WriteToRadio,        "mnuWriteToRadio",         "WriteRadio",  none,      false, Rule::LinkIdle, &M::writeToRadio},
        {C::TestMode,            "mnuTest",                 nullptr,       none,      false, Rule::Always,   nullptr},
        {C::GroupWrite,          "mnuMWriteToRadio",        "MWriteRadio", none,      false, Rule::LinkIdle, &M::groupWrite},
        {C::Password,            "MnuProPassWord",          nullptr,       none,      false, Rule::Always,   &M::password},
        {C::RadioInformation,    "mnuRadioInfo",            nullptr,       none,      false, Rule::LinkIdle, &M::readRadioInformation},
        {C::SetRadioInformation, "mnuSetRadioInfo",         nullptr,       none,      false, Rule::Always,   nullptr},
        {C::PortSettings,        "mnuComm",                 "CommSet",     none,      false, Rule::LinkIdle, &M::portSettings},
        {C::Language,            "mnuLanguage",             nullptr,       none,      false, Rule::Always,   &M::language},
        {C::TreeView,            "mnuTreeView",             nullptr,       none,      true,  Rule::Always,   &M::toggleTree},
        {C::ViewToolbar,         "mnuViewToolbar",          nullptr,       none,      true,  Rule::Always,   &M::toggleToolbar},
        {C::ViewStatusBar,       "mnuViewStatusBar",        nullptr,       none,      true,  Rule::Always,   &M::toggleStatusBar},
        {C::Cascade,             "mnuWindowCascade",        nullptr,       none,      false, Rule::Always,   &M::cascade},
        {C::TileHorizontally,    "mnuWindowTileHorizontal", nullptr,       none,      false, Rule::Always,   &M::tileHorizontally},
        {C::TileVertically,      "mnuWindowTileVertical",   nullptr,       none,      false, Rule::Always,   &M::tileVertically},
        {C::ArrangeIcons,        "mnuWindowArrangeIcons",   nullptr,       none,      false, Rule::Always,   nullptr},
        {C::CloseAll,            "mnuCloseAll",             nullptr,       none,      false, Rule::Always,   &M::closeAllChildWindows},
        {C::HelpTopics,          "mnuHelpTopic",            nullptr,       none,      false, Rule::Always,   nullptr},
        {C::About,               "mnuHelpAbout",            "About",       none,      false, Rule::Always,   &M::about},
        {C::ImportChannels,      "mnuFileImportCsv",        nullptr,       none,      false, Rule::LinkIdle, &M::importChannels},
        {C::ExportChannels,      "mnuFileExportCsv",        nullptr,       none,      false, Rule::Always,   &M::exportChannels},
        {C::ExportPdf,           "mnuFileExportPdf",        nullptr,       none,      false, Rule::Always,   &M::exportPdf},
        {C::Backups,             "mnuBackups",              nullptr,       none,      false, Rule::LinkIdle, &M::showBackups},
        {C::CompareWith,         "mnuFileCompare",          nullptr,       none,      false, Rule::Always,   &M::compareWith},
        {C::EditCopy,            "mnuEditCopy",             nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<0>},
        {C::EditCut,             "mnuEditCut",              nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<1>},
        {C::EditPaste,           "mnuEditPaste",            nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<2>},
        {C::EditDelete,          "mnuEditDelete",           nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<3>},
        {C::EditInsertChannel,   "mnuEditInsertChannel",    nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<4>},
        {C::EditMoveUp,          "mnuEditMoveUp",           nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<5>},
        {C::EditMoveDown,        "mnuEditMoveDown",         nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<6>},
        {C::EditFind,            "mnuEditFind",             nullptr,       none,      false, Rule::TableOperation, &M::tableOperation<7>},
        {C::ClassicTableNavigation, "mnuViewClassicTable",  nullptr,       none,      true,  Rule::Always,   &M::toggleClassicTable},
    };
    // clang-format on
    static_assert(std::size(kCommands) == at(CommandId::Count));
    // Callers pass ids below CommandId::Count; every loop in this file counts from 0 up to Count.
    return kCommands[at(id)];
}

// ---- Menus, toolbar and tree from the table ----

void MainWindow::buildMenus() {
    // Maps each menu entry's name to its command. NewDocument has no menu entry, so it is left out
    // and gets a button only.
    std::map<std::string, CommandId> byEntry;
    for (std::size_t i = 0; i < at(CommandId::Count); ++i) {
        const Command& c = command(static_cast<CommandId>(i));
        Q_ASSERT(c.id == static_cast<CommandId>(i));
        if (c.menuEntry) byEntry[c.menuEntry] = c.id;
    }
    // Top-level menus by name. menuEntries() must list each parent before its children.
    std::map<std::string, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        // An empty parent string marks a top-level menu. Its caption stays empty until relabel
        // fills it in.
        if (*e.parent == '\0') {
            QMenu* m = menuBar()->addMenu(QString());
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            menus[e.name] = m;
            menuBarActions_ << m->menuAction();
            // The channel table's entries follow its selection and the clipboard: as they
            // are when the menu opens.
            if (name == QLatin1String("mnuEdit"))
                connect(m, &QMenu::aboutToShow, this, &MainWindow::refreshCommandStates);
            continue;
        }
        // std::map::at throws if the parent has not been seen yet.
        QMenu* parentMenu = menus.at(e.parent);
        // An entry named "-" is a separator and has no command.
        if (name == QLatin1String("-")) {
            parentMenu->addSeparator();
            continue;
        }
        // Every entry that is not a separator needs a row with the same menuEntry; otherwise at()
        // throws.
        const Command& c = command(byEntry.at(e.name));
        QAction* a = parentMenu->addAction(QString());
        a->setObjectName(name);
        // Only the Redo row carries Key::Redo.
        if (c.shortcut == Key::Redo) {
            // Ctrl+Y and Ctrl+Shift+Z on every platform, besides the platform's own.
            QList<QKeySequence> keys = QKeySequence::keyBindings(Key::Redo);
            for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
                if (!keys.contains(k)) keys << k;
            a->setShortcuts(keys);
        } else {
            a->setShortcut(QKeySequence(c.shortcut));
        }
        if (c.checkable) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        const CommandId id = c.id;
        // Menu entries, buttons and tree clicks all go through run(), so the enabled rule and the
        // history steps apply to each of them.
        connect(a, &QAction::triggered, this, [this, id] { run(id); });
        // Indexed by command id. A command with no menu entry leaves its slot nullptr, which every
        // reader checks.
        menuActions_[at(id)] = a;
        // Must follow setShortcut, because for table commands showTableKey replaces that key.
        showTableKey(a, id);
    }
}

// Maps each toolbar key to its command, the same way buildMenus maps entry names.
void MainWindow::buildToolbar() {
    std::map<std::string, CommandId> byKey;
    for (std::size_t i = 0; i < at(CommandId::Count); ++i)
        if (const char* key = command(static_cast<CommandId>(i)).toolbarKey)
            byKey[key] = static_cast<CommandId>(i);
    // The title given here is never relabelled. Each button's tool tip is set by relabel.
    mainToolBar_ = addToolBar(QStringLiteral("tbToolBar"));
    mainToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    mainToolBar_->setMovable(false);
    mainToolBar_->setIconSize(QSize(24, 24));
    for (const ToolbarButton& b : toolbarButtons()) {
        // An empty key stands for a separator.
        if (*b.key == '\0') {
            mainToolBar_->addSeparator();
            continue;
        }
        // std::map::at throws if toolbarButtons() names a key that no row carries.
        const CommandId id = byKey.at(b.key);
        const QString key = QString::fromUtf8(b.key);
        // Hidden before its button exists: hiding a button that is there already costs the
        // start an accessibility update.
        auto* a = new QAction(drawnIcon(key), QString(), mainToolBar_);
        a->setObjectName(key);
        // Only Shown::Yes buttons are visible. Nothing in this file changes a button's visibility
        // later, whatever the test mode.
        a->setVisible(b.shown == Shown::Yes);
        // Lets relabel find the menu entry whose caption becomes this button's tool tip.
        a->setProperty(kToolTipEntry, QString::fromLatin1(b.menuEntry));
        connect(a, &QAction::triggered, this, [this, id] { run(id); });
        mainToolBar_->addAction(a);
        toolbarActions_[at(id)] = a;
    }
}

// Rebuilt from scratch on every relabel. The root shows the model name and holds the key "N0",
// which treeCommand does not know.
void MainWindow::rebuildTree() {
    treeView_->clear();
    auto* root = new QTreeWidgetItem(treeView_, QStringList(qs(ctx_.model.modelName)));
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    root->setIcon(0, drawnIcon(QStringLiteral("root")));
    for (const TreeNode& n : treeNodes()) {
        // Skips a node that is hidden in the current mode, and any node whose key has no command
        // in kTreeCommands.
        if (!isShownInMode(n.shown, ctx_.testMode) || !treeCommand(n.key)) continue;
        auto* item = new QTreeWidgetItem(
            root, QStringList(qs(withoutAmpersands(menuCaption(n.menuEntry, ctx_.languageIndex)))));
        item->setData(0, Qt::UserRole, QString::fromLatin1(n.key));
        item->setIcon(0, drawnIcon(QStringLiteral("editor")));
    }
    root->setExpanded(true);
}

// Runs on a change of language and when an undo or redo changes the band. The order matters: the
// loop sets Undo and Redo to their plain captions, and refreshCommandStates later replaces those
// with the named step.
void MainWindow::relabel() {
    const int lang = ctx_.languageIndex;
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        // menuAction finds both top-level menus and entries. A name it does not find, such as a
        // separator's, is skipped.
        if (QAction* a = menuAction(name)) {
            a->setText(qs(text(e.caption, lang)));
            // The visibility of menu entries follows the test mode. Toolbar buttons are not
            // touched here.
            a->setVisible(isShownInMode(e.shown, ctx_.testMode));
        }
    }
    // A button's tool tip is its menu entry's caption.
    for (QAction* a : mainToolBar_->actions())
        if (const QVariant entry = a->property(kToolTipEntry); entry.isValid())
            a->setToolTip(qs(withoutAmpersands(menuCaption(ss(entry.toString()), lang))));
    // The tree pane's first tool shares the caption of the Tree View menu entry.
    treePaneTools_->actions().value(0)->setToolTip(
        qs(withoutAmpersands(menuCaption("mnuTreeView", lang))));
    // Kept for dataFileFilterText(). compareWith builds its own filter from dataFileFilter when it
    // runs.
    filter_ = qtFilter(dataFileFilter(lang));
    useQtTranslations(lang);
    // Status panel 2 shows the model and its band: modelName "A1" with bandText "B" gives "A1[B]".
    panels_[1]->setText(qs(ctx_.model.modelName + "[" + ctx_.model.bandText + "]"));
    showPortPanel();
    treePaneTitle_->setText(qs(ctx_.model.modelName));
    setTitle(vuvaruv::windowTitle(ctx_));
    rebuildTree();
    refreshCommandStates();
    // Redraws an open comparison in the new language.
    refreshComparison();
}

// Searches top-level menus first, then entries, skipping empty slots. Returns nullptr when no
// object name matches.
QAction* MainWindow::menuAction(const QString& objectName) const {
    for (QAction* a : menuBarActions_)
        if (a->objectName() == objectName) return a;
    for (QAction* a : menuActions_)
        if (a && a->objectName() == objectName) return a;
    return nullptr;
}

// nullptr for a command that has no toolbar button.
QAction* MainWindow::toolbarAction(CommandId id) const {
    return toolbarActions_[at(id)];
}

// ---- Running ----

bool MainWindow::commandEnabled(CommandId id) const {
    // The row's Rule decides. Each undo, redo and link rule is false while linkBusy() is true.
    switch (command(id).enabled) {
    case Rule::Always:
        return true;
    case Rule::LinkIdle:
        return !linkBusy();
    case Rule::CanUndo:
        return !linkBusy() && history_.canUndo();
    case Rule::CanRedo:
        return !linkBusy() && history_.canRedo();
    case Rule::TableOperation: {
        // windows_ may still be null while the frame is being built. With no channel table open,
        // every table operation is disabled.
        const EditorWindow* table = windows_ ? windows_->editor(WindowId::ChannelTable) : nullptr;
        return table && table->channelOperationAvailable(tableOperationOf(id));
    }
    }
    // Reached only for a Rule value outside the enum.
    return true;
}

// Pushes each command's state to its menu entry and button. Runs after every run(), and each time
// the Edit menu is about to show.
void MainWindow::refreshCommandStates() {
    for (std::size_t i = 0; i < at(CommandId::Count); ++i) {
        const bool enabled = commandEnabled(static_cast<CommandId>(i));
        if (menuActions_[i]) menuActions_[i]->setEnabled(enabled);
        if (toolbarActions_[i]) toolbarActions_[i]->setEnabled(enabled);
    }
    refreshHistoryActions();
}

// Undo and Redo name the step they act on: "Undo Channel 5 RX Frequency", "撤销 信道 5 接收频率".
void MainWindow::refreshHistoryActions() {
    // When there is a step, the text is the verb followed by the step's caption; otherwise it is
    // the entry's plain caption. The button's tool tip follows the same text, without ampersands
    // when there is no step.
    const int lang = ctx_.languageIndex;
    const auto show = [&](CommandId id, Cap verb, bool has, const StepLabel* label) {
        QAction* menu = menuActions_[at(id)];
        QAction* button = toolbarActions_[at(id)];
        // With no menu entry, the button is not updated either.
        if (!menu) return;
        const std::string entry = command(id).menuEntry;
        // label is dereferenced only when has is true; the callers pass nullptr otherwise.
        const QString shown = has ? qs(caption(verb, lang) + " " + stepCaption(*label, lang))
                                  : qs(menuCaption(entry, lang));
        menu->setText(shown);
        menu->setEnabled(commandEnabled(id));
        if (button) {
            button->setToolTip(has ? shown : qs(withoutAmpersands(menuCaption(entry, lang))));
            button->setEnabled(commandEnabled(id));
        }
    };
    // canUndo is asked before undoLabel, so a label is read only when a step exists.
    show(CommandId::Undo, Cap::UndoStep, history_.canUndo(),
         history_.canUndo() ? &history_.undoLabel() : nullptr);
    show(CommandId::Redo, Cap::RedoStep, history_.canRedo(),
         history_.canRedo() ? &history_.redoLabel() : nullptr);
}

// The one way commands run: it checks the rule, records history steps around the handler, and
// refreshes the commands' states afterwards.
void MainWindow::run(CommandId id) {
    const Command& c = command(id);
    // The five rows with no handler, and any command that is disabled now, return before anything
    // is recorded.
    if (!c.handler || !commandEnabled(id)) return;
    // An unexpected failure ends here: the user sees the operation's name as users report
    // it, the log gets the cause.
    const std::string operation =
        std::string("frmMain_") + (c.menuEntry ? c.menuEntry : c.toolbarKey) + "_Click";
    // A change made before the command is a step of its own; what the command changes is
    // one step named after it.
    recordPendingChange();
    recordChange();
    // A command run from inside another command's handler keeps the outer command's name, and only
    // the outermost run clears it.
    const bool outermost = runningAction_ == nullptr;
    if (outermost && namesItsChange(id)) runningAction_ = c.menuEntry;
    guarded(*ctx_.messages, operation, [this, &c] { (this->*c.handler)(); });
    // Records everything the handler changed as one step, named by runningAction_ when that is
    // set. It must come before runningAction_ is cleared.
    recordChange();
    if (outermost) runningAction_ = nullptr;
    // The handler may have added a step or started a transfer, which changes the rules.
    refreshCommandStates();
}

// An unknown key does nothing. A known key goes through run(), so its rule still applies.
void MainWindow::treeClicked(const QString& key) {
    if (std::optional<CommandId> id = treeCommand(ss(key))) run(*id);
}

// ---- Document commands ----

// New and Open start a new history; Save keeps it.
void MainWindow::fileNew() {
    // Cleared first and read afterwards: it is true only if a document was loaded during
    // fileNewAsked. A New that was cancelled keeps the current history.
    documentStarted_ = false;
    fileNewAsked(ctx_, *this);
    if (documentStarted_) startHistory();
}

// Settles unsaved changes itself. If the user cancels or the save fails, the current document and
// its history stay as they are.
void MainWindow::newDocument() {
    if (!unsavedChangesSettled()) return;
    loadNewDocument(ctx_, *this);
    startHistory();
}

// The history restarts only when fileOpen reports true.
void MainWindow::fileOpenCommand() {
    if (fileOpen(ctx_, *this, *services_.fileDialogs)) startHistory();
}

// Both save commands leave the history as it is.
void MainWindow::fileSaveCommand() {
    fileSave(ctx_, *this, *services_.fileDialogs);
}

void MainWindow::fileSaveAsCommand() {
    fileSaveAs(ctx_, *this, *services_.fileDialogs);
}

// The other file is read into a copy of the document; a file that cannot be read says why
// and nothing else happens. The window lists the file's values against the document's.
void MainWindow::compareWith() {
    // The folder the backups are kept in, when there is one yet.
    std::error_code error;
    // The error_code overload returns false instead of throwing. An empty backupFolder, or one not
    // created yet, gives an empty start folder.
    const std::string folder = std::filesystem::is_directory(services_.backupFolder, error)
                                   ? services_.backupFolder.string()
                                   : std::string();
    const std::optional<std::string> path =
        services_.fileDialogs->openFileNameIn(folder, dataFileFilter(ctx_.languageIndex));
    // A cancelled dialog or an empty name changes nothing; any comparison already open stays as it
    // was.
    if (!path || path->empty()) return;
    // What an editor still holds counts as the document's, as it would for a save.
    windows_->storePendingInput();
    // The file is read into a copy of the context, so ctx_ is untouched. The copy's messages are
    // set back to ctx_'s, so a failure is shown.
    auto file = std::make_unique<ComparedFile>(ComparedFile{ctx_.quietCopy(), {}});
    // A file that cannot be opened is reported as Open reports it.
    file->document.messages = ctx_.messages;
    // On failure, compared_ and the window keep the previous file, because they are replaced only
    // after a successful read.
    if (!openDocument(file->document, *path)) return;
    file->fileName = qs(std::filesystem::path(*path).filename().string());
    compared_ = std::move(file);
    // A single window is reused, so a second Compare With replaces what it lists.
    if (!compareWindow_) {
        compareWindow_ = new CompareWindow({}, {}, {}, {}, CompareWindow::Buttons::Close,
                                           ctx_.languageIndex, this);
        compareWindow_->setAttribute(Qt::WA_DeleteOnClose);
        // WA_DeleteOnClose deletes the window, and the QPointer then reads null. Dropping
        // compared_ when the window is finished stops refreshComparison.
        connect(compareWindow_, &QDialog::finished, this, [this] { compared_.reset(); });
        centreOn(*compareWindow_, *this);
    }
    // The entries are filled in before the window is shown.
    refreshComparison();
    compareWindow_->show();
    compareWindow_->raise();
    compareWindow_->activateWindow();
}

// Does nothing unless both the window and the compared file exist.
void MainWindow::refreshComparison() {
    if (!compareWindow_ || !compared_) return;
    const int lang = ctx_.languageIndex;
    // The title reads "<caption> - <fileName>". The file's side is labelled with its name, and the
    // document's side with the "this document" caption.
    compareWindow_->showEntries(diffDocuments(compared_->document, ctx_, lang),
                                qs(caption(Cap::CompareTitle, lang)) + " - " + compared_->fileName,
                                compared_->fileName, qs(caption(Cap::CompareThisDocument, lang)),
                                lang);
}

// Goes through closeEvent, like closing the window by any other means.
void MainWindow::exitProgram() {
    close();
}

void MainWindow::undo() {
    // A copy of the model is kept so that a step which changes bandText brings a full relabel.
    const ModelState before = ctx_.model;
    // When history_ has nothing to take back, nothing is redrawn.
    if (history_.undo(ctx_)) showHistoryStep(before.bandText != ctx_.model.bandText);
}

void MainWindow::redo() {
    const ModelState before = ctx_.model;
    if (history_.redo(ctx_)) showHistoryStep(before.bandText != ctx_.model.bandText);
}

// Every open window shows the restored document, as after a read.
void MainWindow::showHistoryStep(bool modelChanged) {
    // Only a change of band needs menus, panels and tree relabelled; otherwise the title and the
    // windows are enough.
    if (modelChanged) relabel();
    setTitle(vuvaruv::windowTitle(ctx_));
    documentReplaced();
    refreshHistoryActions();
    refreshComparison();
}

// ---- Dialogs ----

// The document as it prints, in the current language, through the printer picked there.
void MainWindow::printWindow() {
    // Modal, so run() records nothing until the preview is closed.
    execPrintPreview(this, ctx_, objectNameOf(WindowId::Print),
                     qs(caption(Cap::PrintTitle, ctx_.languageIndex)));
}

void MainWindow::modelInformation() {
    // Modal and on the stack. run() records what the dialog changed as a single step named after
    // the command.
    ModelInformationDialog w(ctx_, *this, this);
    centreOn(w, *this);
    w.exec();
}

void MainWindow::about() {
    AboutDialog w(ctx_, this);
    centreOn(w, *this);
    w.exec();
}

void MainWindow::password() {
    // The password is stored only on Accepted; Cancel keeps the previous one.
    PasswordDialog w(ctx_.languageIndex, ctx_.enteredPassword, this);
    centreOn(w, *this);
    if (w.exec() == QDialog::Accepted) ctx_.enteredPassword = w.typedPassword();
}

void MainWindow::portSettings() {
    // Without a port, the lister stays empty and no details are given, so the dialog gets no list
    // of ports.
    std::function<std::vector<int>()> lister;
    if (services_.port) lister = [port = services_.port] { return port->listPorts(); };
    PortSettingsDialog w(ctx_, lister, this);
    if (services_.port)
        w.setPortDetails([port = services_.port] {
            std::map<int, std::string> details;
            // Details are keyed by port number; for a repeated number, the last description wins.
            for (const link::PortDescription& d : port->describePorts())
                details[d.number] = link::portDetailsText(d);
            return details;
        });
    centreOn(w, *this);
    // The port panel changes only when the dialog is accepted.
    if (w.exec() == QDialog::Accepted) showPortPanel();
}

void MainWindow::language() {
    LanguageDialog w(ctx_, this);
    centreOn(w, *this);
    w.exec();
    // The frame is active again once the modal window has gone.
    checkLanguage();
}

void MainWindow::testData() {
    // testDataState_ is a member, so what the window keeps survives between openings.
    TestDataWindow w(ctx_, testDataState_, *services_.fileDialogs, this);
    centreOn(w, *this);
    w.exec();
}

void MainWindow::showBackups() {
    // The window opens a backup through openBackup, which settles unsaved changes first.
    BackupsWindow w(
        ctx_.languageIndex, services_.backupFolder,
        [this](const std::string& dataPath) { return openBackup(dataPath); }, this);
    centreOn(w, *this);
    w.exec();
}

void MainWindow::batchChannelEdit() {
    // The window manager runs it modally. run() names the resulting change after Batch Channel
    // Edit.
    windows_->runModal(WindowId::BatchChannel);
}

// ---- View and window commands ----

void MainWindow::toggleTree() {
    // The check state has already been toggled by the click, so it holds the new visibility.
    setTreePaneVisible(menuActions_[at(CommandId::TreeView)]->isChecked());
}

void MainWindow::toggleToolbar() {
    mainToolBar_->setVisible(menuActions_[at(CommandId::ViewToolbar)]->isChecked());
}

void MainWindow::toggleStatusBar() {
    statusBar()->setVisible(menuActions_[at(CommandId::ViewStatusBar)]->isChecked());
}

// showOrFocus opens the table if it is not open yet. When the result is not an EditorWindow,
// qobject_cast gives null and nothing runs.
void MainWindow::runTableOperation(int op) {
    if (auto* table = qobject_cast<EditorWindow*>(windows_->showOrFocus(WindowId::ChannelTable)))
        table->runChannelOperation(op);
}

// Kept with the window placement; an open table changes over at once.
void MainWindow::toggleClassicTable() {
    // The check mark goes to ctx_, then to the placement store when there is one, then to an open
    // table.
    ctx_.classicTableNavigation = menuActions_[at(CommandId::ClassicTableNavigation)]->isChecked();
    if (services_.placementStore)
        writeClassicTableNavigation(*services_.placementStore, ctx_.classicTableNavigation);
    if (EditorWindow* table = windows_->editor(WindowId::ChannelTable))
        table->setClassicNavigation(ctx_.classicTableNavigation);
}

// The window manager does the arranging; the frame only forwards the command.
void MainWindow::tileHorizontally() {
    windows_->tileHorizontally();
}

void MainWindow::tileVertically() {
    windows_->tileVertically();
}

} // namespace vuvaruv
