/*
 * Describes the fields of a project, group, pointer table or pointer as editable rows and writes
 * typed values back into them. BuildPropertyRows chooses a builder by node kind; a row holds a
 * pointer to the live field together with its range, pick list and locks, while its text is a
 * cached rendering of that field. ApplyPropertyEdit checks the locks, hands the text to the pick
 * list, number, file or library branch, and then renders the text again from the field. Since rows
 * point straight into project objects, TargetAlive has to confirm the target before rows are read
 * or applied.
 */
#include "ui/property_rows.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>

#include "project/archive.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/hexunit.h"
#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// Free functions have no tr() of their own, so the translation context is named here; translations
// must be filed under it.
QString Tr(const char* text) {
  return QCoreApplication::translate("PropertyEditor", text);
}

// This is entry 0 of the table and dictionary lists, which ApplyPick turns into a null pointer.
QString NoneEntry() {
  return Tr("[Нет]");
}

const QStringList& TruthList() {
  // The order carries meaning: the position in the list is the stored value, 0 for FALSE and 1 for
  // TRUE.
  static const QStringList list{QStringLiteral("FALSE"), QStringLiteral("TRUE")};
  return list;
}

void RefuseWith(const QString& text) {
  // This just reports; the callers leave the field as it was.
  Report(ReportKind::Error, "", -1, W(text));
}

bool IsNumberKind(uint8_t kind) {
  // Relies on the number kinds having the lowest values, up to valInteger. A new kind placed below
  // it would be treated as a number.
  return kind <= valInteger;
}

bool IsTruthRow(const PropertyRow& row) {
  // Truth rows carry no mark of their own; they are recognized by kind, range and list together,
  // so RowMaker::Truth must keep setting all three.
  return row.value.Kind == valByte && row.value.Minimum == 0 && row.value.Maximum == 1 &&
         row.pickList == TruthList();
}

// The variable type whose bytes a number kind reads.
uint8_t VarTypeOfKind(uint8_t kind) {
  switch (kind) {
    case valWord:
      return varWord;
    case valShortInt:
      return varShortInt;
    case valSmallInt:
      return varSmallInt;
    case valInteger:
    case valHex:
      return varLongInt;
    default:
      return varByte;
  }
}

uint8_t KindOfVarType(uint8_t varType) {
  // The reverse of VarTypeOfKind for variable types. The two switches must agree, or a variable
  // would be read with another width than its row's range was chosen for.
  switch (varType) {
    case varWord:
      return valWord;
    case varShortInt:
      return valShortInt;
    case varSmallInt:
      return valSmallInt;
    case varLongInt:
      return valInteger;
    default:
      return valByte;
  }
}

// Merges several lambdas into one visitor for std::visit: the lambda matching the held alternative
// is called, and a generic one takes the rest.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the visitor be written as a plain list of lambdas, without naming their types.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The number a row holds; nullopt for rows that hold no number or a variable outside the bytes.
std::optional<int32_t> ReadNumber(const PropertyRow& row) {
  // Unsigned values above INT32_MAX come out negative, but the bits survive: 0x80000000 becomes
  // INT32_MIN, and WriteNumber and HexText cast it back.
  return std::visit(Overloaded{[](int32_t* p) -> std::optional<int32_t> { return *p; },
                               [](uint32_t* p) -> std::optional<int32_t> { return static_cast<int32_t>(*p); },
                               [](uint8_t* p) -> std::optional<int32_t> { return *p; },
                               [](bool* p) -> std::optional<int32_t> { return *p ? 1 : 0; },
                               [&row](const VariableField& v) -> std::optional<int32_t> {
                                 // The row's kind decides how many bytes are read and whether they
                                 // are signed, so it has to fit the variable's type.
                                 return ReadVariable(*v.variables, v.slot, VarTypeOfKind(row.value.Kind));
                               },
                               [](auto) -> std::optional<int32_t> { return std::nullopt; }},
                    row.field);
}

// Stores a number that was checked against the row's range, with the width of the field.
void WriteNumber(PropertyRow& row, int32_t value) {
  // The casts to narrower fields drop high bits without notice, which is why the range check must
  // come first. Rows that hold no number are left alone.
  std::visit(
      Overloaded{
          [value](int32_t* p) { *p = value; }, [value](uint32_t* p) { *p = static_cast<uint32_t>(value); },
          [value](uint8_t* p) { *p = static_cast<uint8_t>(value); }, [value](bool* p) { *p = value != 0; },
          [value](VariableField& v) { WriteVariable(*v.variables, v.slot, value); }, [](auto) {}},
      row.field);
}

