// What the program settles first thing, before it opens any file: its standard streams held open
// and the signals that would stop it where a failure should be reported instead.
#pragma once

namespace tolvane {

// Puts the null device on each of standard input, output and error that is closed, so that no
// file the program opens later takes its place (a summary printed into a map), and remembers
// which were closed. Ignores the signals of the file size limit and of a pipe whose reader has
// gone, so that such a write fails as a write error that is reported. Call once, at the very start of the program.
void PrepareProcess();

// Whether standard output was closed when PrepareProcess ran: what is printed there is lost.
bool StandardOutputWasClosed();

// Flushes and closes standard output, putting the null device in its place; false when what was
// printed could not all be written.
bool CloseStandardOutput();

}  // namespace tolvane
