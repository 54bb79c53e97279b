/*
 * Builds the programmable-key lists from a function-text table and reads and writes the key codes
 * in the working record. keyField maps a key position 0 to 3 onto its record field. SetShowData
 * turns each code into a list state, and storeKey writes a list position back as the code.
 */
#include "editors/features/key_assignment.h"

namespace vuvaruv {

const LanguageText kKeyFunctionTexts[16] = {
    {"", "None", "无"},
    {"", "Squelch Off", "取消静噪"},
    {"", "Monitor", "监听"},
    {"", "Switch Between High And Low Power", "高低功率切换"},
    {"", "Scan", "扫描"},
    {"", "Reverse", "倒频"},
    {"", "Talk Around", "脱网"},
    {"", "Check Power", "电池电量查询"},
    {"", "Call", "呼叫"},
    {"", "Interference Channel Momentarily Delete", "干扰信道暂时删除"},
    {"", "Instantaneously Squelch Off", "瞬时取消静噪"},
    {"", "Temporary Delete", "暂时删除"},
    {"", "Keylock And Back-up", "按键锁定及备份"},
    {"", "Instantaneously Monitor", "监听瞬时"},
    {"", "Keylock", "按键锁定"},
    {"", "Scan+Temporary Delete", "扫描+暂时删除"},
};

ChoiceList keyChoices(int languageIndex) {
    return textChoices(kKeyFunctionTexts, kKeyFunctionsOffered, languageIndex);
}

int16_t& keyField(RadioSettings& rs, int key) {
    switch (key) {
    case 0:
        return rs.keys.KeyPf1;
    case 1:
        return rs.keys.KeyPf2;
    case 2:
        return rs.keys.KeyPf1Long;
    // Any key number above 2, whether in range or not, reaches the PF2 long-press field.
    default:
        return rs.keys.KeyPf2Long;
    }
}

std::array<ListState, kKeyCount> SetShowData(AppContext& ctx) {
    std::array<ListState, kKeyCount> out;
    for (int k = 0; k < kKeyCount; ++k) {
        int16_t& v = keyField(ctx.doc.working, k);
        // Reading also writes here: a never-assigned key becomes 0 in the record.
        if (v == kKeyUnassigned) v = 0;
        // Codes 10 to 15 have texts in the table but no list entry, so they show as their number.
        out[std::size_t(k)] = listShowing(keyChoices(ctx.languageIndex), v, std::to_string(v));
    }
    return out;
}

void storeKey(AppContext& ctx, int key, int index) {
    // Keys and positions out of range are ignored. The position itself is stored as the code, so
    // position 4 stores 4.
    if (key < 0 || key >= kKeyCount || index < 0 || index >= kKeyFunctionsOffered) return;
    keyField(ctx.doc.working, key) = int16_t(index);
}

} // namespace vuvaruv
