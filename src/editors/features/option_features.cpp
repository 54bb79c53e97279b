/*
 * Describes every item of the option-features window and moves values between the window and the
 * record. kItems gives each item's number, control name, caption, kind and visibility rule, in
 * window order. kFields ties each list and tick item to an int16_t field in the working options or
 * the companion block, and optChoices builds the lists. ShowOptFeat turns the record into one
 * state per item, writes back any choice it makes itself and applies the VOX, PTT ID and VFO lock
 * dependencies. SaveOptFeat stores a single edited item.
 */
#include "editors/features/option_features.h"

#include "image/frequency_text.h"
#include "image/number_text.h"

#include <algorithm>

namespace vuvaruv {
namespace {

constexpr LanguageText kOff = {"", "Off", "关"};
constexpr LanguageText kMicTexts[] = {{"", "Normal", "常规"}, {"", "High", "高"}};
// "Russian" (3) is a stored value the list never offers.
constexpr LanguageText kVoiceTexts[] = {
    {"", "Off", "关"}, {"", "Chinese", "中文"}, {"", "English", "英文"}, {"", "Russian", "俄文"}};
// Only the first three voice texts are offered. Index 3 is used by showList alone, to name a
// stored 3.
constexpr int kVoiceOffered = 3;
constexpr LanguageText kVfoStepTexts[] = {{"", "5K", "5K"},
                                          {"", "6.25K", "6.25K"},
                                          {"", "10K", "10K"},
                                          {"", "12.5K", "12.5K"},
                                          {"", "25K", "25K"}};
constexpr LanguageText kTxPowerLockTexts[] = {
    {"", "Off", "关"}, {"", "Low", "低功率"}, {"", "High", "高功率"}};
constexpr LanguageText kPttIdTypeTexts[] = {{"", "DTMF", "DTMF(双音多频)"},
                                            {"", "FleetSync", "FleetSync(队列同步)"}};
constexpr LanguageText kPttIdTexts[] = {
    {"", "BOT", "发射开始"}, {"", "EOT", "发射结束"}, {"", "Both", "两者"}};
constexpr LanguageText kCallResponseTexts[] = {{"", "Off", "关"},
                                               {"", "Vibration", "振动"},
                                               {"", "Chord1", "和弦1"},
                                               {"", "Chord2", "和弦2"},
                                               {"", "Vibration + Chord1", "振动+和弦1"},
                                               {"", "Vibration + Chord2", "振动+和弦2"}};

// clang-format off
constexpr OptItem kItems[] = {
    {1,   "cboTotTime",        {"", "Time Out Timer(TOT)[s]", "超时定时器(TOT)[秒]"}, OptKind::List, OptShown::Yes},
    {2,   "cboTotWarning",     {"", "TOT Warning Time[s]", "超时定时器预警[秒]"},      OptKind::List, OptShown::Yes},
    {3,   "cboSquelchLevel",   {"", "Squelch Level", "静噪等级"},                     OptKind::List, OptShown::Yes},
    {4,   "cboMicSensitivity", {"", "Mic Sensitivity", "麦克风灵敏度"},               OptKind::List, OptShown::No},
    {5,   "cboVoicePrompt",    {"", "Voice Prompt", "提示音"},                        OptKind::List, OptShown::Yes},
    {6,   "cboVfoStep",        {"", "VFO Step", "VFO 步进"},                          OptKind::List, OptShown::No},
    {7,   "cboTxPowerLock",    {"", "TX Power Lock", "发射功率锁定"},                 OptKind::List, OptShown::No},
    {100, "chkBatterySave",    {"", "Battery Save", "省电"},                          OptKind::Tick, OptShown::Yes},
    {101, "chkBeep",           {"", "Beep", "哗音"},                                  OptKind::Tick, OptShown::No},
    {102, "chkScramblerActivation", {"", "Scrambler Activation", "扰频器激活"},      OptKind::Tick, OptShown::No},
    {103, "chkScramblerBackup", {"", "Scrambler Backup", "扰频器备份"},              OptKind::Tick, OptShown::No},
    {104, "chkAlertLock",      {"", "Alert Locked", "报警锁定"},                      OptKind::Tick, OptShown::Yes},
    {105, "chkFunctionLock",   {"", "Function Locked", "功能锁定"},                   OptKind::Tick, OptShown::Yes},
    {106, "chkVfoLock",        {"", "VFO Lock", "VFO 锁定"},                          OptKind::Tick, OptShown::No},
    {107, "chkResetAllowed",   {"", "Reset Allowed", "复位允许"},                     OptKind::Tick, OptShown::Yes},
    {108, "chkScanUnlock",     {"", "Scan Unlock", "扫描解锁"},                       OptKind::Tick, OptShown::Yes},
    {109, "chkFmRadioLock",    {"", "FM Radio Lock", "收音机锁定"},                   OptKind::Tick, OptShown::Yes},
    {10,  "cboPttIdType",      {"", "PTT ID Type", "PTT ID类型"},                     OptKind::List, OptShown::No},
    {11,  "cboPttIdTiming",    {"", "PTT ID", "PTT ID"},                              OptKind::List, OptShown::No},
    {12,  "txtBotCode",        {"", "Begin of TX", "发射开始"},                       OptKind::Code, OptShown::No},
    {13,  "txtEotCode",        {"", "End of TX", "发射结束"},                         OptKind::Code, OptShown::No},
    {14,  "chkVoxFunction",    {"", "VOX Function", "声控功能"},                      OptKind::Tick, OptShown::Yes},
    {15,  "cboVoxLevel",       {"", "VOX Level", "声控等级"},                         OptKind::List, OptShown::Yes},
    {16,  "cboVoxDelay",       {"", "VOX Delay Time[s]", "声控延时[秒]"},             OptKind::List, OptShown::Yes},
    {17,  "chkCancelOperation", {"", "Cancel Operation", "取消操作"},                 OptKind::Tick, OptShown::Yes},
    {18,  "chkVoxProceedTone", {"", "VOX Proceed Tone", "声控可进行音调"},            OptKind::Tick, OptShown::Yes},
    {19,  "chkVfoMode",        {"", "VFO Mode", "VFO 模式"},                          OptKind::Tick, OptShown::No},
    {20,  "chkCloneMode",      {"", "Clone Mode", "复制模式"},                        OptKind::Tick, OptShown::No},
    {21,  "chkEliminateSquelchTail", {"", "Eliminate Squelch Tail When No CTCSS/DCS Signaling", "无信令时尾音消除"}, OptKind::Tick, OptShown::Yes},
    {22,  "cboCallResponse",   {"", "Call Response", "呼叫响应"},                     OptKind::List, OptShown::Yes},
    {23,  "chkCompander",      {"", "Compander", "压扩"},                             OptKind::Tick, OptShown::CompanderFlag},
    {24,  "chkBandExtension",  {"", "Frequency Band Extension", "频段扩展"},           OptKind::Tick, OptShown::BandNot136},
};
// clang-format on

// The record field an integer item edits, and whether a tick stores 1 - tick.
struct Field {
    int item;
    // Returns the field by reference, so the same entry both reads and writes it.
    int16_t& (*get)(AppContext&);
    // Set for the lock ticks 104 to 106, where a ticked box means a stored 0.
    bool inverted;
};

// Each macro yields a captureless lambda, which converts to the get pointer. OPT reaches the
// working options and COMP the companion block.
#define OPT(f) [](AppContext& c) -> int16_t& { return c.doc.working.options.f; }
#define COMP(f) [](AppContext& c) -> int16_t& { return c.doc.companion.f; }
// clang-format off
const Field kFields[] = {
    {1, OPT(TotTime), false},        {2, OPT(TotWarning), false},   {3, OPT(SquelchLevel), false},
    {4, OPT(MicSensitivity), false}, {5, OPT(VoicePrompt), false},  {6, COMP(VfoStep), false},
    {7, COMP(TxPowerLock), false},   {10, OPT(PttIdType), false},   {11, OPT(PttIdTiming), false},
    {14, OPT(VoxFunction), false},   {15, OPT(VoxLevel), false},    {16, OPT(VoxDelay), false},
    {17, OPT(CancelOperation), false}, {18, OPT(VoxProceedTone), false}, {19, OPT(VfoMode), false},
    {20, OPT(CloneMode), false},     {21, OPT(EliminateSquelchTail), false},
    {22, OPT(CallResponse), false},  {23, OPT(Compander), false},   {24, COMP(BandExtension), false},
    {100, OPT(BatterySave), false},  {101, OPT(Beep), false},
    {102, OPT(ScramblerActivation), false}, {103, OPT(ScramblerBackup), false},
    {104, COMP(AlertLock), true},    {105, COMP(FunctionLock), true}, {106, COMP(VfoLock), true},
    {107, COMP(ResetAllowed), false}, {108, COMP(ScanUnlock), false}, {109, COMP(FmRadioLock), false},
};
// clang-format on
#undef OPT
#undef COMP

// Linear search. Items 12 and 13 have no integer field, so they give nullptr.
const Field* findField(int item) {
    for (const Field& f : kFields)
        if (f.item == item) return &f;
    return nullptr;
}

// Only the two code items have a text field; any other item gives nullptr.
FixedText<16>* codeField(AppContext& ctx, int item) {
    if (item == 12) return &ctx.doc.working.options.BotCode;
    if (item == 13) return &ctx.doc.working.options.EotCode;
    return nullptr;
}

// Index i stands for 0.3 + 0.1 × i seconds, so index 0 is 0.3 and index 27, the last one offered,
// is 3.0.
std::string voxDelayText(int index) {
    return formatFixed(0.3 + index * 0.1, 1, 1);
}

// CompanderFlag shows item 23 when featureFlag5 is at least 1. BandNot136 shows item 24 for every
// band text except exactly "136 - 174 MHz".
bool isShown(const AppContext& ctx, OptShown s) {
    switch (s) {
    case OptShown::Yes:
        return true;
    case OptShown::No:
        return false;
    case OptShown::CompanderFlag:
        return ctx.flags.featureFlag5 >= 1;
    case OptShown::BandNot136:
        return ctx.model.bandText != "136 - 174 MHz";
    }
    return false;
}

// The list state for a stored value, with the rules for values that have no entry. Returns
// the state; `fallback` is set when the program picked an entry that must be stored.
ListState showList(AppContext& ctx, int item, int v, bool& fallback) {
    ChoiceList choices = optChoices(ctx, item);
    fallback = false;
    // pick takes the first choice (index 0) and flags it for storing. It moves the list, so each
    // path returns right after calling it.
    auto pick = [&](int index) {
        ListState s;
        s.choices = std::move(choices);
        s.index = index;
        fallback = true;
        return s;
    };
    switch (item) {
    case 1:
        // For the time-out, a stored value below 1 becomes Off. Any other value with no entry is
        // shown as 15 times itself, so an unlisted 7 reads 105.
        if (v < 1) return pick(0);
        return listShowing(std::move(choices), v, std::to_string(v * 15));
    case 2:
        if (indexOfStored(choices, v) < 0) return pick(0);
        break;
    case 10:
    case 11:
        // PTT ID type and timing store list positions, so any value past the list's end is taken
        // as its first entry.
        if (v < 0 || v >= int(choices.size())) return pick(0);
        break;
    case 22:
        // The call-response list may be the reduced three-entry one, and there a stored vibration
        // value has no entry and is replaced by Off.
        if (indexOfStored(choices, v) < 0) return pick(0);
        break;
    case 5:
        // A stored 3 is kept and shown by its own text, although the list offers only three
        // entries.
        if (v == 3)
            return listShowing(std::move(choices), v, text(kVoiceTexts[3], ctx.languageIndex));
        break;
    case 16:
        // An unlisted VOX delay is also shown in seconds, so a stored 30 reads 3.3.
        return listShowing(std::move(choices), v, voxDelayText(v));
    default:
        break;
    }
    return listShowing(std::move(choices), v, std::to_string(v));
}

} // namespace

std::span<const OptItem> optFeatureItems() {
    return kItems;
}

const OptItem* findOptItem(int item) {
    for (const OptItem& i : kItems)
        if (i.item == item) return &i;
    return nullptr;
}

// The lists are built anew on each call, so they follow the current language and featureFlag4.
ChoiceList optChoices(const AppContext& ctx, int item) {
    const int lang = ctx.languageIndex;
    switch (item) {
    case 1: {
        ChoiceList l{{text(kOff, lang), 0}};
        ChoiceList n = numberChoices(15, 600, 15, 0, 15);
        l.insert(l.end(), n.begin(), n.end());
        return l;
    }
    case 2:
        return numberChoices(5, 10);
    case 3:
        return numberChoices(0, 9);
    case 4:
        return textChoices(kMicTexts, 2, lang);
    case 5:
        return textChoices(kVoiceTexts, kVoiceOffered, lang);
    case 6:
        return textChoices(kVfoStepTexts, 5, lang);
    case 7:
        return textChoices(kTxPowerLockTexts, 3, lang);
    case 10:
        return textChoices(kPttIdTypeTexts, 2, lang);
    case 11:
        return textChoices(kPttIdTexts, 3, lang);
    case 15:
        return numberChoices(1, 9);
    case 16: {
        ChoiceList l;
        // Gives 28 delays, from 0.3 to 3.0 seconds in steps of 0.1, each stored as its index.
        for (int i = 0; i <= 27; ++i)
            l.push_back({voxDelayText(i), i});
        return l;
    }
    case 22: {
        ChoiceList all = textChoices(kCallResponseTexts, 6, lang);
        // Without featureFlag4 only Off, Chord1 and Chord2 are offered. Each keeps its stored
        // value from the full table, so list positions and stored values differ.
        if (ctx.flags.featureFlag4 >= 1) return all;
        return {all[0], all[2], all[3]};
    }
    default:
        return {};
    }
}

// Each item's state is built in kItems order first. The dependency rules then adjust the finished
// states.
std::vector<OptItemState> ShowOptFeat(AppContext& ctx) {
    std::vector<OptItemState> out;
    for (const OptItem& it : kItems) {
        OptItemState s;
        s.item = it.item;
        const bool visible = isShown(ctx, it.shown);
        if (it.kind == OptKind::Code) {
            // Trailing blanks are padding, never part of a code.
            s.code.text = codeField(ctx, it.item)->trimmed();
            s.code.visible = visible;
        } else if (it.kind == OptKind::Tick) {
            const Field* f = findField(it.item);
            int v = f->get(ctx);
            // Any nonzero value counts as set, and inverted fields are ticked at 0.
            s.tick.ticked = f->inverted ? v == 0 : v != 0;
            s.tick.visible = visible;
        } else {
            const Field* f = findField(it.item);
            bool store = false;
            s.list = showList(ctx, it.item, f->get(ctx), store);
            s.list.visible = visible;
            // A choice that showList made itself is written back as its stored value, so showing
            // can change the record.
            if (store) f->get(ctx) = int16_t(s.list.choices[s.list.index].stored);
        }
        out.push_back(std::move(s));
    }
    // Finds an item's state. It is used only with item numbers that kItems holds.
    auto at = [&out](int item) -> OptItemState& {
        return *std::find_if(out.begin(), out.end(),
                             [item](const OptItemState& s) { return s.item == item; });
    };
    // EnableVOX: the VOX items follow the VOX Function tick.
    const bool vox = at(14).tick.ticked;
    // VOX level, delay, cancel operation and proceed tone are enabled only while VOX Function is
    // ticked. Their values stay as they are.
    at(15).list.enabled = vox;
    at(16).list.enabled = vox;
    at(17).tick.enabled = vox;
    at(18).tick.enabled = vox;
    // The PTT ID timing says which codes are sent, so which code boxes can be typed in.
    switch (at(11).list.index) {
    // Timing BOT (index 0) sends no end code, so the EOT box is disabled. EOT (1) disables the BOT
    // box, and Both or any other index leaves both boxes open.
    case 0:
        at(13).code.enabled = false;
        break;
    case 1:
        at(12).code.enabled = false;
        break;
    default:
        break;
    }
    // A locked VFO cannot be in VFO mode, shown or not.
    if (at(106).tick.ticked) {
        // A ticked VFO Lock, which is a stored 0, clears VFO Mode both in the state and in the
        // record.
        at(19).tick.ticked = false;
        at(19).tick.enabled = false;
        ctx.doc.working.options.VfoMode = 0;
    }
    return out;
}

// value is a list index for lists and 0 or 1 for ticks. An unknown item, or one without an integer
// field such as a code box, is ignored.
void SaveOptFeat(AppContext& ctx, int item, int value) {
    const OptItem* it = findOptItem(item);
    const Field* f = findField(item);
    if (!it || !f) return;
    if (it->kind == OptKind::Tick) {
        const int tick = value != 0 ? 1 : 0;
        // Ticking Alert Locked stores 1 - 1 = 0, and clearing it stores 1.
        f->get(ctx) = int16_t(f->inverted ? 1 - tick : tick);
        // Ticking VFO Lock also clears VFO Mode, matching what ShowOptFeat does.
        if (item == 106 && tick) ctx.doc.working.options.VfoMode = 0;
        // Band extension changes the transmit limits, so every transmit frequency is re-clamped at
        // once.
        if (item == 24) ReclampTxFrequencies(ctx);
        return;
    }
    ChoiceList choices = optChoices(ctx, item);
    // An index outside the current list is dropped and nothing changes.
    if (value < 0 || value >= int(choices.size())) return;
    // The entry's stored value is written, not the index. In the reduced call-response list, index
    // 1 stores Chord1's value.
    f->get(ctx) = int16_t(choices[std::size_t(value)].stored);
}

void SaveOptFeat(AppContext& ctx, int item, std::string_view code) {
    // Only items 12 and 13 have a code field. The text is filtered through optCodeChar before the
    // fixed field takes it.
    if (FixedText<16>* field = codeField(ctx, item)) field->assign(filteredText(code, optCodeChar));
}

} // namespace vuvaruv
