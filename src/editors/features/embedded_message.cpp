#include "editors/features/embedded_message.h"

#include "editors/features/feature_common.h"
#include "model/code_page.h"

namespace vuvaruv {
namespace {

FixedText<32>* lineField(RadioSettings& rs, int line) {
    if (line == 1) return &rs.embeddedMessage1;
    if (line == 2) return &rs.embeddedMessage2;
    return nullptr;
}

} // namespace

std::string embeddedLineText(const AppContext& ctx, int line) {
    auto* f = lineField(const_cast<RadioSettings&>(ctx.doc.working), line);
    return f ? fromCodePage(f->shown()) : std::string();
}

void storeEmbeddedLine(AppContext& ctx, int line, std::string_view utf8) {
    if (FixedText<32>* f = lineField(ctx.doc.working, line))
        f->assign(withEndMark(filteredText(utf8, sevenBitChar), kEmbMsgLength));
}

} // namespace vuvaruv
