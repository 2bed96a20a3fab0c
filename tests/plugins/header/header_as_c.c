/* The interface header compiled as C: this file is built as C99 and as C11 with pedantic warnings,
 * and the test checks that lists made here are read and freed correctly by C++ code. */
#include "plugins/host/plugin_interface.h"

#ifndef HEADER_CHECK_NAME
#error HEADER_CHECK_NAME must name the function of this build
#endif

/* A list of the strings "ab", empty and "xyz", built with the helpers as C sees them. */
StringList* HEADER_CHECK_NAME(void) {
  StringList* list = MvmListMake();
  char* shared = MvmBytesMake("ab", 2);
  if (!list || !shared) return NULL;
  MvmListAppend(list, shared);
  MvmListAppend(list, NULL);
  MvmListAppendBytes(list, "xy", 2);
  MvmBytesAppend(&list->Last->Str, "z", 1);
  return list;
}