QString HexText(int32_t value) {
  // The cast to unsigned makes negative numbers show their bits: 5 gives h05, 256 gives h100 and
  // -1 gives hFFFFFFFF.
  return QStringLiteral("h") +
         QString::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(2, u'0');
}

QString NameOf(const TTable* table) {
  // A null pointer shows the same text as the first pick entry, so the combo box finds it in its
  // list.
  return table ? QUtf8(table->Name) : NoneEntry();
}
QString NameOf(const TGroup* group) {
  return group ? QUtf8(group->Name) : NoneEntry();
}

// Latin a-z in upper case; every other character stays.
QString FoldLatin(const QString& text) {
  QString folded = text;
  for (QChar& c : folded)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  return folded;
}

// The pick entry the text names: an exact match first, then one equal after folding Latin letters
// (so that of two entries differing only in case the one typed exactly wins).
int FindPick(const QStringList& list, const QString& text, bool caseSensitive) {
  // With the list "Main", "MAIN", typing "MAIN" gives 1, while "main" matches neither exactly and
  // gives 0, the first entry equal after folding.
  const int exact = static_cast<int>(list.indexOf(text));
  if (exact >= 0 || caseSensitive) return exact;
  const QString folded = FoldLatin(text);
  for (int i = 0; i < list.size(); ++i)
    if (FoldLatin(list[i]) == folded) return i;
  return -1;
}

// The dictionary groups a pointer table may use, in project order.
std::vector<TGroup*> DictionaryGroups(const TMorvaskProject& project, const TGroup* exclude) {
  // Used both to fill the pick list and to resolve a pick: entry n of the list stands for groups[n
  // - 1]. Filter and order must therefore be the same in both places.
  std::vector<TGroup*> groups;
  for (TGroup& group : project.Groups)
    if (group.IsDictionary && &group != exclude) groups.push_back(&group);
  return groups;
}

QStringList TablePickList(const TMorvaskProject& project) {
  // The extra first entry shifts the tables by one: table i is entry i + 1, and ApplyPick
  // subtracts it again.
  QStringList list{NoneEntry()};
  for (const TTable& table : project.Tables) list.append(QUtf8(table.Name));
  return list;
}

// Appends rows to the caller's vector. A returned reference is good until the next row is added,
// as the vector may then move its contents, so finish one row before making the next.
class RowMaker {
 public:
  explicit RowMaker(std::vector<PropertyRow>& rows) : rows_(rows) {}

  // The kind must suit the type behind the field pointer, because DisplayText and ApplyPick fetch
  // the field by kind without checking for a mismatch.
  PropertyRow& Add(const char* name, uint8_t kind, PropertyField field, int32_t minimum = 0,
                   int32_t maximum = INT32_MAX) {
    PropertyRow& row = rows_.emplace_back();
    row.name = QString::fromUtf8(name);
    row.value.Kind = kind;
    row.value.Minimum = minimum;
    row.value.Maximum = maximum;
    row.field = field;
    return row;
  }
  PropertyRow& Truth(const char* name, bool* field) {
    PropertyRow& row = Add(name, valByte, field, 0, 1);
    row.pickList = TruthList();
    return row;
  }
  PropertyRow& Table(const char* name, TTable** field, const TMorvaskProject& project,
                     const QStringList& tables) {
    PropertyRow& row = Add(name, valTable, field);
    row.value.Owner = &project.Tables;
    row.pickList = tables;
    return row;
  }

 private:
  std::vector<PropertyRow>& rows_;
};

void ProjectRows(RowMaker& make, TMorvaskProject& project) {
  // The rows keep the filter in UTF-8; the grid's ChooseFile converts it back to UTF-16 for the
  // dialog.
  const Bytes filter = Utf16ToUtf8(RomFileFilter());
  make.Add("mvInputRom", valFile, &project.InputRom).value.Filter = filter;
  make.Add("mvOutputRom", valFile, &project.OutputRom).value.Filter = filter;
  // The minimum is 0, so the list position is the stored value: picking SHIFT-JIS stores 2.
  make.Add("mvCoding", valByte, &project.Coding, 0, 2).pickList = {
      QStringLiteral("ANSI"), QStringLiteral("UNICODE"), QStringLiteral("SHIFT-JIS")};
  // The full 32-bit range is allowed, so a value with the top bit set, which reads as negative, is
  // not refused.
  make.Add("mvFlags", valHex, &project.Flags, INT32_MIN, INT32_MAX);
}

