#pragma once

// The followers of record changes, one per row of followers.def: a
// subscription names its row, so that the list of followers is the code's.
enum class Follower : int {
#define QM_FOLLOWER(name, shows) name,
#include "session/followers.def"
#undef QM_FOLLOWER
};

namespace Followers {

inline constexpr const char *kNames[] = {
#define QM_FOLLOWER(name, shows) #name,
#include "session/followers.def"
#undef QM_FOLLOWER
};
inline constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));

inline const char *name(Follower follower)
{
    return kNames[int(follower)];
}

} // namespace Followers
