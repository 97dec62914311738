/*
 * Maps the value kinds and result kinds of the bridge to their Java spellings, and a value's kind
 * to the result kind it satisfies, with one switch over the enumerators for each mapping.
 */
#include "bridge/jtype.h"

namespace bridge {

std::string_view JTypeName(JType type) {
  switch (type) {
    case JType::Null: return "null";
    case JType::Bool: return "boolean";
    case JType::Int: return "int";
    case JType::Long: return "long";
    case JType::Float: return "float";
    case JType::Double: return "double";
    case JType::String: return "String";
    case JType::Object: return "Object";
    case JType::StringArray: return "String[]";
  }
  // Reached only for a number outside the enumerators, such as one made by a cast. The switch has
  // no default, so a compiler can warn when a new kind is left out.
  return "?";
}

std::string_view ReturnsName(Returns returns) {
  switch (returns) {
    case Returns::Nothing: return "void";
    case Returns::Bool: return "boolean";
    case Returns::Int: return "int";
    case Returns::Long: return "long";
    case Returns::Float: return "float";
    case Returns::Double: return "double";
    case Returns::String: return "String";
    case Returns::Object: return "Object";
    case Returns::StringArray: return "String[]";
    case Returns::Any: return "any";
  }
  return "?";
}

Returns ReturnsOf(JType type) {
  switch (type) {
    // Null carries no kind of its own, so callers that need a null String or object result must
    // choose that kind themselves.
    case JType::Null: return Returns::Nothing;
    case JType::Bool: return Returns::Bool;
    case JType::Int: return Returns::Int;
    case JType::Long: return Returns::Long;
    case JType::Float: return Returns::Float;
    case JType::Double: return Returns::Double;
    case JType::String: return Returns::String;
    case JType::Object: return Returns::Object;
    case JType::StringArray: return Returns::StringArray;
  }
  return Returns::Nothing;
}

}  // namespace bridge