void GroupRows(RowMaker& make, TGroup& group, const std::vector<Bytes>& pluginNames) {
  PropertyRow& library = make.Add("grLibrary", valLibrary, &group.Library);
  // Without plug-ins the list stays empty, and ApplyPropertyEdit then takes the name as typed.
  for (const Bytes& name : pluginNames) library.pickList.append(QUtf8(name));
  // The plug-in can be changed as long as no pointer table of the group holds pointers;
  // RowEditable checks this.
  library.lockedByGroup = &group;
  make.Truth("grIsDictionary", &group.IsDictionary);
}

void PointerTableRows(RowMaker& make, TPointerTable& table, const TGroup* group,
                      const TMorvaskProject& project) {
  // Values outside what the rows accept come from damaged files; the rows show and keep them clamped.
  table.Interval = std::clamp(table.Interval, 0, kMaxInterval);
  // The clamps change the table itself. Their limits repeat those of the rows below, so the two
  // have to be changed together.
  table.ShiftLeft = std::clamp(table.ShiftLeft, 0, 31);
  table.Multiply = std::clamp(table.Multiply, 1, 8);
  table.Align = std::clamp(table.Align, 1, 2);
  table.StringLength = std::clamp(table.StringLength, 0, 1024);

  const QStringList tables = TablePickList(project);
  make.Table("ptInputTable", &table.InputTable, project, tables);
  make.Table("ptOutputTable", &table.OutputTable, project, tables);
  PropertyRow& dictionary = make.Add("ptDictionary", valDictionary, &table.Dictionary);
  dictionary.value.Owner = &project.Groups;
  // The row remembers the table's own group, which is left out of the list, so that ApplyPick
  // filters the groups in the same way.
  dictionary.value.Exclude = group;
  dictionary.pickList = QStringList{NoneEntry()};
  for (const TGroup* g : DictionaryGroups(project, group)) dictionary.pickList.append(QUtf8(g->Name));

  // Rows passed through this helper take input while the table has no pointers; the others stay
  // editable afterwards.
  auto locked = [&table](PropertyRow& row) { row.lockedBy = &table; };
  PropertyRow& size = make.Add("ptPointerSize", valInteger, &table.PointerSize, 0, 4);
  size.pickList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                   QStringLiteral("4")};
  locked(size);
  locked(make.Add("ptReference", valHex, &table.Reference, INT32_MIN, INT32_MAX));
  // The sum is made in 64 bits so it cannot wrap, then clamped so the minimum never exceeds
  // kMaxInterval. With AfterUsed 4 and BeforeUsed 2 the smallest interval accepted is 6.
  const int64_t used = static_cast<int64_t>(table.Parameters.AfterUsed) + table.Parameters.BeforeUsed;
  make.Add("ptInterval", valInteger, &table.Interval,
           static_cast<int32_t>(std::clamp<int64_t>(used, 0, kMaxInterval)), kMaxInterval);
  locked(make.Add("ptShiftLeft", valInteger, &table.ShiftLeft, 0, 31));
  make.Add("ptMultiply", valInteger, &table.Multiply, 1, 8);
  locked(make.Add("ptAlign", valInteger, &table.Align, 1, 2));
  locked(make.Add("ptStringLength", valInteger, &table.StringLength, 0, 1024));
  locked(make.Truth("ptMotorola", &table.Motorola));
  locked(make.Truth("ptSigned", &table.Signed));
  locked(make.Truth("ptPunType", &table.PunType));
  locked(make.Truth("ptAutoStart", &table.AutoStart));
  make.Truth("ptSeekSame", &table.SeekSame);
  locked(make.Truth("ptPtrToPtr", &table.PtrToPtr));
}

