// platform/type_name.h: a type's full name as text ("ZUNO::Singleton<ManagerSaveGame>", "UIGarage"), the same for
// the static form TypeName<T>() and the dynamic form TypeNameOf(object). Resources and breadcrumbs use it.
#pragma once

#include <string>
#include <typeinfo>

namespace detail {
std::string Demangle(const char* mangled);
}  // namespace detail

template <class T>
std::string TypeName()
{
    return detail::Demangle(typeid(T).name());
}

template <class T>
std::string TypeNameOf(const T& object)
{
    return detail::Demangle(typeid(object).name());
}
