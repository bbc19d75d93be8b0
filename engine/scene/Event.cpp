/*
 * Issues event token ids from 1 upward, keeping 0 for empty tokens.
 */
#include "engine/scene/Event.h"

namespace Engine::Detail {

std::uint64_t NextEventTokenId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace Engine::Detail