void PointerRows(RowMaker& make, TPointer& pointer, const TPointerTable& table,
                 const TMorvaskProject& project) {
  const QStringList tables = TablePickList(project);
  make.Table("pnInputTable", &pointer.InputTable, project, tables);
  make.Table("pnOutputTable", &pointer.OutputTable, project, tables);
  make.Truth("pnFixed", &pointer.Fixed);
  // Position and reference are for display: RowEditable rejects them, and applying such a row
  // merely renders its text again.
  make.Add("pnPosition", valHex, &pointer.Position).value.Editable = false;
  make.Add("pnReference", valHex, &pointer.Reference).value.Editable = false;
  // Slots and parameters are walked in step, so VariableSlots has to return one slot per item, in
  // the same order.
  const std::vector<VariableSlot> slots = VariableSlots(table);
  int i = 0;
  for (const TParameter& variable : table.Parameters.Items) {
    const uint8_t kind = KindOfVarType(variable.VarType);
    // The variable's type sets the limits: 40000 is accepted for a varWord variable and refused
    // for a varSmallInt one.
    const auto [minimum, maximum] = [kind]() -> std::pair<int32_t, int32_t> {
      switch (kind) {
        case valWord:
          return {0, 65535};
        case valShortInt:
          return {-128, 127};
        case valSmallInt:
          return {-32768, 32767};
        case valInteger:
          return {INT32_MIN, INT32_MAX};
        default:
          return {0, 255};
      }
    }();
    // The slot comes from the table but the bytes from this pointer, so a slot may lie outside
    // them; such a row shows empty and takes no input.
    PropertyRow& row = make.Add("", kind, VariableField{&pointer.Variables, slots[static_cast<size_t>(i++)]},
                                minimum, maximum);
    row.name = QUtf8(variable.Name);
  }
}

}  // namespace

bool HasPropertyRows(NodeKind kind) {
  // Must name the same kinds as the switch in BuildPropertyRows, as the grid hides itself for the
  // others.
  return kind == nodeProject || kind == nodeGroup || kind == nodePointerTable || kind == nodePointer;
}

std::vector<PropertyRow> BuildPropertyRows(const PropertyTarget& target,
                                           const std::vector<Bytes>& pluginNames) {
  std::vector<PropertyRow> rows;
  if (!target.data || !target.project) return rows;
  RowMaker make(rows);
  // The data pointer is untyped and is cast by kind alone, so kind and data must come from the
  // same node.
  switch (target.kind) {
    case nodeProject:
      ProjectRows(make, *target.project);
      break;
    case nodeGroup:
      GroupRows(make, *static_cast<TGroup*>(target.data), pluginNames);
      break;
    case nodePointerTable:
      PointerTableRows(make, *static_cast<TPointerTable*>(target.data), target.group, *target.project);
      break;
    case nodePointer:
      // The table describes the pointer's variables, so without it there are no rows.
      if (target.pointerTable)
        PointerRows(make, *static_cast<TPointer*>(target.data), *target.pointerTable, *target.project);
      break;
    default:
      break;
  }
  // Done last because DisplayText needs the pick lists, which the builders fill in after adding a
  // row.
  for (PropertyRow& row : rows) row.text = DisplayText(row);
  return rows;
}

bool RowEditable(const PropertyRow& row) {
  if (!row.value.Editable) return false;
  // The locks are read from the live objects at each call, so the answer changes as pointers come
  // and go. The model caches it for painting.
  if (row.lockedBy && !row.lockedBy->Pointers.Empty()) return false;
  if (row.lockedByGroup)
    for (const TPointerTable& table : row.lockedByGroup->PointerTables)
      if (!table.Pointers.Empty()) return false;
  // A variable can be edited if its slot lies within the bytes this pointer has.
  if (const auto* variable = std::get_if<VariableField>(&row.field))
    return SlotInside(*variable->variables, variable->slot);
  return true;
}

