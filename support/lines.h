// Lines of a text: each ends in CR LF, a lone CR or a lone LF; a line end at the very end of the
// text adds no empty line, and an empty text has no lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mv {

// The line that starts at `pos`, without its line end; `pos` moves past the line end. False (and
// nothing changed) at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line);
bool NextLine(std::u16string_view text, size_t& pos, std::u16string_view& line);

// Every line, as views into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

}  // namespace mv
