// The bounds every scene, prefab and level file keeps. The reader refuses a file past any of them
// before it can cost more than a bounded amount of memory, time or stack; content/README.md
// lists them for designers. Today's largest shipped file stays far inside each one.
#pragma once

#include <cstddef>

namespace engine::limits {

// Bytes of one file (the largest shipped scene is under 60 kB).
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
// Nesting of JSON lists and objects, counted from the top of the file (shipped files reach 9).
inline constexpr int kMaxJsonDepth = 32;
// Entries of the "objects" list.
inline constexpr std::size_t kMaxObjects = 10000;
// Entries of any other JSON list, members of any JSON object.
inline constexpr std::size_t kMaxListEntries = 1000;
// Bytes of any text: names, tags, keys, paths, comments.
inline constexpr std::size_t kMaxTextBytes = 4096;
// Objects from a root down to its deepest descendant, the root and what template instances add counted.
inline constexpr int kMaxHierarchyDepth = 64;
// Templates reading templates through {"asset": path} or as instances ("template"), the first counted.
inline constexpr int kMaxAssetDepth = 8;
// Any number read into a floating-point field: seconds, units, pixels, degrees, factors.
inline constexpr double kMaxMagnitude = 1e6;
// Transform positions (world units), scales (factors) and rotations (degrees).
inline constexpr double kMaxPosition = 1e5;
inline constexpr double kMaxScale = 1e3;
inline constexpr double kMaxRotation = 36000;
// Object layers, as the physics layer masks number them.
inline constexpr int kMinLayer = 0;
inline constexpr int kMaxLayer = 31;
// Problems listed for one file before the checker stops reading it.
inline constexpr std::size_t kMaxProblems = 100;

}  // namespace engine::limits
