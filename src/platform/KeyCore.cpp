/*
 * Builds the one router on first call from reactionMs(); later calls share it.
 */
#include "platform/KeyCore.h"

#include <cstdint>

#include "keys/Router.h"
#include "platform/LongWork.h"

keys::Router &keyCore() {
    static keys::Router router{std::uint32_t(reactionMs())};
    return router;
}
