// Table files (.tbl): one entry per line, "CODE=text" for characters, a code alone for line-break
// codes before the "ends" line and for end codes after it, optionally with a one-character label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/project_model.h"

namespace mv {

// Appends the entries of a table file held in memory to the table's three lists (nothing is
// cleared), then updates the maximum lengths. FF FE: UTF-16LE; FE FF: UTF-16BE; EF BB BF: UTF-8;
// otherwise text ended by Ctrl+Z: UTF-8 when it is valid UTF-8 holding at least one multi-byte
// sequence (the usual form of modern tables; Windows-1251 text almost never is), else Windows-1251
// with the text after "=" read as code page 932 when shiftJis is set.
// Each bad line is reported as a warning ("Неверная строка таблицы.", source = sourceName,
// number = 0-based line index) unless quiet. Returns the number of bad lines; `firstBadLine` (when
// given) gets the 0-based index of the first, or -1.
int32_t ReadTableBytes(TTable& table, std::string_view bytes, std::string_view sourceName, bool shiftJis,
                       bool quiet, int32_t* firstBadLine = nullptr);
// The same from a file; false (and nothing read) when the file cannot be opened or read. `badLines`
// and `firstBadLine` (when given) get what ReadTableBytes tells.
bool ReadTableFile(TTable& table, const std::string& path, bool shiftJis, bool quiet,
                   int32_t* badLines = nullptr, int32_t* firstBadLine = nullptr);

// The table in file form, every line ending in CR LF: characters, line-break codes, "ends", end
// codes; labels are not written. coding 0: Windows-1251 ('?' for what it cannot hold); 1: UTF-16LE
// with FF FE; 2: character texts in code page 932. Other values are taken as 0.
Bytes TableFileBytes(const TTable& table, uint8_t coding);
// Replaces the file safely; on failure the old file stays and `error` gets the system's text.
bool WriteTableFile(const TTable& table, const std::string& path, uint8_t coding,
                    std::string* error = nullptr);

}  // namespace mv
