namespace torvane_harness_library { int anchor = 0; }
