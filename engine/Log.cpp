// The engine log goes to the platform's; DDebug is header-only and discards.
#include "engine/Log.h"

#include "platform/Log.h"

namespace eng {

void engineLog(const std::string& line) { plat::EngineLog::write(line); }

}  // namespace eng
