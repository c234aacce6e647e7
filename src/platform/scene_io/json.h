// Reading JSON text into Values. Errors give the file, line and column.
#pragma once

#include <string>

#include "platform/scene_io/value.h"

namespace engine {

// Parses `text`; on failure `error` reads "<source>:<line>:<column>: <problem>".
bool ParseJson(const std::string& text, const std::string& source, Value& out, std::string& error);
// Reads and parses a file; an unreadable file is an error naming the path.
bool ReadJsonFile(const std::string& path, Value& out, std::string& error);

}  // namespace engine