QString DisplayText(const PropertyRow& row) {
  const uint8_t kind = row.value.Kind;
  if (IsNumberKind(kind)) {
    const std::optional<int32_t> value = ReadNumber(row);
    if (!value) return {};  // a variable whose bytes the pointer does not have
    if (row.pickList.isEmpty()) return QString::number(*value);
    if (IsTruthRow(row)) return TruthList()[*value != 0 ? 1 : 0];
    // Subtracted in 64 bits to avoid overflow. With minimum 0, a coding of 2 shows entry 2,
    // SHIFT-JIS; a stored 7 is past the list and shows as "7".
    const int64_t index = static_cast<int64_t>(*value) - row.value.Minimum;
    if (index < 0) return row.pickList.first();  // a pointer size of 0 or less shows "0"
    if (index < row.pickList.size()) return row.pickList[static_cast<qsizetype>(index)];
    return QString::number(*value);
  }
  switch (kind) {
    case valHex: {
      const std::optional<int32_t> value = ReadNumber(row);
      return value ? HexText(*value) : QString();
    }
    case valLibrary: {
      // get_if returns null for another field type, so this dereference, like those below, counts
      // on kind and field having been paired correctly when the row was made.
      const Bytes& name = **std::get_if<Bytes*>(&row.field);
      // An empty plug-in shows the first offered one; the model takes it when the row is applied.
      if (name.empty()) return row.pickList.isEmpty() ? QString() : row.pickList.first();
      return QUtf8(name);
    }
    case valFile:
      return QUtf8(**std::get_if<Bytes*>(&row.field));
    case valTable:
      return NameOf(**std::get_if<TTable**>(&row.field));
    case valDictionary:
      return NameOf(**std::get_if<TGroup**>(&row.field));
    default:
      return {};
  }
}

bool RefreshRow(PropertyRow& row) {
  // A pinned text is the hexadecimal form left by a refused entry. It stays until the row is
  // applied again, set by SetFileRow or rebuilt.
  if (row.textPinned) return false;
  QString text = DisplayText(row);
  if (text == row.text) return false;
  row.text = std::move(text);
  return true;
}

namespace {

// Returns whether the field really changed; the grid marks the project unsaved on that answer, so
// picking the current value again has no effect.
bool ApplyPick(PropertyRow& row, int index, const TMorvaskProject& project) {
  const uint8_t kind = row.value.Kind;
  if (IsNumberKind(kind)) {
    // The inverse of the index computed in DisplayText: the list position plus the minimum.
    const int32_t value = static_cast<int32_t>(static_cast<int64_t>(index) + row.value.Minimum);
    if (ReadNumber(row) == value) return false;
    WriteNumber(row, value);
    return true;
  }
  switch (kind) {
    case valLibrary:
    case valFile: {
      // The entry itself, not the typed text: plug-ins are found by their exact file name.
      Bytes& field = **std::get_if<Bytes*>(&row.field);
      const Bytes value = U8(row.pickList[index]);
      if (field == value) return false;
      field = value;
      return true;
    }
    case valTable: {
      TTable*& field = **std::get_if<TTable**>(&row.field);
      TTable* value = index == 0 ? nullptr : TableAt(project, index - 1);
      if (index != 0 && !value) return false;  // the tables changed under the list
      if (field == value) return false;
      field = value;
      return true;
    }
    case valDictionary: {
      TGroup*& field = **std::get_if<TGroup**>(&row.field);
      // The groups are collected anew, while the list dates from when the rows were built. With
      // two groups, indexes 0 to 2 are valid; a larger one means the list is out of date.
      const std::vector<TGroup*> groups = DictionaryGroups(project, row.value.Exclude);
      if (index > static_cast<int>(groups.size())) return false;
      TGroup* value = index == 0 ? nullptr : groups[static_cast<size_t>(index - 1)];
      if (field == value) return false;
      field = value;
      return true;
    }
    default:
      return false;
  }
}

bool ApplyNumber(PropertyRow& row, const QString& typed) {
  const std::optional<int32_t> current = ReadNumber(row);
  // A variable outside the pointer's bytes has nothing to compare with or write to.
  if (!current) return false;
  const ParsedNumber parsed = ParseNumber(U8(typed));
  if (parsed.Status == NumberStatus::BadHex) {
    RefuseWith(Tr("Неверное шеснадцатиричное значение."));
    // The current value is shown in hexadecimal even in a decimal row, 5 as h05, and the pin keeps
    // ApplyPropertyEdit from rendering it again as "5".
    row.text = HexText(*current);
    row.textPinned = true;
    return false;
  }
  if (parsed.Status == NumberStatus::BadDecimal) {
    RefuseWith(Tr("Неверное числовое значение."));
    return false;
  }
  // Both limits are inclusive, and a value outside them is refused rather than clamped.
  if (parsed.Value < row.value.Minimum || parsed.Value > row.value.Maximum) {
    RefuseWith(Tr("Число вне диапазона %1..%2.").arg(row.value.Minimum).arg(row.value.Maximum));
    return false;
  }
  // Leaving a row applies it even if unedited, so an equal value must not count as a change.
  if (parsed.Value == *current) return false;
  WriteNumber(row, parsed.Value);
  return true;
}

bool ApplyFile(PropertyRow& row, const QString& typed) {
  Bytes& field = **std::get_if<Bytes*>(&row.field);
  const Bytes path = U8(typed);
  // An unchanged path is left alone even when the file is missing: leaving the row must not
  // report it again and again.
  if (path == field) return false;
  // An empty text is not stored and gives no message; the caller then puts the stored path back
  // into the cell.
  if (!path.empty() && FileExists(path)) {
    field = path;
    return true;
  }
  if (!path.empty()) RefuseWith(Tr("Файл \"%1\" не найден.").arg(typed));
  return false;
}

}  // namespace

