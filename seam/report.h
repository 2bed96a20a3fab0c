// Message reporting: one replaceable reporter carries every warning and error the core raises.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mv {

enum class ReportKind : uint8_t { Notice = 0, Hint = 1, Warning = 2, Error = 3, Critical = 4 };

// source: UTF-8 name of what the message is about (may be empty); number: line or counter, negative
// for none; text: the finished message; toPane: keep it out of a modal box.
using Reporter =
    std::function<void(ReportKind kind, const std::string& source, int32_t number, const std::u16string& text, bool toPane)>;

// Installs the current reporter and returns the previous one. An empty reporter discards.
Reporter SetReporter(Reporter reporter);
void Report(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text, bool toPane = false);

// "" for kind 0, else "Совет", "Предупреждение", "Ошибка", "Критическая ошибка".
const std::u16string& ReportTitle(ReportKind kind);
// "[Title] source(number): text" with the parts that apply.
std::u16string BuildReportLine(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text);

}  // namespace mv
