/*
 * Turns the result of each patch attempt into console lines and one overall success flag.
 * WriteConsolePatches walks the two formats in a fixed order, skips those the settings leave off
 * and hands the others to one PatchWriter built on the project's ROM paths. A failed attempt is
 * explained by ConsolePatchProblem, and the loop then goes on to the next format.
 */
#include "app/console_patches.h"

#include <cstdio>

#include "tools/tool_settings.h"

namespace mv {

namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// Hexadecimal with a leading $, as the other console lines show offsets: 16 MiB comes out as
// $1000000.
std::string Hex(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(value));
  return text;
}

// The system's reason after a colon, when there is one.
std::string Reason(const std::string& detail) {
  return detail.empty() ? "." : ": " + detail + ".";
}

}  // namespace

// PatchProblem::None gives an empty string, and so does a value outside the enumerators, through
// the last return.
std::string ConsolePatchProblem(const PatchOutcome& outcome) {
  switch (outcome.problem) {
    case PatchProblem::None:
      return {};
    case PatchProblem::SameRom:
      return "The input ROM and the output ROM are one file: the original to compare with is gone.";
    case PatchProblem::PatchIsRom:
      return "The patch's name " + Quoted(outcome.path) + " is the name of a ROM of the project.";
    case PatchProblem::InputUnreadable:
    case PatchProblem::OutputUnreadable:
      return "Unable to read " + Quoted(outcome.file) + Reason(outcome.detail);
    case PatchProblem::IpsPastLimit:
      return "The output ROM changes at " + Hex(outcome.offset) +
             ", past the 16 MiB that IPS offsets can reach; use a BPS patch.";
    case PatchProblem::IpsSizePastLimit:
      return "The output ROM is shorter than the input ROM, and IPS cannot cut it to " + Hex(outcome.offset) +
             " bytes (16 MiB or more); use a BPS patch.";
    case PatchProblem::WriteFailed:
      return "Unable to save " + Quoted(outcome.path) + Reason(outcome.detail);
  }
  return {};
}

bool WriteConsolePatches(const ToolSettings* settings, const TMorvaskProject& project,
                         const ConsoleUserInterface& console) {
  if (!settings) return false;
  bool all = true;
  PatchWriter writer(project.InputRom, project.OutputRom);
  for (PatchFormat format : {PatchFormat::Ips, PatchFormat::Bps}) {
    // A format that was not asked for leaves the result true, so only a failed attempt can turn it
    // false.
    if (!(format == PatchFormat::Ips ? settings->writeIps : settings->writeBps)) continue;
    console.Write(std::string("Writing ") + PatchFormatName(format) + " patch " +
                  Quoted(PatchPath(project.OutputRom, format)) + "... ");
    // The "Writing" line is still open here: either "Done." or "Failed." has to end it before
    // anything else is printed.
    const PatchOutcome outcome = writer.Write(format);
    if (outcome.Written()) {
      console.WriteLine("Done.");
    } else {
      console.WriteLine("Failed.");
      console.WriteLine(ConsolePatchProblem(outcome));
      all = false;
    }
  }
  return all;
}

}  // namespace mv
