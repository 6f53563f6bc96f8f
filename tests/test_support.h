#pragma once
// Small helpers for tests: a temporary folder and screen reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/field.h"
#include "outcome/program_end.h"
#include "virtual_platform.h"
#include "text/cp437.h"

namespace se {
// A field in a test's message: its number.
inline void PrintTo(Field field, std::ostream* out) { *out << "field " << numberOf(field); }
}  // namespace se

namespace se::test {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("se-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A screen row as UTF-8, all 80 cells: box lines read as they look.
inline std::string rowUtf8(const Terminal& terminal, int row) { return utf8OfCp437(terminal.screen().rowText(row)); }

// Cells from..to of a row as UTF-8.
inline std::string cellsUtf8(const Terminal& terminal, int row, int fromCol, int toCol) {
    return utf8OfCp437(terminal.screen().rowText(row).substr(fromCol - 1, toCol - fromCol + 1));
}

// Compares the colours of every cell with the pair expectedAt(row, col)
// gives (cells it gives nothing for are not looked at), as failures of the
// running test that name the cell; after five wrong cells it stops looking.
inline void expectColours(const Terminal& terminal,
                          const std::function<std::optional<ColourPair>(int row, int col)>& expectedAt) {
    int wrong = 0;
    for (int row = 1; row <= ScreenRows && wrong < 5; ++row) {
        for (int col = 1; col <= ScreenCols && wrong < 5; ++col) {
            const std::optional<ColourPair> want = expectedAt(row, col);
            if (!want) continue;
            const Cell& c = terminal.screen().at(row, col);
            if (c.fg != want->fg || c.bg != want->bg) {
                ++wrong;
                ADD_FAILURE() << "row " << row << " column " << col << ": " << int{c.fg} << " on " << int{c.bg}
                              << ", expected " << want->fg << " on " << want->bg;
            }
        }
    }
}

}  // namespace se::test

// The keys by name, for scripts of key presses.
namespace se::test::keys {
constexpr Key Tab = charKey(KeyTab);
constexpr Key ShiftTab = scanKey(ScanShiftTab);
constexpr Key Enter = charKey(KeyEnter);
constexpr Key Esc = charKey(KeyEsc);
constexpr Key CtrlS = charKey(KeyCtrlS);
constexpr Key Backspace = charKey(KeyBackspace);
constexpr Key Left = scanKey(ScanLeft);
constexpr Key Right = scanKey(ScanRight);
constexpr Key Up = scanKey(ScanUp);
constexpr Key Down = scanKey(ScanDown);
constexpr Key Home = scanKey(ScanHome);
constexpr Key End = scanKey(ScanEnd);
constexpr Key PageUp = scanKey(ScanPageUp);
constexpr Key PageDown = scanKey(ScanPageDown);
constexpr Key CtrlHome = scanKey(ScanCtrlHome);
constexpr Key CtrlEnd = scanKey(ScanCtrlEnd);
constexpr Key Delete = scanKey(ScanDelete);
constexpr Key F1 = scanKey(ScanF1);
constexpr Key F2 = scanKey(ScanF2);
constexpr Key F3 = scanKey(ScanF3);
constexpr Key F4 = scanKey(ScanF4);
constexpr Key CtrlF4 = scanKey(ScanCtrlF4);
constexpr Key F6 = scanKey(ScanF6);
constexpr Key F7 = scanKey(ScanF7);
constexpr Key F8 = scanKey(ScanF8);
constexpr Key F10 = scanKey(ScanF10);

// One character key per character of the text.
inline std::vector<Key> typed(std::string_view text) {
    std::vector<Key> out;
    for (char c : text) out.push_back(charKey(static_cast<std::uint8_t>(c)));
    return out;
}
inline std::vector<Key> repeated(Key key, int times) { return std::vector<Key>(static_cast<std::size_t>(times), key); }
// The key lists one after another, as one script.
inline std::vector<Key> keys(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
}  // namespace se::test::keys

// Mouse events by what they are, for scripts of keys and mouse events
// (VirtualPlatform::pushInputs). Rows and columns count from 1.
namespace se::test::mouse {
inline MouseEvent pressOf(MouseButton button, int row, int col, bool modified = false) {
    MouseEvent e;
    e.button = button;
    e.row = row;
    e.col = col;
    e.modified = modified;
    return e;
}
// The press of the left button (a click's first half), and its release.
inline MouseEvent click(int row, int col) { return pressOf(MouseButton::Left, row, col); }
inline MouseEvent release(int row, int col) {
    MouseEvent e = click(row, col);
    e.action = MouseAction::Release;
    return e;
}
// The second press of a double click.
inline MouseEvent secondClick(int row, int col) {
    MouseEvent e = click(row, col);
    e.clicks = 2;
    return e;
}
inline MouseEvent wheelDown(int row, int col) { return pressOf(MouseButton::WheelDown, row, col); }
inline MouseEvent wheelUp(int row, int col) { return pressOf(MouseButton::WheelUp, row, col); }
}  // namespace se::test::mouse
