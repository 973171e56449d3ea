#pragma once
// The temporary files saves are writing, kept where a handler of a fatal
// signal can remove them: a program ended by a signal leaves no temporary
// beside the file it was saving.
#include <string>

// A save's temporary at `path` now exists (ignored when all places are taken
// or the path is too long to keep).
void NotePendingTemporary(const std::string& path);
// It was renamed over its target or removed.
void ForgetPendingTemporary(const std::string& path);
// Removes every temporary noted and not forgotten. Async-signal-safe: it
// only unlinks paths kept in fixed buffers.
void RemovePendingTemporaries();
