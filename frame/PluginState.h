// A start-up service's state as reported to the crash reporter.
#pragma once

enum class PluginState { NOT_SET = 0, INITIALIZING = 1, READY = 2, NOT_INITIALIZED = 3 };
