/* The binary interface between Morvask 7 and its string-format plug-in modules (`Name.mvm` in the
 * program's `Lib/` folder).
 *
 * This header is the whole contract: a plug-in is built against it alone, in C (C99 or later) or C++.
 * It fixes the record layouts (LP64: every pointer is 8 bytes, integers keep their width, natural
 * alignment), the seven exports and the rules of ownership. Everything that crosses the boundary is
 * allocated with the C library's malloc/free, which every module of the process shares, so a block may
 * be released by a module other than the one that made it.
 *
 * In C++ the records and helpers live in namespace mvm (the program has records of the same names);
 * a plug-in written in C++ may say `using namespace mvm;`.
 *
 * Threading: the program calls every export from one thread, one call at a time. A plug-in keeps the
 * values of the last SetVariables call in module-wide variables and needs no locking.
 *
 * Errors: no export reports an error and none may let an exception or a signal escape. A plug-in that
 * finds nothing returns a null list; one that runs out of memory returns what it has (or nothing).
 */
#ifndef MORVASK_PLUGIN_INTERFACE_H
#define MORVASK_PLUGIN_INTERFACE_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
namespace mvm {
extern "C" {
#endif

/* ----- Byte strings -------------------------------------------------------------------------------
 * A byte string is a `char*` to its first byte, or NULL for the empty string. The block behind it is
 * malloc'ed as
 *     [int32 reference count][int32 length][length bytes][one 0 byte]
 * and the pointer addresses the first byte, so the count is at data-8 and the length at data-4. The
 * trailing 0 is not counted. Any byte value may occur inside.
 * A count of -1 marks a constant that is never released nor changed; such a string lives in the
 * memory of the module that holds it and must not be kept beyond that module's unloading.
 * Otherwise the block is freed when its count drops to 0. Whoever holds a reference releases it once.
 */
#define MVM_CONSTANT_REFCOUNT (-1)

static inline int32_t MvmBytesLength(const char* s) {
  int32_t length = 0;
  if (s) memcpy(&length, s - 4, sizeof length);
  return length;
}

static inline int32_t MvmBytesRefCount(const char* s) {
  int32_t count = 0;
  if (s) memcpy(&count, s - 8, sizeof count);
  return count;
}

/* A new string with one reference, owned by the caller, holding a copy of `length` bytes of `data`
 * (`data` may be NULL to leave the bytes zero). Length 0 gives NULL, the empty string; so does a
 * negative length or a failed allocation (check `length > 0 && !result` for the latter). */
static inline char* MvmBytesMake(const void* data, int32_t length) {
  unsigned char* block;
  int32_t count = 1;
  if (length <= 0) return NULL;
  block = (unsigned char*)malloc((size_t)length + 9u);
  if (!block) return NULL;
  memcpy(block, &count, sizeof count);
  memcpy(block + 4, &length, sizeof length);
  if (data)
    memcpy(block + 8, data, (size_t)length);
  else
    memset(block + 8, 0, (size_t)length);
  block[(size_t)length + 8u] = 0;
  return (char*)(block + 8);
}

/* Adds a reference for the caller and returns `s`; constants and NULL are returned as they are. */
static inline char* MvmBytesRetain(char* s) {
  int32_t count = MvmBytesRefCount(s);
  if (s && count != MVM_CONSTANT_REFCOUNT) {
    ++count;
    memcpy(s - 8, &count, sizeof count);
  }
  return s;
}

/* Gives up one reference; the block is freed with the last. NULL and constants are ignored. */
static inline void MvmBytesRelease(char* s) {
  int32_t count = MvmBytesRefCount(s);
  if (!s || count == MVM_CONSTANT_REFCOUNT) return;
  if (--count <= 0) {
    free(s - 8);
    return;
  }
  memcpy(s - 8, &count, sizeof count);
}

/* Stores `value` (whose reference passes to the variable) into `*var`, releasing what it held. */
static inline void MvmBytesAssign(char** var, char* value) {
  char* old = *var;
  *var = value;
  MvmBytesRelease(old);
}

/* Appends `length` bytes to the string in `*var`. A string of which the variable holds the only
 * reference grows in place; a shared one or a constant is copied first, so other holders never see
 * the change. `data` must not point into the string itself. Returns 1, or 0 (variable unchanged) when memory
 * ran out or the length would pass INT32_MAX. */
static inline int MvmBytesAppend(char** var, const void* data, int32_t length) {
  char* s = *var;
  int32_t oldLength = MvmBytesLength(s);
  int32_t newLength;
  if (length <= 0) return 1;
  if (length > INT32_MAX - oldLength) return 0;
  newLength = oldLength + length;
  if (s && MvmBytesRefCount(s) == 1) {
    unsigned char* block = (unsigned char*)realloc(s - 8, (size_t)newLength + 9u);
    if (!block) return 0;
    memcpy(block + 4, &newLength, sizeof newLength);
    memcpy(block + 8 + oldLength, data, (size_t)length);
    block[(size_t)newLength + 8u] = 0;
    *var = (char*)(block + 8);
    return 1;
  } else {
    char* copy = MvmBytesMake(NULL, newLength);
    if (!copy) return 0;
    if (oldLength > 0) memcpy(copy, s, (size_t)oldLength);
    memcpy(copy + oldLength, data, (size_t)length);
    MvmBytesAssign(var, copy);
    return 1;
  }
}

/* ----- Records ------------------------------------------------------------------------------------ */

/* One entry of a character table. The program hands plug-ins the end codes of the input table as a
 * linked list of these; the list, its codes and texts belong to the program and stay valid until the
 * next SetVariables call. Plug-ins only read them. */
typedef struct TTableItem {
  char* Code;              /*  0: byte string, the entry's byte codes (may be NULL: matches nothing) */
  const void* Text;        /*  8: the program's text of the entry; opaque, never read by plug-ins */
  uint8_t Kind;            /* 16: 0 character, 1 line-break code, 2 end code */
  uint8_t Reserved[7];     /* 17: zero */
  struct TTableItem* Next; /* 24: next entry of the same list, NULL after the last */
} TTableItem;

/* One item of a string list. The item owns one reference to its string. */
typedef struct TTextString {
  char* Str;                /* 0: byte string, the item's bytes */
  struct TTextString* Next; /* 8: next item, NULL after the last */
} TTextString;

/* A list of byte strings; items are appended behind the last. The list owns its items. */
typedef struct StringList {
  TTextString* First; /*  0: NULL when empty */
  TTextString* Last;  /*  8: NULL when empty */
  int32_t Count;      /* 16: number of items */
} StringList;

/* A new empty list owned by the caller, or NULL when memory ran out. */
static inline StringList* MvmListMake(void) {
  return (StringList*)calloc(1, sizeof(StringList));
}

/* Appends an item holding `str` (the item takes over the caller's reference; NULL is the empty
 * string) and returns it, or returns NULL when memory ran out, in which case the caller keeps its
 * reference. */
static inline TTextString* MvmListAppend(StringList* list, char* str) {
  TTextString* item;
  if (!list) return NULL;
  item = (TTextString*)calloc(1, sizeof(TTextString));
  if (!item) return NULL;
  item->Str = str;
  if (list->Last)
    list->Last->Next = item;
  else
    list->First = item;
  list->Last = item;
  ++list->Count;
  return item;
}

/* Appends a new item holding a copy of `length` bytes of `data`. Returns the item or NULL. */
static inline TTextString* MvmListAppendBytes(StringList* list, const void* data, int32_t length) {
  char* str = MvmBytesMake(data, length);
  TTextString* item;
  if (length > 0 && !str) return NULL;
  item = MvmListAppend(list, str);
  if (!item) MvmBytesRelease(str);
  return item;
}

/* Releases every item's string reference, every item and the list itself. NULL is ignored. */
static inline void MvmListFree(StringList* list) {
  TTextString* item;
  if (!list) return;
  item = list->First;
  while (item) {
    TTextString* next = item->Next;
    MvmBytesRelease(item->Str);
    free(item);
    item = next;
  }
  list->First = list->Last = NULL;
  list->Count = 0;
  free(list);
}

/* ----- Exports -------------------------------------------------------------------------------------
 * A plug-in exports these seven functions by exact name, with C linkage and default visibility
 * (MVM_EXPORT below). Description is optional; the loader skips a module that lacks any other.
 *
 * void Description(char** var);
 *     Replaces the byte string in *var (releasing what it held) with a new one holding the plug-in's
 *     description in UTF-8, lines joined by CR LF. The caller owns the result.
 * uint32_t NeedEnd(void);
 *     Low byte not 0: strings without a fixed length may only be cut through a table with end codes.
 *     For method 8 the whole value is also the number of ROM bytes the last GetStrings consumed.
 * uint8_t GetMethod(void);
 *     0 terminated, 1 length byte + Len, 2 length byte + Len + 1, 3 two length-prefixed parts,
 *     8 any other format.
 * void SetVariables(const uint8_t* rom, int32_t romSize, const TTableItem* firstEnd,
 *                   int32_t maxEndCode, int32_t align);
 *     The ROM image (romSize bytes, owned by the program, valid until the next SetVariables), the
 *     input table's end codes (NULL for none) and their longest length (0 for none), the alignment.
 *     The plug-in stores them and must never read outside [rom, rom + romSize).
 * StringList* GetStrings(int32_t offset, int32_t length);
 *     The raw strings at `offset` (length: fixed string length, 0 for none), as a new list that the
 *     program owns until it hands it back to the same plug-in's DisposeStrings; NULL for none.
 * void DisposeStrings(StringList* list);
 *     Releases a list returned by GetStrings: items' string references, items, the list.
 * void GetData(char** var, const StringList* list);
 *     Replaces the byte string in *var (releasing what it held; it may hold earlier output) with the
 *     bytes to write into the ROM for the strings of `list`. `list` (NULL for none) stays the
 *     caller's and is only read. The caller owns the result.
 */
typedef void (*MvmDescriptionFn)(char** var);
typedef uint32_t (*MvmNeedEndFn)(void);
typedef uint8_t (*MvmGetMethodFn)(void);
typedef void (*MvmSetVariablesFn)(const uint8_t* rom, int32_t romSize, const TTableItem* firstEnd,
                                  int32_t maxEndCode, int32_t align);
typedef StringList* (*MvmGetStringsFn)(int32_t offset, int32_t length);
typedef void (*MvmDisposeStringsFn)(StringList* list);
typedef void (*MvmGetDataFn)(char** var, const StringList* list);

#define MVM_METHOD_TERMINATED 0
#define MVM_METHOD_BYTE_LENGTH 1
#define MVM_METHOD_BYTE_LENGTH_PLUS 2
#define MVM_METHOD_TWIN_LENGTH 3
#define MVM_METHOD_OTHER 8

#define MVM_KIND_CHAR 0
#define MVM_KIND_BREAK 1
#define MVM_KIND_END 2

#ifdef __cplusplus
#define MVM_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define MVM_EXPORT __attribute__((visibility("default")))
#endif

/* ----- Layout checks ------------------------------------------------------------------------------ */
#ifdef __cplusplus
#define MVM_LAYOUT_CHECK(cond, name) static_assert(cond, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define MVM_LAYOUT_CHECK(cond, name) _Static_assert(cond, #name)
#else
#define MVM_LAYOUT_CHECK(cond, name) typedef char mvm_layout_##name[(cond) ? 1 : -1]
#endif

MVM_LAYOUT_CHECK(sizeof(void*) == 8, pointers_are_8_bytes);
MVM_LAYOUT_CHECK(sizeof(TTableItem) == 32, table_item_size);
MVM_LAYOUT_CHECK(offsetof(TTableItem, Code) == 0, table_item_code);
MVM_LAYOUT_CHECK(offsetof(TTableItem, Text) == 8, table_item_text);
MVM_LAYOUT_CHECK(offsetof(TTableItem, Kind) == 16, table_item_kind);
MVM_LAYOUT_CHECK(offsetof(TTableItem, Next) == 24, table_item_next);
MVM_LAYOUT_CHECK(sizeof(TTextString) == 16, text_string_size);
MVM_LAYOUT_CHECK(offsetof(TTextString, Str) == 0, text_string_str);
MVM_LAYOUT_CHECK(offsetof(TTextString, Next) == 8, text_string_next);
MVM_LAYOUT_CHECK(sizeof(StringList) == 24, string_list_size);
MVM_LAYOUT_CHECK(offsetof(StringList, First) == 0, string_list_first);
MVM_LAYOUT_CHECK(offsetof(StringList, Last) == 8, string_list_last);
MVM_LAYOUT_CHECK(offsetof(StringList, Count) == 16, string_list_count);

#ifdef __cplusplus
} /* extern "C" */
} /* namespace mvm */
#endif

#endif /* MORVASK_PLUGIN_INTERFACE_H */
