// Registers the component types of the player data that content may create by name.
#pragma once

class TypeRegistry;

void RegisterPlayerDataTypes(TypeRegistry& types);
