// Paths as the POSIX platform layer takes them apart: folder and name, and the links at the end
// of a path followed by hand, so that a write lands where a shell redirection would put it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace tolvane {

// As many links as the system follows in one path before it gives up.
inline constexpr int kMaxLinks = 40;

// The folder part of path ("." for a bare name, "/" for a name in the root).
std::string FolderOf(const std::string& path);

// The last part of path: the name in its folder.
std::string BaseNameOf(const std::string& path);

// Whether the system, where it protects links, refuses to follow a link (link: its lstat) in a
// folder (folder: its stat): a link in a sticky, world-writable folder is followed only by its
// owner or when it belongs to the folder's owner.
bool IsProtectedLink(const struct stat& folder, const struct stat& link);

// The text of the link entry in the folder open at handle folder (AT_FDCWD: entry is a path);
// size is the link's lstat size, a hint. False where it cannot be read.
bool ReadLinkText(int folder, const std::string& entry, std::size_t size, std::string& text);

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
