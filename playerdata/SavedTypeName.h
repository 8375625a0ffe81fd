// The type name that record keys and load errors carry: a saved record's own type tag, else the type's name.
#pragma once

#include <string>

#include "platform/type_name.h"

template <class T>
std::string SavedTypeName()
{
    if constexpr (requires { T::kRecordType; }) return std::string(T::kRecordType);
    else return TypeName<T>();
}
