// Makes the framework's own page types known to the runtime type registry, so that scenes, buttons and toasts
// can name them by their full type name.
#pragma once

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& types);
