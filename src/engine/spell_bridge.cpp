#include "engine/spell_bridge.h"

namespace sprucer {

void sbSpellPrepareFile() {}
void sbSpellCheckIt(std::string& /*text*/, const std::string& /*title*/) {}
void sbSpellResetRun() {}

} // namespace sprucer
