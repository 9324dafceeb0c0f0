#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The built content: the folder "content" beside the running program or above it, or share/games/lodeworks/content
// beside the folder of an installed one. Names are relative to it, as in "views/mine/corridor.xml".
std::string ContentPath(std::string_view name);
bool ContentExists(std::string_view name);

// The file's bytes. Throws ContentError when it cannot be read.
std::string ReadContent(std::string_view name);

// The names of all files in and below `folder` that end with `extension`, sorted.
std::vector<std::string> ListContent(std::string_view folder, std::string_view extension);

// The line, counted from 1, on which a byte of a text stands.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace lw
