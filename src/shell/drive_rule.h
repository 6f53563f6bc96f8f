#pragma once
// Where the product's files lie: started on drive A, every file is on the
// root of drive B; otherwise each is taken by its plain name from the
// current directory.
#include "shell/session.h"

namespace se {

ProductFiles productFilesFor(char driveLetter);

// The drive letter of a current directory: its path's first character.
inline char driveLetterOf(const std::string& currentDirectory) {
    return currentDirectory.empty() ? ' ' : currentDirectory[0];
}

// The folder the exit makes current: "a:\vorn" on drive A, else "vorn".
std::string exitFolderFor(char driveLetter);

}  // namespace se
