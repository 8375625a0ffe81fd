namespace torvane_content_library { int anchor = 0; }
