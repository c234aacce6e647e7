// Small file helpers for the SDK simulators' records in the per-user data
// directory. Main thread only.
#pragma once

#include <string>

namespace engine {

// Appends one line (a newline is added) in one write: the line is in the
// file whole or not at all (a torn write on a full disk is cut off again).
// False with a message when the file cannot be written.
bool AppendLine(const std::string& path, const std::string& line, std::string& error);
// Replaces the file's content atomically (temp file, flush, rename), so a
// crash leaves the old or the new content, never a mix.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);
// The whole file; false when it does not exist or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);
// "dir/name"; empty when `dir` is empty (records kept in memory).
std::string DataFilePath(const std::string& dir, const std::string& name);

}  // namespace engine
