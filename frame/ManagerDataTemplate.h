// The empty starting point of a new persistent manager.
#pragma once

#include "frame/Singleton.h"

class ManagerDataTemplate : public Singleton<ManagerDataTemplate> {};
