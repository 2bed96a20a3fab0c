/* A plug-in written in plain C against the interface header alone, as a third party would write one.
 * Strings run up to, not including, the first byte of the input table's first end code (00 when the
 * table has none); GetData writes each string followed by that byte.
 * Built five ways for the loader's tests: complete, without Description, without GetData, with
 * the faults a careless third party might make (REFERENCE_DAMAGED: a list count that does not match its
 * items, and strings whose length field is negative), and keeping strings it was given
 * (REFERENCE_KEEPS: GetData holds a reference to the first string of its list until the next call,
 * and writes that string first in the next call's result). */
#include "plugins/host/plugin_interface.h"

#ifdef REFERENCE_DAMAGED
static char* Damaged(char* s) {
  int32_t bad = -5;
  if (s) memcpy(s - 4, &bad, sizeof bad);
  return s;
}
#define MAYBE_DAMAGED(s) Damaged(s)
#else
#define MAYBE_DAMAGED(s) (s)
#endif

static const uint8_t* romImage = NULL;
static int32_t romSize = 0;
static const TTableItem* firstEnd = NULL;
static int32_t alignment = 1;

static uint8_t Terminator(void) {
  if (firstEnd && MvmBytesLength(firstEnd->Code) > 0) return (uint8_t)firstEnd->Code[0];
  return 0;
}

#ifndef REFERENCE_NO_DESCRIPTION
MVM_EXPORT void Description(char** var) {
  static const char text[] = "C reference plug-in";
  MvmBytesAssign(var, MAYBE_DAMAGED(MvmBytesMake(text, (int32_t)(sizeof text - 1))));
}
#endif

MVM_EXPORT uint32_t NeedEnd(void) {
  return 0;
}

MVM_EXPORT uint8_t GetMethod(void) {
  return MVM_METHOD_TERMINATED;
}

MVM_EXPORT void SetVariables(const uint8_t* rom, int32_t size, const TTableItem* ends, int32_t maxEndCode,
                             int32_t align) {
  (void)maxEndCode;
  romImage = rom;
  romSize = size;
  firstEnd = ends;
  alignment = align;
}

MVM_EXPORT StringList* GetStrings(int32_t offset, int32_t length) {
  StringList* list;
  int32_t end = offset;
  uint8_t terminator = Terminator();
  (void)length;
  if (!romImage || offset < 0 || offset >= romSize) return NULL;
  while (end < romSize && romImage[end] != terminator) ++end;
  list = MvmListMake();
  if (!list) return NULL;
  if (!MvmListAppendBytes(list, romImage + offset, end - offset)) {
    MvmListFree(list);
    return NULL;
  }
#ifdef REFERENCE_DAMAGED
  MvmListAppend(list, Damaged(MvmBytesMake("xyz", 3)));
  list->Count = INT32_MAX;
#endif
  return list;
}

MVM_EXPORT void DisposeStrings(StringList* list) {
  MvmListFree(list);
}

#ifdef REFERENCE_KEEPS
static char* kept = NULL;
#endif

#ifndef REFERENCE_NO_GETDATA
MVM_EXPORT void GetData(char** var, const StringList* list) {
  const TTextString* item;
  uint8_t terminator = Terminator();
  MvmBytesAssign(var, NULL);
#ifdef REFERENCE_KEEPS
  if (!MvmBytesAppend(var, kept, MvmBytesLength(kept))) return;
  MvmBytesAssign(&kept, list && list->First ? MvmBytesRetain(list->First->Str) : NULL);
#endif
  if (!list) return;
  for (item = list->First; item; item = item->Next) {
    if (!MvmBytesAppend(var, item->Str, MvmBytesLength(item->Str)) || !MvmBytesAppend(var, &terminator, 1)) {
      MvmBytesAssign(var, NULL);
      return;
    }
  }
#ifdef REFERENCE_DAMAGED
  Damaged(*var);
#endif
}
#endif
