// Keeps the game library non-empty while its folders fill up.
namespace fh { int game_anchor = 0; }
