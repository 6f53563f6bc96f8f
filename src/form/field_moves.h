#pragma once
// Where the form goes after an edit: the next field for the KeyWord that
// ended the edit, and the cell the cursor takes in it.
#include <string_view>

#include "layouts/field_table.h"

namespace se {

// KeyWords with which an editor tells the form loop where to go next.
inline constexpr std::string_view KeyWordBlank = "    ";
inline constexpr std::string_view KeyWordTabRight = "tabr";
inline constexpr std::string_view KeyWordRight = "rite";
inline constexpr std::string_view KeyWordTabLeft = "tabl";
inline constexpr std::string_view KeyWordLeft = "left";
inline constexpr std::string_view KeyWordUp = "up  ";
inline constexpr std::string_view KeyWordDown = "down";
inline constexpr std::string_view KeyWordHome = "home";
inline constexpr std::string_view KeyWordEnd = "endd";
inline constexpr std::string_view KeyWordGroupHome = "chom";
inline constexpr std::string_view KeyWordGroupEnd = "cend";
inline constexpr std::string_view KeyWordSave = "save";
inline constexpr std::string_view KeyWordTop = "top ";
inline constexpr std::string_view KeyWordPicked = "snew";
inline constexpr std::string_view KeyWordEsc = "esc ";

// The field edited after field fieldNo when its edit ended with keyWord.
// Tab and Right go on to the next field, Shift+Tab and Left back to the
// previous one, both wrapping round the form and passing over the shown-only
// fields 17 and 18; Up, Down, Ctrl+Home and Ctrl+End move between the lines
// of the information group (2-4) and of the comment group (19-22).
int nextFieldFor(std::string_view keyWord, int fieldNo);

// The screen column of the cursor in field next after an edit that ended
// with keyWord; previousColumn is where the cursor was when that edit ended.
int cursorColumnFor(std::string_view keyWord, const FieldDef& next, int previousColumn);

}  // namespace se
