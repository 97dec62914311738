#pragma once
// Member-table entry for a field that a record inherits from a base record.
//
// `records::Member<&Derived::field>` would cast the record pointer to the
// base class the field is declared in, which is only right when the base sits
// at the start of the derived object. This entry casts to the derived record
// first and lets the language find the base subobject.

#include <string_view>

#include "sdk/core/records.h"

namespace orvex::records {

/// One member of `Derived`, read and written through `Field` (a pointer to a
/// member of `Derived` or of one of its bases).
template <class Derived, auto Field>
MemberInfo InheritedMember(std::string_view jsonName) {
  return MemberInfo{
      jsonName,
      [](Reader& r, void* record) { Read(r, static_cast<Derived*>(record)->*Field); },
      [](Writer& w, const void* record) { Write(w, static_cast<const Derived*>(record)->*Field); }};
}

}  // namespace orvex::records
