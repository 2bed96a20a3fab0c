// The two addresses of a block to add: the texts of the add-block dialog for a pointer table, their
// validation as the dialog performs it when OK is pressed, and the ranges of a pointer range file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "records/project_model.h"

namespace mv {

struct AddressRange {
  int32_t First = 0;
  int32_t Last = 0;
};

struct AddressDialogTexts {
  Wide Caption;
  Wide FirstLabel;
  Wide LastLabel;
};

// Pointer captions when the table has pointers, text-block captions when its PointerSize is 0.
AddressDialogTexts AddBlockDialogTexts(const TPointerTable& table);

// The dialog's check of its two fields: a range when they are acceptable, else the message to show
// (the dialog then stays open). An empty last field means a one-address block.
struct RangeCheck {
  std::optional<AddressRange> Range;
  Wide Message;
};
RangeCheck ValidateAddressRange(std::u16string_view firstText, std::u16string_view lastText);

// One line of a pointer range file: "first-last" or a single address, plain hexadecimal without
// prefix (up to 8 digits; an empty side or line reads as 0). nullopt: the line is skipped.
std::optional<AddressRange> ParseRangeLine(std::string_view line);

}  // namespace mv
