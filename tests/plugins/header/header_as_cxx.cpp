// The interface header compiled as older C++ (built as C++11 and C++17): a plug-in author need not
// use the program's C++ standard.
#include "plugins/host/plugin_interface.h"

#ifndef HEADER_CHECK_NAME
#error HEADER_CHECK_NAME must name the function of this build
#endif

extern "C" mvm::StringList* HEADER_CHECK_NAME(void) {
  using namespace mvm;
  StringList* list = MvmListMake();
  char* shared = MvmBytesMake("ab", 2);
  if (!list || !shared) return nullptr;
  MvmListAppend(list, shared);
  MvmListAppend(list, nullptr);
  MvmListAppendBytes(list, "xy", 2);
  MvmBytesAppend(&list->Last->Str, "z", 1);
  return list;
}
