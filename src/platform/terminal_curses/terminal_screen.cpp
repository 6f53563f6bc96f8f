#include "platform/terminal_curses/terminal_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

namespace se::terminal {

namespace {

// The text screen's colour numbers 0-7 (black, blue, green, cyan, red,
// magenta, brown, white) as curses colours; 8-15 are the bright ones.
constexpr short CursesColourOf[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The lines of the notice on a terminal of rows x cols: "Terminal too
// small: 80 x 24 needed, this one is 70 x 20" (columns first, as the need
// is given) on one line where it fits; on a narrower terminal each half of
// it on a line of its own, and a half too long for a line wraps between
// words, never inside a size, so that both sizes stay readable.
std::vector<std::string> tooSmallNoticeLines(int rows, int cols) {
    const std::vector<std::vector<std::string>> halves = {
        {"Terminal", "too", "small:", "80 x 24", "needed,"},
        {"this", "one", "is", std::to_string(cols) + " x " + std::to_string(rows)}};
    const std::size_t width = cols > 0 ? static_cast<std::size_t>(cols) : 0;
    const auto joined = [](const std::vector<std::string>& words) {
        std::string line;
        for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
        return line;
    };
    const std::string whole = joined(halves[0]) + " " + joined(halves[1]);
    if (whole.size() <= width) return {whole};
    std::vector<std::string> lines;
    for (const std::vector<std::string>& half : halves) {
        bool startsLine = true;
        for (const std::string& word : half) {
            if (!startsLine && lines.back().size() + 1 + word.size() <= width) {
                lines.back() += " " + word;
            } else {
                lines.push_back(word.substr(0, width));
            }
            startsLine = false;
        }
    }
    return lines;
}

}  // namespace

TerminalScreen::TerminalScreen() {
    glyphs_ = chooseGlyphs(localeEncodes);
    colours_ = has_colors();
    if (!colours_) return;
    const int foregrounds = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? 16 : 8;
    brightColours_ = foregrounds == 16;
    // Every pair is made at the start, so a pair in use never changes its
    // colours. Pair 0 means the terminal's own default colours and is used
    // only when the terminal has no pair to spare for white on black.
    const bool spareForAll = COLOR_PAIRS > foregrounds * 8;
    int next = 1;
    for (int fg = 0; fg < foregrounds; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            int pair = 0;
            if (spareForAll || !(fg == 7 && bg == 0)) {
                pair = next++;
                short cursesFg = static_cast<short>(CursesColourOf[fg % 8] + (fg >= 8 ? 8 : 0));
                init_pair(static_cast<short>(pair), cursesFg, CursesColourOf[bg]);
            }
            pairs_[static_cast<std::size_t>(fg * 8 + bg)] = pair;
        }
    }
    if (!brightColours_) {
        for (int fg = 8; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                pairs_[static_cast<std::size_t>(fg * 8 + bg)] = pairs_[static_cast<std::size_t>((fg - 8) * 8 + bg)];
    }
}

void TerminalScreen::drawRun(int row, int firstCol, int lastCol, const CellBuffer& buffer) {
    std::array<cchar_t, ScreenCols> run{};
    for (int col = firstCol; col <= lastCol; ++col) {
        const Cell& cell = buffer.at(row, col);
        const int fg = cell.fg & 15;
        const int bg = cell.bg & 7;
        attr_t attributes = A_NORMAL;
        short pair = 0;
        if (cell.fg & 16) attributes |= A_BLINK;
        if (colours_) {
            pair = static_cast<short>(pairOf(fg, bg));
            if (fg >= 8 && !brightColours_) attributes |= A_BOLD;
        } else {
            // Without colours: a light background shows reversed, a bright
            // foreground bold.
            if (bg != 0) attributes |= A_REVERSE;
            if (fg >= 8) attributes |= A_BOLD;
        }
        const Glyph& chosen = glyphs_[cell.ch];
        wchar_t glyph[2] = {static_cast<wchar_t>(chosen.value), L'\0'};
        if (chosen.kind == Glyph::Kind::LineDrawing) {
            // The terminal's line-drawing character, or the plain character
            // curses puts in its place on a terminal that has none.
            const chtype drawn = NCURSES_ACS(static_cast<unsigned char>(chosen.value));
            glyph[0] = static_cast<wchar_t>(drawn & A_CHARTEXT);
            attributes |= drawn & A_ATTRIBUTES;
        }
        setcchar(&run[static_cast<std::size_t>(col - firstCol)], glyph, attributes, pair, nullptr);
    }
    // The cells go in as they are, in one call for the run, and the cursor
    // stays: the last cell of the screen is drawn like any other.
    mvadd_wchnstr(row - 1, firstCol - 1, run.data(), lastCol - firstCol + 1);
}

void TerminalScreen::showTooSmall() {
    clear();
    const std::vector<std::string> lines = tooSmallNoticeLines(LINES, COLS);
    const int first = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].size());
        const int col = COLS > length ? (COLS - length) / 2 : 0;
        mvaddstr(first + static_cast<int>(i), col, lines[i].c_str());
    }
    curs_set(0);
    shownCursor_ = 0;
    refresh();
}

void TerminalScreen::present(const CellBuffer& buffer) {
    if (LINES < ShownRowsAtLeast || COLS < ScreenCols) {
        if (!showingNotice_) showTooSmall();
        showingNotice_ = true;
        shownValid_ = false;
        return;
    }
    if (showingNotice_ || !shownValid_) {
        clear();  // the whole terminal is drawn again from nothing
        showingNotice_ = false;
        shownValid_ = false;
    }
    // At 24 rows the status line is left off.
    const int shownRows = std::min(LINES, ScreenRows);
    // Each row's cells from its first to its last changed one go to curses
    // together.
    for (int row = 1; row <= shownRows; ++row) {
        int firstChanged = 0;
        int lastChanged = 0;
        for (int col = 1; col <= ScreenCols; ++col) {
            const Cell& cell = buffer.at(row, col);
            Cell& shown = shown_[static_cast<std::size_t>((row - 1) * ScreenCols + (col - 1))];
            if (shownValid_ && shown == cell) continue;
            if (firstChanged == 0) firstChanged = col;
            lastChanged = col;
            shown = cell;
        }
        if (firstChanged != 0) drawRun(row, firstChanged, lastChanged, buffer);
    }
    shownValid_ = true;

    // A cursor on a row the terminal does not show is not shown.
    const int visible = buffer.cursorVisible() && buffer.cursorRow() <= shownRows ? 1 : 0;
    if (visible != shownCursor_) {
        curs_set(visible);
        shownCursor_ = visible;
    }
    move(std::min(buffer.cursorRow(), shownRows) - 1, buffer.cursorCol() - 1);
    refresh();
}

}  // namespace se::terminal
