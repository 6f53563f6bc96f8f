/*
 * Turns a drive letter into file names and an exit folder; only capital 'A' selects drive B, and
 * other letters keep ProductFiles' own defaults.
 */
#include "shell/drive_rule.h"

namespace se {

ProductFiles productFilesFor(char driveLetter) {
    ProductFiles files;
    if (driveLetter == 'A') {
        files.handOff = "b:\\tlx.ovl";
        files.participants = "b:\\tlx.db2";
        files.config = "b:\\tlx.cnf";
        files.events = "b:\\tlxse.db2";
        files.syncSettings = "b:\\tlxse.dav";
    }
    return files;
}

std::string exitFolderFor(char driveLetter) { return driveLetter == 'A' ? "a:\\vorn" : "vorn"; }

}  // namespace se
