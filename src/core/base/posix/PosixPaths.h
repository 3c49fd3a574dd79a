// Paths as the POSIX platform layer takes them apart: folder and name, and the links at the end
// of a path followed by hand, so that a write lands where a shell redirection would put it.
#pragma once

#include <string>

namespace tolvane {

// The folder part of path ("." for a bare name, "/" for a name in the root).
std::string FolderOf(const std::string& path);

// The path a write to name lands on: name with the links at its end followed one by one (the
// folders on the way are the system's business), which may not exist yet (a dangling link names
// the file it would create). Returns 0, or the error number that refuses it: ELOOP after 40
// links, EACCES for a link the system would not follow where it protects links (one in a sticky,
// world-writable folder that belongs neither to the running user nor to the folder's owner).
int FollowLinks(const std::string& name, std::string& path);

// path made absolute with its folder's links and dots resolved, for comparing paths that do not
// exist yet; ExpandFileName's plain text where the folder does not exist either.
std::string CanonicalPathOf(const std::string& path);

}  // namespace tolvane
