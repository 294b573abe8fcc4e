/*
 * Supplies one process-wide token, created alive on the first call.
 */
#include "platform/Object.h"

namespace Velmora::Platform {

const LifeTokenPtr& ImmortalToken() {
    static const LifeTokenPtr token = std::make_shared<LifeToken>();
    return token;
}

}  // namespace Velmora::Platform
