#include "engine/comment_blocks.h"

namespace sprucer {

bool mBlockWindowOpen = false;
bool gInsertingBlock = false;
bool gBlockCancelled = false;

void sbCommentBlockProcType(std::string& kind, bool /*flag*/) { kind.assign(1, 'U'); }
void sbParseCommentLine(std::string& /*text*/) {}
bool sbCommentBlockInsert(const std::string& /*kind*/, bool /*finish*/,
                          const std::string& /*recordText*/) {
    return true;
}

} // namespace sprucer
