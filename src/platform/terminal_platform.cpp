// The terminal platform on ncursesw.
