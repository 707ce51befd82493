// The module's export table. Each procedure enters itself, at the foot of its own file:
//
//     const Exported cootrafa{"RXBC0:COOTRAFA@F", entryOf<Cootrafa>};
#pragma once

#include <type_traits>

#include "common/platform/session.h"

namespace qvbc {

struct Exported {
    Exported(const char* name, EntryPoint entry);
};

// The entry of a Procedure, which is made from the session and, if it wants it, the call.
template <typename Procedure>
int entryOf(Session& session, const Call& call) {
    if constexpr (std::is_constructible_v<Procedure, Session&, const Call&>) {
        return static_cast<int>(Procedure(session, call).run(call.request));
    } else {
        return static_cast<int>(Procedure(session).run(call.request));
    }
}

}  // namespace qvbc
