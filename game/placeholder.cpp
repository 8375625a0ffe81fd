// Keeps the game library non-empty while subsystem folders are being filled.
namespace torvane_game_library { int anchor = 0; }
