// The marks of the project archive's data stream and the names of its members, shared by the saver
// and the loader so that the two cannot drift apart.
#pragma once

#include <cstdint>
#include <string_view>

namespace mv::archive_format {

// The stream's first bytes; a stream without them loads as an empty project.
inline constexpr std::string_view kMagic = "MORVASK7";

// The coding word: the project's coding (records' ProjectCoding) in the low byte, the stream's
// version in the high byte. Version 1 streams carry the Flags word right after it; older ones
// (version 0) do not.
inline constexpr uint32_t kCodingMask = 0xFF;
inline constexpr int kStreamVersionShift = 24;
inline constexpr uint32_t kStreamVersionWithFlags = 1;
inline constexpr uint32_t kCodingWordMark = kStreamVersionWithFlags << kStreamVersionShift;

// The option word of a pointer table. Bit 31 marks the current form; without it the word is the
// older form, Motorola in its low byte followed by three boolean words of their own.
inline constexpr uint32_t kOptionWordMark = 1u << 31;
inline constexpr uint32_t kOptionMotorola = 1u << 0;
inline constexpr uint32_t kOptionSigned = 1u << 1;
inline constexpr uint32_t kOptionPunType = 1u << 2;
inline constexpr uint32_t kOptionAutoStart = 1u << 3;
inline constexpr uint32_t kOptionPtrToPtr = 1u << 4;
inline constexpr uint32_t kOptionSeekOther = 1u << 5;  // set when SeekSame is off
inline constexpr uint32_t kOldOptionMotorolaMask = 0xFF;

// Member names: <project>.mvb holds the stream, <table>.tbl each table, <group>.txt each group's
// translations, Emulator.cfg the emulator's path.
inline constexpr char kStreamExtension[] = ".mvb";
inline constexpr char kTableExtension[] = ".tbl";
inline constexpr char kTextExtension[] = ".txt";
inline constexpr char kEmulatorMember[] = "Emulator.cfg";

}  // namespace mv::archive_format
