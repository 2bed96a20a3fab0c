// The floor of the console job as a program of its own: read the archive and the ROM, and write the
// ROM through the safe write. The job benchmark starts it beside `morvask7 -i`, so that both pay
// for starting a process and for fresh memory.
#include "support/files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  // Read as the program reads a ROM: straight into room that is not zero-filled first.
  mv::ByteImage archive, rom;
  if (!mv::ReadWholeFile(argv[1], archive) || !mv::ReadWholeFile(argv[2], rom)) return 1;
  return mv::WriteFileSafely(argv[2], rom.data(), rom.size()) ? 0 : 1;
}