PropertyApply ApplyPropertyEdit(PropertyRow& row, const QString& typed, const TMorvaskProject& project) {
  PropertyApply result;
  // The pin belongs to the previous attempt. It is cleared first so that only a refusal in this
  // call can keep its own text.
  row.textPinned = false;
  if (!RowEditable(row)) {
    // A locked row drops the typed text and shows the stored value again, without a message.
    row.text = DisplayText(row);
    return result;
  }
  // Set before the outcome is known; the grid looks at it only when the value changed.
  result.redisplay = true;
  // The list is checked before the kind, so a number row with a list accepts its entries alone:
  // "1" typed into a FALSE/TRUE row is refused.
  if (!row.pickList.isEmpty()) {
    const int index = FindPick(row.pickList, typed, row.value.CaseSensitive);
    if (index < 0)
      RefuseWith(Tr("Строки \"%1\" нет в списке.").arg(typed));
    else
      result.changed = ApplyPick(row, index, project);
  } else if (IsNumberKind(row.value.Kind) || row.value.Kind == valHex) {
    result.changed = ApplyNumber(row, typed);
  } else if (row.value.Kind == valFile) {
    result.changed = ApplyFile(row, typed);
  } else if (row.value.Kind == valLibrary) {
    // Only without loaded plug-ins: the name is taken as typed.
    Bytes& field = **std::get_if<Bytes*>(&row.field);
    const Bytes name = U8(typed);
    // Compared before the assignment, which would otherwise make the two equal.
    result.changed = field != name;
    field = name;
  }
  // Runs after refusals too, so refused input disappears and the cell again shows what the field
  // holds.
  if (!row.textPinned) row.text = DisplayText(row);
  return result;
}

void SetFileRow(PropertyRow& row, const std::string& path) {
  // Stores the path without ApplyFile's existence check; ChooseFile passes the path the dialog
  // returned. The caller still has to repaint the row and mark the project unsaved.
  if (Bytes* const* field = std::get_if<Bytes*>(&row.field)) **field = path;
  row.textPinned = false;
  row.text = DisplayText(row);
}

bool TargetAlive(const ProjectList& projects, const PropertyTarget& target) {
  // Ownership is followed from the outside in: a pointer is dereferenced only after its container
  // has confirmed it. The order matters, because a target whose object was deleted still holds the
  // old addresses.
  if (!target.project || !projects.Contains(target.project) || !target.data) return false;
  const TMorvaskProject& project = *target.project;
  switch (target.kind) {
    case nodeProject:
      // For a project node both pointers refer to the same object.
      return target.data == target.project;
    case nodeGroup:
      return project.Groups.Contains(static_cast<const TGroup*>(target.data));
    case nodePointerTable:
    case nodePointer: {
      if (!target.group || !project.Groups.Contains(target.group)) return false;
      // A table node has the table in data; a pointer node has the pointer there and its table in
      // pointerTable.
      const auto* table = target.kind == nodePointerTable ? static_cast<const TPointerTable*>(target.data)
                                                          : target.pointerTable;
      if (!table || !target.group->PointerTables.Contains(table)) return false;
      // The table is known to exist by now, so its pointers can be searched.
      return target.kind == nodePointerTable ||
             table->Pointers.Contains(static_cast<const TPointer*>(target.data));
    }
    default:
      return false;
  }
}

}  // namespace mv::ui
