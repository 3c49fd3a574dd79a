// Folders as the program meets them: telling a folder from a file, listing a folder's files and
// naming a file inside a folder, behind one interface for every system.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// What a name names, links followed.
enum class TPathKind { Missing, Folder, File };

// Missing where nothing answers to name (also a dangling link); Folder for a folder; File for
// anything else that is there (a regular file, a device, a named pipe).
TPathKind PathKindOf(const std::string& name);

// The names (not paths) of the entries of folder that are no folders, links followed (a link that
// leads to nothing is listed too), in the order the system gives them; never "." or "..". Fails
// with EFOpenError "Cannot open file "%s". %s" when the folder cannot be read.
std::vector<std::string> FolderFileNames(const std::string& folder);

// The path of name inside folder, joined with the system's separator unless folder already ends
// in one.
std::string PathInFolder(const std::string& folder, const std::string& name);

// The file name at the end of path: what follows its last separator ("/", and on Windows also
// "\\" and a drive's ":"), or path itself.
std::string FileNameOf(const std::string& path);

}  // namespace tolvane
